/*
 * Searches for an active LevelBottom on the first call only, found or not; later calls just
 * resolve the stored handle.
 */
#include "game/physics/LevelBottom.hpp"

#include "engine/World.hpp"

float LevelBottomView::Y(const engine::World& world) {
  if (!_looked) {
    _looked = true;
    world.ForEachActive<LevelBottom>([this](LevelBottom& bottom) {
      if (!_bottom.IsSet()) _bottom = &bottom;
    });
  }
  const LevelBottom* bottom = world.Resolve(_bottom);
  return bottom ? bottom->y : level_bottom::kWithoutAMap;
}
