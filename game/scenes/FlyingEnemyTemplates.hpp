#pragma once

// The flying and swimming enemies, which move their transforms directly, through anything in
// their way: the bird ("Bird") flies at a player who comes near and waits, level with it, in
// front of it; the vertical bird ("VerticalBird") flies up and down below its spot; the sea
// fish ("SeaFish") swims to the left of its spot and back.
//
// Each template is a spot at its tile's corner holding the enemy (EnemyParts.hpp), which
// carries in this order: its trigger box (physics::kEnemies), the SpriteRenderer and Animator
// of its look, Health, GiveDamageToPlayer, Beetle, FallDown, and its mover: MagnetFly for the
// bird, a PathMovement for the others.

#include "engine/Math.hpp"

namespace engine {
class World;
}

namespace scenes {

/// The fliers' tuned values. World units, seconds, units per second.
namespace flier_tuning {
/// Slower than the player walks (8), so it can be outrun; it notices the player on screen.
inline constexpr float kBirdSpeed = 3.0f;
inline constexpr float kBirdReach = 9.0f;
/// It waits this far ahead of a player level with it: room to jump over it or onto it.
inline constexpr float kBirdLookOut = 4.0f;
/// Down three tiles and back up, a short stop at each end.
inline constexpr engine::Vec3 kVerticalBirdPath{0.0f, -3.0f, 0.0f};
inline constexpr float kVerticalBirdSpeed = 2.0f;
inline constexpr float kVerticalBirdStop = 0.4f;
/// Four tiles to the left and back, facing the way it swims.
inline constexpr engine::Vec3 kSeaFishPath{-4.0f, 0.0f, 0.0f};
inline constexpr float kSeaFishSpeed = 1.5f;
inline constexpr float kSeaFishStop = 0.5f;
}  // namespace flier_tuning

/// Registers "Bird", "VerticalBird" and "SeaFish".
void RegisterFlyingEnemyTemplates(engine::World& world);

}  // namespace scenes
