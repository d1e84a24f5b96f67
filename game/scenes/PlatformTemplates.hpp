#pragma once

// The level's platforms: the moving kinds of every platform layer, the platform that falls away
// and the crumbling block, with their paths, sizes and timings in one place.
//
// Each template's object sits where the level builder spawns it, at the top-left corner of the
// map object's tile; the platform's top is that tile's top, and it reaches right from there.

#include <span>
#include <string_view>

#include "engine/Math.hpp"

namespace engine {
class World;
}

namespace scenes {

/// World units, seconds, units per second.
namespace platform_tuning {
/// A platform is half a tile thick.
inline constexpr float kThickness = 0.5f;
/// The platform that falls once the player touches it: slow enough to jump off after landing.
inline constexpr float kFallSpeed = 3.0f;
inline constexpr int kFallingWidth = 2;
/// Each stage of a crumbling block: walking across a row of three takes under half a second,
/// standing on one gives about a second before it is gone.
inline constexpr float kCrumbleStage = 0.3f;
}  // namespace platform_tuning

/// A moving platform's path: the offsets from where it is spawned that it runs through, and its
/// width in tiles. Empty (width 0) for a name that is no moving platform's.
struct PlatformPath {
  int width = 0;
  std::span<const engine::Vec3> points;
};
PlatformPath PathOfPlatform(std::string_view templateName);

/// Registers "VerticalPlatform", "VerticalMultiplePlatform", "MotorPlatform",
/// "MotorBigPlatform", "HorizontalPlatform", "ZigzagPlatform", "GravityPlatform" and
/// "StandDestroyBlock".
void RegisterPlatformTemplates(engine::World& world);

}  // namespace scenes
