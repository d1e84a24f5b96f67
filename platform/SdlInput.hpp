#pragma once

// The input devices of the SDL front end, onto the game's virtual input:
//   keyboard     arrows or WASD: Horizontal / Vertical (S and Down also hold "Down"),
//                Space: Jump, Shift: Run, Ctrl: Fire, Escape: Pause;
//                menus: arrows or WASD: MenuUp/Down/Left/Right, Enter: Submit, Escape: Cancel
//                (engine/UiFocus moves a menu highlight with these)
//   controllers  left stick or d-pad: Horizontal / Vertical (down also holds "Down"),
//                A: Jump, X or right shoulder: Run, B or left shoulder: Fire, Start: Pause;
//                menus: d-pad or stick pushed well over: MenuUp/..., A: Submit, B: Cancel;
//                plugged in and out at any time, mapped through SDL's controller database
//   touch        the on-screen controls the scene built (engine::TouchControl widgets, on the
//                canvas or on the bars beside it), one finger each, anywhere on the screen; the
//                mouse is one more finger; UI buttons take a pointer before the controls do,
//                and their clicks run in the next frame

#include <SDL.h>

#include <map>

#include "engine/Math.hpp"
#include "engine/UiPointer.hpp"
#include "platform/InputFeed.hpp"
#include "platform/Letterbox.hpp"

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace platform {

/// How window coordinates of pointer events map onto the canvas.
struct PointerSpace {
  Letterbox box;
  engine::Vec2 outputPerWindowPoint{1.0f, 1.0f};  // above 1 on high-DPI screens
  engine::Vec2 outputSize{1.0f, 1.0f};

  /// The whole output in canvas units (engine::World::SetScreen).
  engine::UiScreen Screen() const { return box.ScreenOf(outputSize); }

  engine::Vec2 FromWindow(int x, int y) const;
  /// Touch positions come as fractions 0..1 of the window.
  engine::Vec2 FromTouch(float x, float y) const;
};

class SdlInput final {
 public:
  /// Adds the mappings of "gamecontrollerdb.txt" in the assets folder, when there is one, to
  /// SDL's own. Needs SDL's game controller subsystem.
  explicit SdlInput(const engine::Resources& resources);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// With false the devices stop feeding the game and clicking its buttons (a script drives
  /// it instead); the on-screen controls still show what is held.
  void SetDrivesGame(bool drives) {
    _drivesGame = drives;
    _pointers.SetClicksButtons(drives);
  }
  bool DrivesGame() const { return _drivesGame; }

  /// Handles keyboard, controller, touch and mouse events; ignores others.
  void Handle(const SDL_Event& event, const PointerSpace& space, engine::World& world);
  /// Lets go of everything held (focus lost), reporting the releases to the game.
  void ReleaseAll(engine::World& world);

 private:
  struct Controller {
    SDL_GameController* handle = nullptr;
    float stickX = 0.0f;
    float stickY = 0.0f;  // down positive, as SDL reports it
    std::map<int, bool> buttons;
  };

  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleController(const SDL_Event& event);
  DeviceState KeyboardState() const;
  static DeviceState ControllerState(const Controller& c);
  static DeviceState TouchState(const engine::World& world);
  void Feed(engine::World& world);

  bool _drivesGame = true;
  bool _keys[SDL_NUM_SCANCODES] = {};
  std::map<SDL_JoystickID, Controller> _controllers;
  // The merge below decides what reaches the game, so the fingers only hold the controls.
  engine::UiPointer _pointers{false};
  InputFeed _feed;
};

}  // namespace platform
