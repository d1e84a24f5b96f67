#pragma once

// Merges what every input device holds (keyboard, each game controller, the touch controls)
// into the game's virtual input names.

#include <map>

namespace engine {
class Input;
}

namespace platform {

/// What one device holds right now.
struct DeviceState {
  float horizontal = 0.0f;  // -1 (left) .. 1 (right)
  float vertical = 0.0f;    // -1 (down) .. 1 (up)
  bool jump = false;
  bool run = false;
  bool fire = false;
  bool down = false;
  bool pause = false;
  // Menu navigation (engine::MenuKeys).
  bool menuUp = false;
  bool menuDown = false;
  bool menuLeft = false;
  bool menuRight = false;
  bool submit = false;
  bool cancel = false;
};

class InputFeed final {
 public:
  /// Device ids; controllers use kFirstController + their SDL instance id.
  static constexpr int kKeyboard = 0;
  static constexpr int kTouch = 1;
  static constexpr int kFirstController = 2;

  void Set(int device, const DeviceState& state) { _devices[device] = state; }
  void Remove(int device) { _devices.erase(device); }
  void Clear() { _devices.clear(); }

  /// The devices merged: each axis from the device pushing it furthest (the first among
  /// equals), each button held while any device holds it.
  DeviceState Merged() const;

  /// Writes the merged state onto "Horizontal", "Vertical", "Jump", "Run", "Fire", "Down",
  /// "Pause" and the menu keys (names the game has not declared are skipped). Call after every device event,
  /// so a press and release between two frames still reaches the game as a press.
  void Apply(engine::Input& input) const;

 private:
  std::map<int, DeviceState> _devices;
};

}  // namespace platform
