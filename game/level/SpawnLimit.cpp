/*
 * Decides how many things one map object spawns and totals them per tile, giving both the count
 * before an addition and a list of the tiles that went over the limit.
 */
#include "game/level/SpawnLimit.hpp"

#include "game/level/MapLegend.hpp"

namespace level {

std::size_t SpawnsOf(const TileObject& object) {
  const LayerEntry& layer = *object.entry;
  const tmx::Properties& properties = object.object->properties;
  switch (layer.rule) {
    case LayerRule::Colliders:
    case LayerRule::PlayerStart:
      return 0;
    case LayerRule::Spawn:
    case LayerRule::Barrier:
      return 1;
    case LayerRule::Block:
      return properties.empty() ? 0 : 1;
    case LayerRule::Kinds: {
      std::size_t spawns = 0;
      for (const tmx::Property& property : properties) {
        const KindEntry* kind = IsMark(property.name) ? nullptr : layer.FindKind(property.value);
        if (kind && kind->Spawns()) ++spawns;
      }
      return spawns;
    }
  }
  return 0;
}

std::size_t TileTally::Add(MapCell tile, std::size_t n) {
  std::size_t& count = _counts[Key(tile)];
  const std::size_t before = count;
  count += n;
  // Only the addition that crosses the limit lists the tile: with a limit of 4, going from 3 to 6
  // does, going on to 7 does not.
  if (before <= _limit && count > _limit) _over.push_back(tile);
  return before;
}

std::size_t TileTally::Count(MapCell tile) const {
  const auto it = _counts.find(Key(tile));
  return it == _counts.end() ? 0 : it->second;
}

// `asked` must be above kMaxSpawnsPerTile, as the unsigned subtraction would wrap below it; 6
// asked gives 4 built and 2 skipped.
std::string SkippedSpawnsLine(MapCell tile, std::size_t asked) {
  return "tile (" + std::to_string(tile.column) + ", " + std::to_string(tile.row) + ") has " + std::to_string(asked) +
         " things to spawn, more than " + std::to_string(kMaxSpawnsPerTile) + ": the level builds the first " +
         std::to_string(kMaxSpawnsPerTile) + " and skips " + std::to_string(asked - kMaxSpawnsPerTile);
}

}  // namespace level
