#pragma once

// When the on-screen controls are drawn. A player on keys or a game controller never sees
// them; they show from the first touch, and hide again once keys or a controller alone have
// been in use for a while. Only the drawing follows this: hidden or not, a control takes the
// fingers on it, so nothing the game does depends on it.

#include <optional>

namespace platform {

class TouchControlsVisibility final {
 public:
  /// Seconds of keys or a controller without a touch after which the controls hide.
  static constexpr double kKeysOnlySeconds = 10.0;

  /// A finger on the screen, or the mouse pressed on a control (standing in for a finger).
  void Touch();
  /// A key pressed, or a controller's button pressed or stick pushed, at `seconds` on any
  /// clock that only runs forward; Shown asks on the same clock.
  void KeyOrController(double seconds);
  bool Shown(double seconds) const;

 private:
  bool _touched = false;
  std::optional<double> _keysSince;  // the first key or controller use since the last touch
};

}  // namespace platform
