#pragma once

// How far down a level goes: a body below its bottom has fallen out of the level (into a pit,
// knocked out, a kicked shell) and can no longer be seen or met, so it is put away. The level
// builder sets it from the map's height, so that a level of any height keeps what is in it.

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"

namespace level_bottom {
/// Rows below the map's last row where the level ends: a body there has left the view for good.
inline constexpr float kRowsBelowTheMap = 5.0f;
/// The bottom of a map `rows` high, world y.
constexpr float ForMapRows(int rows) { return -static_cast<float>(rows) - kRowsBelowTheMap; }
/// The bottom with no map: that of the shipped maps, 20 rows high.
inline constexpr float kWithoutAMap = ForMapRows(20);
}  // namespace level_bottom

/// One per level, on the level's object.
class LevelBottom final : public engine::Component {
 public:
  /// World y.
  float y = level_bottom::kWithoutAMap;
};

/// What a body keeps to know the bottom of its level: it looks for the level's LevelBottom once,
/// the first time it asks, and takes level_bottom::kWithoutAMap in a world that has none.
class LevelBottomView {
 public:
  float Y(const engine::World& world);

 private:
  engine::Ref<LevelBottom> _bottom;
  bool _looked = false;
};
