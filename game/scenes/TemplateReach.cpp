#include "game/scenes/TemplateReach.hpp"

#include <algorithm>

#include "game/scenes/EnemyParts.hpp"
#include "game/scenes/FlyingEnemyTemplates.hpp"
#include "game/scenes/HazardTemplates.hpp"
#include "game/scenes/PlatformTemplates.hpp"
#include "game/scenes/ThrowingEnemyTemplates.hpp"

namespace scenes {
namespace {

// An enemy's body: a box of this half size about the middle of its tile, or a disc.
constexpr float kBodyHalf = 0.4f;

// The box swept by a body of half size `half` that starts at the tile's middle and runs `by`.
Reach Sweep(engine::Vec3 by, float half) {
  const engine::Vec3 from = enemy_tuning::kTileMiddle;
  const engine::Vec3 to = from + by;
  return {std::min(from.x, to.x) - half, std::max(from.x, to.x) + half, std::min(from.y, to.y) - half,
          std::max(from.y, to.y) + half};
}

}  // namespace

std::optional<Reach> ReachOf(std::string_view templateName) {
  if (const PlatformPath path = PathOfPlatform(templateName); path.width > 0) {
    // Its top runs from the tile's top, `width` tiles to the right.
    Reach reach{0.0f, static_cast<float>(path.width), -platform_tuning::kThickness, 0.0f};
    for (const engine::Vec3& point : path.points) {
      reach.left = std::min(reach.left, point.x);
      reach.right = std::max(reach.right, point.x + static_cast<float>(path.width));
      reach.bottom = std::min(reach.bottom, point.y - platform_tuning::kThickness);
      reach.top = std::max(reach.top, point.y);
    }
    return reach;
  }
  if (templateName == "VerticalBird") return Sweep(flier_tuning::kVerticalBirdPath, kBodyHalf);
  if (templateName == "SeaFish") return Sweep(flier_tuning::kSeaFishPath, kBodyHalf);
  if (templateName == "Saw") return Sweep(hazard_tuning::kSawRun, hazard_tuning::kSawRadius);
  if (templateName == "FireballHazard") return Sweep(hazard_tuning::kFireballLeap, hazard_tuning::kFireballRadius);
  if (templateName == "Spider") return Sweep(hazard_tuning::kSpiderDrop, kBodyHalf);
  if (templateName == "Octopus") return Sweep(thrower_tuning::kOctopusBob, kBodyHalf);
  if (templateName == "Chain") {
    // The ball swings round the tile's middle at the end of its links.
    const float r = hazard_tuning::kChainArm + hazard_tuning::kChainBallRadius;
    const engine::Vec3 hub = enemy_tuning::kTileMiddle;
    return Reach{hub.x - r, hub.x + r, hub.y - r, hub.y + r, true};
  }
  return std::nullopt;
}

}  // namespace scenes
