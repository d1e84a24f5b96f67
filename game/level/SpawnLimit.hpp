#pragma once

// How many things the object pass builds on one tile. Moving bodies that start on top of each
// other all touch, so a pile of them costs time and memory with the square of its height; a
// real level puts one or two things on a tile, so past a few the builder makes no more there,
// whatever the map holds, and says so. The map check counts the same way and warns the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/level/MapCells.hpp"
#include "game/level/MapObjects.hpp"

namespace level {

/// The most things the object pass spawns on one tile; the rest of the tile's are skipped.
inline constexpr std::size_t kMaxSpawnsPerTile = 4;

/// How many things the object pass spawns from `object`: one for an object of a layer of
/// things, none for a block without properties or the player's start, and one for each
/// property of a layer of kinds that names a kind with a template.
std::size_t SpawnsOf(const TileObject& object);

/// A count for each tile, which remembers the tiles whose count passed a limit, in the order
/// they passed it.
class TileTally {
 public:
  explicit TileTally(std::size_t limit) : _limit(limit) {}

  /// Adds `n` to the tile's count and returns the count it had before.
  std::size_t Add(MapCell tile, std::size_t n = 1);
  std::size_t Count(MapCell tile) const;
  std::size_t Limit() const { return _limit; }
  /// The tiles whose count is above the limit, in the order they went above it.
  const std::vector<MapCell>& Over() const { return _over; }

 private:
  static std::uint64_t Key(MapCell tile) {
    return std::uint64_t{static_cast<std::uint32_t>(tile.column)} << 32 | static_cast<std::uint32_t>(tile.row);
  }

  std::size_t _limit;
  std::unordered_map<std::uint64_t, std::size_t> _counts;
  std::vector<MapCell> _over;
};

/// What the builder and the map check say of a tile where `asked` things were to be spawned,
/// more than kMaxSpawnsPerTile: which it builds and how many it skips.
std::string SkippedSpawnsLine(MapCell tile, std::size_t asked);

}  // namespace level
