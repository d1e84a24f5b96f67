/*
 * Times the hiding of the controls: a touch clears the stored time, the first key after it sets
 * it, repeats don't.
 */
#include "platform/TouchControlsVisibility.hpp"

namespace platform {

void TouchControlsVisibility::Touch() {
  _touched = true;
  _keysSince.reset();
}

void TouchControlsVisibility::KeyOrController(double seconds) {
  if (_touched && !_keysSince) _keysSince = seconds;
}

bool TouchControlsVisibility::Shown(double seconds) const {
  return _touched && (!_keysSince || seconds - *_keysSince < kKeysOnlySeconds);
}

}  // namespace platform
