#pragma once

// Where a level's player starts when a run asks for somewhere other than the map's "player"
// object: standing in a tile column, or at a checkpoint counted from the left. For testing a
// level's second half, and for a level built again after its map was saved.

#include <optional>
#include <vector>

#include "engine/Math.hpp"

namespace tmx {
struct Map;
}

struct LevelStart {
  enum class Kind { MapStart, Column, Checkpoint };
  Kind kind = Kind::MapStart;
  /// The tile column (from 0), or the checkpoint's number (from 1, the leftmost).
  int value = 0;

  static LevelStart Column(int column) { return {Kind::Column, column}; }
  static LevelStart Checkpoint(int number) { return {Kind::Checkpoint, number}; }
  friend bool operator==(const LevelStart&, const LevelStart&) = default;
};

namespace level {

/// Where a player stands in tile column `column`, as the world point of the tile above the
/// ground (as the map's "player" object is placed): on the highest ground of the "physics"
/// layer there that has room for the player above it inside the map (two tiles), so not on a
/// roof at the map's top edge nor in a gap under a low ceiling. nullopt for a column outside
/// the map or one without such ground.
std::optional<engine::Vec3> StandingPoint(const tmx::Map& map, int column);

/// The checkpoint numbered `number` (from 1) counting from the left, ties in the map's order;
/// nullopt when there are fewer.
std::optional<engine::Vec3> CheckpointFromLeft(const std::vector<engine::Vec3>& checkpoints, int number);

/// The number (from 1, from the left) of the checkpoint at `point`; 0 when none is there.
int CheckpointNumber(const std::vector<engine::Vec3>& checkpoints, engine::Vec3 point);

}  // namespace level
