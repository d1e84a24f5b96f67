#pragma once

// The game's one table of physics layers. Everything that puts a collider on a layer, builds a
// layer mask or switches a layer pair uses these numbers or their names.
//
// Rays hit triggers, and a controller stands on whatever its rays hit. So every trigger that no
// controller may stand on lives on a layer that no platform mask holds: "Pickups" for what the
// player collects, "Zones" for everything else that only reports contacts.

#include <array>
#include <string_view>

#include "engine/Physics.hpp"

namespace engine {
class World;
}

namespace physics {

/// Barriers are moved here when the player dies; nothing stands on it.
constexpr int kDefault = 0;
/// Level geometry: every collider made from the map's "physics" and "trap" layers, solid block
/// bodies, crates, barriers the player has passed.
constexpr int kPlatforms = 8;
/// The player's body. Collisions between 9 and 12 and between 9 and 13 are switched off for a
/// moment after a hit.
constexpr int kPlayer = 9;
/// Platforms passable from below.
constexpr int kOneWayPlatforms = 10;
/// Platforms moved by a PathMovement; their riding trigger, if separate, goes on kZones.
constexpr int kMovingPlatforms = 11;
/// Enemy bodies.
constexpr int kEnemies = 12;
/// What hurts the player apart from enemy bodies: enemy shots, spikes carried by enemies.
constexpr int kEnemyHazards = 13;
/// Moving platforms passable from below.
constexpr int kMovingOneWayPlatforms = 14;
/// Triggers the player collects: coins, stars, flowers, the mushroom's touch trigger. Never in a
/// platform mask.
constexpr int kPickups = 15;
/// Triggers that only report contacts: checkpoints, the finish and castle gate, parameter
/// volumes, water, pipe markers, the camera's box, block hit triggers. Never in a platform mask.
constexpr int kZones = 16;
/// The player's fireballs (not 9, so that a hit's switch-off does not stop them).
constexpr int kPlayerShots = 17;
/// Where walking enemies turn and the player passes: the barriers' walls. Only the ground
/// enemies' platform masks hold it.
constexpr int kEnemyWalls = 18;
/// No collider is ever put here: its mask is what knocked-out bodies land on, nothing.
constexpr int kNothing = 31;

struct LayerName {
  int layer;
  std::string_view name;
};

/// Layer numbers and names, as the engine registers them.
inline constexpr std::array kLayerNames = {
    LayerName{kDefault, "Default"},
    LayerName{kPlatforms, "Platforms"},
    LayerName{kPlayer, "Player"},
    LayerName{kOneWayPlatforms, "OneWayPlatforms"},
    LayerName{kMovingPlatforms, "MovingPlatforms"},
    LayerName{kEnemies, "Enemies"},
    LayerName{kEnemyHazards, "EnemyHazards"},
    LayerName{kMovingOneWayPlatforms, "MovingOneWayPlatforms"},
    LayerName{kPickups, "Pickups"},
    LayerName{kZones, "Zones"},
    LayerName{kPlayerShots, "PlayerShots"},
    LayerName{kEnemyWalls, "EnemyWalls"},
    LayerName{kNothing, "Nothing"},
};

/// The four masks a walking body's controller is usually given.
constexpr engine::LayerMask kPlatformMask = engine::LayerMask::Of(kPlatforms);
constexpr engine::LayerMask kOneWayPlatformMask = engine::LayerMask::Of(kOneWayPlatforms);
constexpr engine::LayerMask kMovingPlatformMask = engine::LayerMask::Of(kMovingPlatforms);
constexpr engine::LayerMask kMovingOneWayPlatformMask = engine::LayerMask::Of(kMovingOneWayPlatforms);
constexpr engine::LayerMask kEnemyWallsMask = engine::LayerMask::Of(kEnemyWalls);
/// Every layer a controller may stand on.
constexpr engine::LayerMask kAllPlatformsMask =
    kPlatformMask | kOneWayPlatformMask | kMovingPlatformMask | kMovingOneWayPlatformMask;

/// Names the layers in the world's physics. Call once per world, before any scene is built.
void InstallPhysicsLayers(engine::World& world);

}  // namespace physics
