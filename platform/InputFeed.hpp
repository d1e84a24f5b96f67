#pragma once

// Merges what every input device holds (keyboard, each game controller, the touch controls)
// into the game's virtual input names.

#include <map>

#include "engine/InputBindings.hpp"

namespace engine {
class Input;
}

namespace platform {

/// What one device holds right now: a value by virtual input name (an axis -1..1, a button 1
/// while held), as the player's bindings make it of the device's keys or buttons.
using DeviceState = engine::BoundValues;

class InputFeed final {
 public:
  /// Device ids; controllers use kFirstController + their SDL instance id.
  static constexpr int kKeyboard = 0;
  static constexpr int kTouch = 1;
  static constexpr int kFirstController = 2;

  void Set(int device, DeviceState state) { _devices[device] = std::move(state); }
  void Remove(int device) { _devices.erase(device); }
  void Clear() { _devices.clear(); }

  /// The devices merged: each name from the device pushing it furthest (the first among
  /// equals), so an axis takes the strongest push and a button is held while any device holds
  /// it.
  DeviceState Merged() const;

  /// Writes the merged state onto every name the game has declared (0 for a name no device
  /// feeds). Call after every device event, so a press and release between two frames still
  /// reaches the game as a press.
  void Apply(engine::Input& input) const;

 private:
  std::map<int, DeviceState> _devices;
};

}  // namespace platform
