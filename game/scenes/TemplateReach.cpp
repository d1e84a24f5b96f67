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

// The box of half size `half` about `at`.
TileBox Around(engine::Vec3 at, float half) { return {at.x - half, at.x + half, at.y - half, at.y + half}; }

// The reach of a body of half size `half` that starts at the tile's middle and runs `by`.
Reach Sweep(engine::Vec3 by, float half) {
  const engine::Vec3 from = enemy_tuning::kTileMiddle;
  const TileBox start = Around(from, half), end = Around(from + by, half);
  return {{std::min(start.left, end.left), std::max(start.right, end.right), std::min(start.bottom, end.bottom),
           std::max(start.top, end.top)},
          start};
}

}  // namespace

std::optional<Reach> ReachOf(std::string_view templateName) {
  if (const PlatformPath path = PathOfPlatform(templateName); path.width > 0) {
    // Its top runs from the tile's top, `width` tiles to the right.
    const TileBox start{0.0f, static_cast<float>(path.width), -platform_tuning::kThickness, 0.0f};
    Reach reach{start, start};
    for (const engine::Vec3& point : path.points) {
      reach.swept.left = std::min(reach.swept.left, point.x + start.left);
      reach.swept.right = std::max(reach.swept.right, point.x + start.right);
      reach.swept.bottom = std::min(reach.swept.bottom, point.y + start.bottom);
      reach.swept.top = std::max(reach.swept.top, point.y + start.top);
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
    // The ball swings round the tile's middle at the end of its links, from the right.
    const engine::Vec3 hub = enemy_tuning::kTileMiddle;
    return Reach{Around(hub, hazard_tuning::kChainArm + hazard_tuning::kChainBallRadius),
                 Around(hub + engine::Vec3(hazard_tuning::kChainArm, 0.0f, 0.0f), hazard_tuning::kChainBallRadius),
                 true};
  }
  return std::nullopt;
}

}  // namespace scenes
