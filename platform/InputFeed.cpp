#include "platform/InputFeed.hpp"

#include <cmath>

#include "engine/Input.hpp"

namespace platform {

DeviceState InputFeed::Merged() const {
  DeviceState merged;
  for (const auto& [device, s] : _devices) {
    if (std::abs(s.horizontal) > std::abs(merged.horizontal)) merged.horizontal = s.horizontal;
    if (std::abs(s.vertical) > std::abs(merged.vertical)) merged.vertical = s.vertical;
    merged.jump |= s.jump;
    merged.run |= s.run;
    merged.fire |= s.fire;
    merged.down |= s.down;
    merged.pause |= s.pause;
    merged.submit |= s.submit;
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
  input.SetButton("Submit", s.submit);
}

}  // namespace platform
