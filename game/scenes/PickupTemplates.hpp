#pragma once

// The pickups' templates: the coins of the map, and what blocks release (a coin that pops out,
// the star, the mushroom and the flower), with their tuned values in one place.
//
// A map coin sits, as every map object does, at the top-left corner of its tile, its trigger and
// look over the tile. What a block releases appears at the block's middle and is centred on its
// own position. Each pickup's first collider is its trigger on physics::kPickups, which the
// block switches off while the pickup rises out of it.

#include <array>

#include "engine/Math.hpp"

namespace engine {
class World;
}

namespace scenes {

/// World units, seconds, units per second.
namespace pickup_tuning {
/// The trigger of a coin, star or flower: a little inside its picture, so that the player has
/// to reach it.
inline constexpr engine::Vec2 kPickupBox{0.75f, 0.75f};
/// The mushroom's body: one unit tall (its ledge probe starts half its scale below its middle),
/// a little narrower than a tile so that it fits through one-tile gaps.
inline constexpr engine::Vec2 kMushroomBody{0.875f, 1.0f};
/// It walks at less than half the player's walking speed and falls off ledges.
inline constexpr float kMushroomSpeed = 3.0f;
inline constexpr bool kMushroomAvoidsFalling = false;
/// A coin that popped out of a block is gone once its flight (up and back, 0.5 s) is over.
inline constexpr float kBlockCoinLife = 0.6f;
/// Drawn behind blocks (order 0), so that what a block releases comes out from behind it.
inline constexpr int kSortingOrder = -1;
}  // namespace pickup_tuning

/// The templates a block may release, in the order of its item list: coin, star, mushroom,
/// flower.
inline constexpr std::array<const char*, 4> kBlockItems = {"BlockCoin", "Star", "Mushroom", "Flower"};
/// The coin of the map's "coins" layer.
inline constexpr const char* kCoin = "Coin";

/// Registers the pickups' templates, their looks taken from the world's art manifest.
void RegisterPickupTemplates(engine::World& world);

}  // namespace scenes
