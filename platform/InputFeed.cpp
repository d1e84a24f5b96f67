/*
 * Reduces the per-device states to one and pushes it whole into the engine's input. Apply writes
 * all thirteen names each time, released ones included, so a device that lets go or is removed
 * reaches the game only with the next Apply.
 */
#include "platform/InputFeed.hpp"

#include <cmath>

#include "engine/Input.hpp"
#include "engine/Ui.hpp"

namespace platform {

DeviceState InputFeed::Merged() const {
  DeviceState merged;
  for (const auto& [device, s] : _devices) {
    // The map runs by ascending id and the comparison is strict, so with the keyboard at -1 and a
    // controller at 1 the result is -1, not their sum 0.
    if (std::abs(s.horizontal) > std::abs(merged.horizontal)) merged.horizontal = s.horizontal;
    if (std::abs(s.vertical) > std::abs(merged.vertical)) merged.vertical = s.vertical;
    merged.jump |= s.jump;
    merged.run |= s.run;
    merged.fire |= s.fire;
    merged.down |= s.down;
    merged.pause |= s.pause;
    merged.menuUp |= s.menuUp;
    merged.menuDown |= s.menuDown;
    merged.menuLeft |= s.menuLeft;
    merged.menuRight |= s.menuRight;
    merged.submit |= s.submit;
    merged.cancel |= s.cancel;
  }
  return merged;
}

void InputFeed::Apply(engine::Input& input) const {
  const DeviceState s = Merged();
  input.SetAxis("Horizontal", s.horizontal);
  input.SetAxis("Vertical", s.vertical);
  input.SetButton("Jump", s.jump);
  input.SetButton("Run", s.run);
  input.SetButton("Fire", s.fire);
  input.SetButton("Down", s.down);
  input.SetButton("Pause", s.pause);
  input.SetButton(engine::MenuKeys::kUp, s.menuUp);
  input.SetButton(engine::MenuKeys::kDown, s.menuDown);
  input.SetButton(engine::MenuKeys::kLeft, s.menuLeft);
  input.SetButton(engine::MenuKeys::kRight, s.menuRight);
  input.SetButton(engine::MenuKeys::kSubmit, s.submit);
  input.SetButton(engine::MenuKeys::kCancel, s.cancel);
}

}  // namespace platform
