/*
 * Turns fingers on touch controls into values of named virtual inputs. Each finger id maps to the
 * control it holds and each control counts its fingers, so Hold and Release change the map and the
 * count together. Both then call Feed, which compares what the held controls now give each name
 * with what was last written and passes on only the differences.
 */
#include "engine/TouchControl.hpp"

#include <algorithm>

#include "engine/World.hpp"

namespace engine {

TouchControl* TouchControl::At(const World& world, Vec2 canvas) {
  return dynamic_cast<TouchControl*>(FrontWidgetAt(world, canvas));
}

float TouchControl::Value(const World& world, std::string_view name) {
  float sum = 0.0f;
  world.ForEachActive<TouchControl>([&](const TouchControl& control) {
    if (!control.IsHeld()) return;
    for (const Feed& feed : control.feeds) {
      if (feed.name == name) sum += feed.value;
    }
  });
  // Held controls giving 1 and 0.5 add up to 1.5, which is returned as 1.
  return std::clamp(sum, -1.0f, 1.0f);
}

bool TouchFingers::Down(World& world, std::int64_t finger, Vec2 canvas) {
  Release(world, finger);  // an id seen again without its lift
  TouchControl* control = TouchControl::At(world, canvas);
  if (control) Hold(world, finger, control);
  return control != nullptr;
}

void TouchFingers::Move(World& world, std::int64_t finger, Vec2 canvas) {
  auto it = _fingers.find(finger);
  // A finger that went down on no control has no entry here, so it cannot pick one up by sliding.
  if (it == _fingers.end()) return;
  const TouchControl* current = it->second.Get(world);
  if (!current || !current->slides) return;
  TouchControl* next = TouchControl::At(world, canvas);
  if (!next || next == current || !next->slides) return;
  Release(world, finger);
  Hold(world, finger, next);
}

void TouchFingers::Up(World& world, std::int64_t finger) { Release(world, finger); }

void TouchFingers::ReleaseAll(World& world) {
  for (auto& [finger, ref] : _fingers) {
    if (TouchControl* control = ref.Get(world)) --control->_fingers;
  }
  _fingers.clear();
  Feed(world, nullptr);
}

void TouchFingers::Hold(World& world, std::int64_t finger, TouchControl* control) {
  _fingers[finger] = control;
  ++control->_fingers;
  Feed(world, control);
}

void TouchFingers::Release(World& world, std::int64_t finger) {
  auto it = _fingers.find(finger);
  if (it == _fingers.end()) return;
  TouchControl* control = it->second.Get(world);
  // The count drops before Feed runs, so Value already leaves this control out unless another
  // finger is on it.
  if (control) --control->_fingers;
  _fingers.erase(it);
  Feed(world, control);
}

void TouchFingers::Feed(World& world, const TouchControl* control) {
  if (!_feedInput) return;
  if (control) {
    // A new name starts at 0, so its first nonzero value counts as a change; a known name keeps
    // its last written value.
    for (const TouchControl::Feed& feed : control->feeds) _fed.try_emplace(feed.name, 0.0f);
  }
  Input& input = world.GetInput();
  for (auto& [name, written] : _fed) {
    const float value = TouchControl::Value(world, name);
    if (value == written) continue;
    written = value;
    if (input.IsButton(name)) {
      input.SetButton(name, value != 0.0f);
    } else {
      input.SetAxis(name, value);
    }
  }
}

}  // namespace engine
