/*
 * Merges the stored device states afresh on every apply, keeping no earlier result.
 */
#include "platform/InputFeed.hpp"

#include <cmath>

#include "engine/Input.hpp"

namespace platform {

DeviceState InputFeed::Merged() const {
  DeviceState merged;
  for (const auto& [device, state] : _devices) {
    for (const auto& [name, value] : state) {
      float& strongest = merged[name];
      // By magnitude: -0.8 replaces 0.5, but a later -0.5 does not, so the lower device id wins
      // ties.
      if (std::abs(value) > std::abs(strongest)) strongest = value;
    }
  }
  return merged;
}

void InputFeed::Apply(engine::Input& input) const {
  DeviceState state = Merged();
  for (const auto& names : {input.AxisNames(), input.ButtonNames()}) {
    // Leaves merged values alone; only missing names get 0.
    for (const std::string& name : names) state.try_emplace(name, 0.0f);
  }
  input.Apply(state);
}

}  // namespace platform
