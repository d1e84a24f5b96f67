#pragma once

// The enemies that throw, on a timer and without aiming: the cactus ("Cactus") stands and
// shoots spines, the octopus ("Octopus") bobs in the water and squirts ink, and the skeletons
// ("Skeleton1" to "Skeleton4", stronger from one to four) wait for the player, then walk their
// floor and throw bones. Every shot flies to the left, where the player comes from, and the
// thrower shows its throw ("Attack", held as "Attacking" by a TriggeredPose).
//
// Each thrower is a spot at its tile's corner holding the enemy (EnemyParts.hpp), which carries
// in this order: its trigger box (physics::kEnemies), a WicketController and a TurnedOverLook
// (the skeletons), the SpriteRenderer and Animator of its look, Health, GiveDamageToPlayer, Beetle, FallDown, its
// mover (the skeletons' SimpleWalk, the octopus's PathMovement), ThrowAttackAI and
// TriggeredPose, and a child "Hand" where its shots appear.
//
// The shots ("Spine", "Ink", "Bone") are trigger boxes on physics::kEnemyHazards carrying their
// look, GiveDamageToPlayer and, after it, EnemyBullet.

#include "engine/Math.hpp"

namespace engine {
class World;
}

namespace scenes {

/// The throwers' tuned values. World units, seconds, units per second; shot speeds are in
/// units per frame at 60 frames a second.
namespace thrower_tuning {
inline constexpr float kCactusFireRate = 2.5f;
inline constexpr float kSpineSpeed = 0.1f;  // 6 units a second
inline constexpr float kOctopusFireRate = 3.0f;
inline constexpr float kInkSpeed = 0.08f;
/// The octopus bobs one tile up and back.
inline constexpr engine::Vec3 kOctopusBob{0.0f, 1.0f, 0.0f};
inline constexpr float kOctopusBobSpeed = 0.8f;
inline constexpr float kOctopusBobStop = 0.3f;
inline constexpr float kBoneSpeed = 0.12f;  // 7.2 units a second
/// How long a throw shows: the throw clips' two frames at 6 a second.
inline constexpr float kThrowSeconds = 1.0f / 3.0f;

/// A skeleton of each strength: how fast it walks, how often it throws, how much it takes.
struct Skeleton {
  float walkSpeed;
  float fireRate;
  int hitPoints;
};
inline constexpr Skeleton kSkeletons[] = {
    {1.5f, 3.0f, 10},
    {1.8f, 2.6f, 10},
    {2.1f, 2.2f, 20},
    {2.4f, 1.8f, 20},
};
}  // namespace thrower_tuning

/// Registers the throwers and their shots.
void RegisterThrowingEnemyTemplates(engine::World& world);

}  // namespace scenes
