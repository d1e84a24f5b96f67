#pragma once

// The hazards that spin and drop. Spinners: the saw ("Saw"), a spinning blade that runs three
// tiles to the right of its spot and back, and the chain ("Chain"), a spiked ball swinging round
// its spot on an arm of links. Droppers: the spider ("Spider"), which drops from its spot on its
// thread and climbs back, and the fireball ("FireballHazard"), which leaps up from its spot and
// falls back. Only the spider can be stomped or burnt; the others hurt whoever touches them
// (a shielded player clears them away).
//
// Each template is a spot at its tile's corner holding its object (EnemyParts.hpp):
// - the saw's blade: a trigger circle on physics::kEnemyHazards, its look, GiveDamageToPlayer,
//   AutoRotate and a PathMovement;
// - the chain's hub: AutoRotate, and as children the links (pictures only) and the ball at the
//   arm's end (a trigger circle on physics::kEnemyHazards, its look, GiveDamageToPlayer);
// - the fireball: a trigger circle on physics::kEnemyHazards, its look, GiveDamageToPlayer and
//   a PathMovement;
// - the spider: a trigger box on physics::kEnemies, its look, Health, GiveDamageToPlayer,
//   Beetle, FallDown and a PathMovement.

#include "engine/Math.hpp"

namespace engine {
class World;
}

namespace scenes {

/// The hazards' tuned values. World units, seconds, units per second, degrees per second.
namespace hazard_tuning {
inline constexpr float kSawSpin = -360.0f;  // clockwise, a turn a second
inline constexpr float kSawRadius = 0.45f;
inline constexpr engine::Vec3 kSawRun{3.0f, 0.0f, 0.0f};
inline constexpr float kSawSpeed = 2.0f;
inline constexpr float kSawStop = 0.5f;
/// A turn in four seconds, counterclockwise, with the ball 2.25 from the hub: it passes any
/// point of its circle at 3.5 units a second.
inline constexpr float kChainSpin = 90.0f;
inline constexpr int kChainLinks = 3;
inline constexpr float kChainLinkGap = 0.55f;
inline constexpr float kChainBallRadius = 0.35f;
/// From the hub to the ball's centre: past the last link.
inline constexpr float kChainArm = kChainLinkGap * static_cast<float>(kChainLinks + 1) + 0.05f;
/// The fireball waits below, then leaps four tiles up in 0.8 s and falls back as fast.
inline constexpr engine::Vec3 kFireballLeap{0.0f, 4.0f, 0.0f};
inline constexpr float kFireballSpeed = 5.0f;
inline constexpr float kFireballRest = 1.5f;
inline constexpr float kFireballRadius = 0.3f;
/// The spider drops three and a half tiles, climbs back and waits: hung four tiles above the
/// ground, it reaches a player standing there. Below it stops for less than the half second a
/// hurt player is left alone, so that one drop hurts once.
inline constexpr engine::Vec3 kSpiderDrop{0.0f, -3.5f, 0.0f};
inline constexpr float kSpiderSpeed = 2.5f;
inline constexpr float kSpiderStopAbove = 1.5f;
inline constexpr float kSpiderStopBelow = 0.3f;
}  // namespace hazard_tuning

/// Registers "Saw", "Chain", "FireballHazard" and "Spider".
void RegisterHazardTemplates(engine::World& world);

}  // namespace scenes
