#pragma once

// The block's template, the bricks' break effects and their tuned values in one place.
//
// The block's object sits at the top-left corner of its tile on physics::kZones with, in this
// order, the BoxCollider trigger over the tile through which hits arrive and the Block; its
// child "Body" is the solid box over the same tile on physics::kPlatforms that controllers
// stand on and bump their heads against; its child "Look" in the tile's middle shows a brick's
// sprite, or plays the bonus box's animation (its bool "Off" shows the used box).

namespace engine {
class World;
}

namespace scenes {

/// World units, seconds, units per second.
namespace block_tuning {
/// Item-releasing hits of every block with content.
inline constexpr int kNumberOfAllowedHits = 3;
/// Blocks are drawn like the level's tiles, behind the player and in front of the pickups.
inline constexpr int kSortingOrder = 0;
/// The debris of a broken brick: a few pieces thrown up from the brick, falling away.
inline constexpr int kDebrisPieces = 6;
inline constexpr float kDebrisSeconds = 0.8f;
inline constexpr float kDebrisSpeed = 7.0f;
inline constexpr float kDebrisGravity = -25.0f;
inline constexpr float kDebrisSpread = 140.0f;
inline constexpr float kDebrisSize = 0.5f;
}  // namespace block_tuning

/// The template the level builder spawns for both block layers.
inline constexpr const char* kBlock = "Block";

/// Registers the block and its break effects, their looks taken from the world's art manifest.
void RegisterBlockTemplates(engine::World& world);

}  // namespace scenes
