#pragma once

// The hopping enemies: the frog ("Frog") and the flying fish ("FlyingFish"). Both hop under a
// raycast controller with SimpleJump: in place, turning after each hop, until the look-out ray
// finds the player, then at it. The frog makes short quick hops; the flying fish, lighter, long
// gliding leaps from farther off.
//
// Each template is a spot at its tile's corner holding the enemy (EnemyParts.hpp), which
// carries in this order: its trigger box (physics::kEnemies), its WicketController, a
// TurnedOverLook (a knocked-out hopper shows its living picture upside down), the SpriteRenderer
// and Animator of its look, Health, GiveDamageToPlayer, Beetle, FallDown and SimpleJump.

namespace engine {
class World;
}

namespace scenes {

/// The hoppers' tuned values. World units, seconds, units per second.
namespace hopper_tuning {
/// A hop adds 7.5 along and 15 up; gravity sets how high and far that goes: 15² / (2 × 60) =
/// 1.9 high and 3.75 along in half a second for the frog, twice that in a second for the fish.
inline constexpr float kFrogGravity = -60.0f;
inline constexpr float kFrogCoolDown = 1.6f;
/// A quarter of the view's width: it notices a player close by.
inline constexpr float kFrogLookOut = 6.0f;
inline constexpr float kFishGravity = -30.0f;
inline constexpr float kFishCoolDown = 2.4f;
inline constexpr float kFishLookOut = 9.0f;
}  // namespace hopper_tuning

/// Registers "Frog" and "FlyingFish".
void RegisterHoppingEnemyTemplates(engine::World& world);

}  // namespace scenes
