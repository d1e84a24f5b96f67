#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputBindings.hpp"

namespace engine {

/// Buttons the front end presses for the application rather than a device, for a game that
/// declares them: "Back" at the platform's back gesture or button (a browser's back, which the
/// page keeps from leaving it).
struct AppButtons {
  static constexpr std::string_view kBack = "Back";
};

/// Virtual input: named axes (-1..1) and buttons, fed by whatever drives the game (keyboard,
/// controllers, touch controls, a script) and read by the game. A press and release within one
/// frame still counts as pressed this frame. Names must be declared before they are fed;
/// reading an undeclared name gives 0 / false.
class Input final {
 public:
  void DeclareAxis(std::string name);
  void DeclareButton(std::string name);
  bool IsAxis(std::string_view name) const;
  bool IsButton(std::string_view name) const;
  std::vector<std::string> AxisNames() const;
  std::vector<std::string> ButtonNames() const;

  /// Clamped to -1..1. Ignored for undeclared names.
  void SetAxis(std::string_view name, float value);
  void SetButton(std::string_view name, bool held);

  /// Told of every change of a declared axis's or button's value (a button's is 0 or 1), in the
  /// order they come, while it is set: a recorder of what the devices do. Empty for none.
  using ChangeListener = std::function<void(std::string_view name, float value)>;
  void SetChangeListener(ChangeListener listener) { _listener = std::move(listener); }

  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;      // held
  bool GetButtonDown(std::string_view name) const;  // went down this frame
  bool GetButtonUp(std::string_view name) const;    // went up this frame

  /// Writes bound values (InputBindings::Values) onto the declared names: an axis takes its
  /// value, a button is held when it is not 0.
  void Apply(const BoundValues& values);

  /// The player's keys and buttons for every action; whoever holds keys reads them.
  InputBindings& Bindings() { return _bindings; }
  const InputBindings& Bindings() const { return _bindings; }

  /// A key or controller button that went down, whatever it is bound to: what the options
  /// screen waits for when it asks for a key.
  struct Press {
    bool button = false;  ///< a controller button (PadButton), else a key code
    int code = 0;
  };
  void NotePress(Press press) {
    _presses.push_back(press);
    ++_pressCount;
  }
  /// The presses since the end of the last frame, in order.
  const std::vector<Press>& Presses() const { return _presses; }
  /// Every press noted so far: the last of Presses() is press number PressCount() - 1, so a
  /// reader can tell the presses that came after a moment of its own.
  std::uint64_t PressCount() const { return _pressCount; }

  /// Play was interrupted without the game's doing (the window lost focus, the controller in
  /// use went away): a level should stop and wait for the player. Read during the next frame.
  void Interrupt() { _interrupted = true; }
  bool Interrupted() const { return _interrupted; }

  /// Clears the this-frame edges, presses and interruption; the world calls it at the end of
  /// every frame.
  void EndFrame();
  /// Releases everything (focus lost, scene reset), reporting releases as edges.
  void ReleaseAll();

 private:
  struct Button {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  std::map<std::string, float, std::less<>> _axes;
  std::map<std::string, Button, std::less<>> _buttons;
  InputBindings _bindings;
  ChangeListener _listener;
  std::vector<Press> _presses;
  std::uint64_t _pressCount = 0;
  bool _interrupted = false;
};

}  // namespace engine
