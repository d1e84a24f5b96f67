#pragma once

// The input devices of the SDL front end, onto the game's virtual input:
//   keyboard     the keys of the player's bindings (engine::InputBindings; by default arrows
//                or WASD move, Space jumps, Shift runs, Ctrl fires, Escape pauses, and in menus
//                the arrows or WASD move the highlight, Enter submits, Escape cancels)
//   controllers  the buttons of the player's bindings (by default the d-pad moves, A jumps,
//                X runs, B fires, Start pauses; A submits and B cancels in menus; the right
//                and left shoulders run and fire too unless bound to other actions), and the left
//                stick: Horizontal / Vertical where no button pushes them, and pushed well
//                over, "Down" and the menu keys its way; plugged in and out at any time (one
//                unplugged interrupts play), mapped through SDL's controller database and the
//                "gamecontrollerdb.txt" files of the assets and the player's data folder
//   touch        the on-screen controls the scene built (engine::TouchControl widgets, on the
//                canvas or on the bars beside it), one finger each, anywhere on the screen; the
//                mouse is one more finger; UI buttons take a pointer before the controls do,
//                and their clicks run in the next frame; drawn only from the first touch (or
//                mouse press on a control) until keys or a controller alone have been in use
//                for a while (TouchControlsVisibility)

#include <SDL.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/Math.hpp"
#include "engine/UiPointer.hpp"
#include "platform/InputFeed.hpp"
#include "platform/Letterbox.hpp"
#include "platform/TouchControlsVisibility.hpp"

namespace engine {
class Input;
class InputBindings;
class Resources;
class World;
}  // namespace engine

namespace platform {

/// How window coordinates of pointer events map onto the canvas.
struct PointerSpace {
  Letterbox box;
  engine::Vec2 outputPerWindowPoint{1.0f, 1.0f};  // above 1 on high-DPI screens
  engine::Vec2 outputSize{1.0f, 1.0f};
  SafeInsets insets;  // output pixels

  /// The whole output in canvas units, with its safe area (engine::World::SetScreen).
  engine::UiScreen Screen() const { return box.ScreenOf(outputSize, insets); }

  engine::Vec2 FromWindow(int x, int y) const;
  /// Touch positions come as fractions 0..1 of the window.
  engine::Vec2 FromTouch(float x, float y) const;
};

class SdlInput final {
 public:
  /// Adds the mappings of "gamecontrollerdb.txt" in the assets folder and then in
  /// `playerFolder` (when not empty), where there is one, to SDL's own; a later mapping of a
  /// controller replaces an earlier one. Needs SDL's game controller subsystem.
  SdlInput(const engine::Resources& resources, const std::filesystem::path& playerFolder);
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
  /// With false, a controller unplugged no longer interrupts play (a recording, which cannot
  /// replay an interruption).
  void SetInterruptsPlay(bool interrupts) { _interruptsPlay = interrupts; }
  /// Told of every click of a UI button (engine::UiPointer::SetClickListener).
  void SetClickListener(engine::UiPointer::ClickListener listener) { _pointers.SetClickListener(std::move(listener)); }

  /// The game's key code of an SDL scancode: the same number (both are the keyboard's USB
  /// codes), 0 for SDL's codes past them (media keys).
  static int KeyCode(SDL_Scancode code);
  /// The game's button of an SDL controller button, or engine::kNoPadButton.
  static int PadButtonOf(int sdlButton);

  /// Whether the event is a key or controller button going down, or a stick or trigger moved
  /// off its rest: a player on keys or a controller.
  static bool IsKeyOrControllerUse(const SDL_Event& event);

  /// Handles keyboard, controller, touch and mouse events; ignores others.
  void Handle(const SDL_Event& event, const PointerSpace& space, engine::World& world);
  /// Lets go of everything held (focus lost), reporting the releases to the game.
  void ReleaseAll(engine::World& world);

  /// Whether the on-screen controls are drawn at `seconds` of SDL's clock (events' timestamps,
  /// SDL_GetTicks), going by the devices' events so far and the touches noted.
  bool ShowsTouchControls(double seconds) const { return _visibility.Shown(seconds); }
  /// A touch that reached the game some other way (an input script's tap).
  void NoteTouch() { _visibility.Touch(); }

 private:
  struct Controller {
    SDL_GameController* handle = nullptr;
    float stickX = 0.0f;
    float stickY = 0.0f;  // down positive, as SDL reports it
    std::set<int> buttons;  // engine::PadButton values held
  };

  void NoteDevice(const SDL_Event& event, const PointerSpace& space, const engine::World& world);
  void HandleKey(const SDL_KeyboardEvent& key, engine::Input& input);
  void HandleController(const SDL_Event& event, engine::Input& input);
  DeviceState KeyboardState(const engine::InputBindings& bindings) const;
  static DeviceState ControllerState(const Controller& c, const engine::InputBindings& bindings);
  static DeviceState TouchState(const engine::World& world, const engine::Input& input);
  void Feed(engine::World& world);

  bool _drivesGame = true;
  bool _interruptsPlay = true;
  std::set<int> _keys;  // engine key codes held
  std::map<SDL_JoystickID, Controller> _controllers;
  // The merge below decides what reaches the game, so the fingers only hold the controls.
  engine::UiPointer _pointers{false};
  InputFeed _feed;
  TouchControlsVisibility _visibility;
};

}  // namespace platform
