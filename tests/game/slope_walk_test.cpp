// The player walks and runs over the slopes of the demonstration level (tests/data/features):
// up and down a gentle slope and a 45 degree one, both ways, on the colliders mapgen gives them.
// Its feet keep to the ground all the way: never airborne, never sunk into the slope, never
// stopped.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "game/level/MapCheck.hpp"
#include "game/player/PlayerBounds.hpp"
#include "tests/game/player_fixture.hpp"

namespace {

using player_test::Playground;

// The ground's top (world y) along the demonstration level's first 36 columns: the floor at the
// top of row 24, a gentle rise of two rows over columns 8-12, a steep one over 16-18 to the crest
// at row 20, a steep fall over 22-24 and a gentle one over 28-32.
float Surface(float x) {
  struct Knot {
    float x, y;
  };
  constexpr Knot kKnots[] = {{0, -24},  {8, -24},  {12, -22}, {16, -22}, {18, -20},
                             {22, -20}, {24, -22}, {28, -22}, {32, -24}, {36, -24}};
  for (std::size_t i = 1; i < std::size(kKnots); ++i) {
    if (x <= kKnots[i].x) {
      const Knot a = kKnots[i - 1], b = kKnots[i];
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  }
  return kKnots[std::size(kKnots) - 1].y;
}

// The highest ground under a body from `left` to `right`: the surface is straight between knots,
// so its highest point is at an end or at a crest between them.
float GroundUnder(float left, float right) {
  float top = std::max(Surface(left), Surface(right));
  for (const float knot : {18.0f, 22.0f}) {
    if (knot > left && knot < right) top = std::max(top, Surface(knot));
  }
  return top;
}

TEST(SlopeWalk, ThePlayerKeepsToTheGroundUpAndDownGentleAndSteepSlopesBothWays) {
  for (const bool run : {false, true}) {
    for (const float direction : {1.0f, -1.0f}) {
      SCOPED_TRACE(testing::Message() << (run ? "running " : "walking ") << (direction > 0 ? "right" : "left"));
      Playground level("../features/features.tmx");
      // The camera never scrolls back: the view's left edge would hold a player walking left.
      level.player->Owner().GetComponent<PlayerBounds>()->SetEnabled(false);
      const float start = direction > 0 ? 3.5f : 34.5f;
      level.StandAt(start, Surface(start));
      if (run) level.player->RunStart();
      level.player->SetHorizontalMove(direction);
      int frames = 0;
      const auto across = [&] { return direction > 0 ? level.At().x < 34.0f : level.At().x > 4.0f; };
      for (; across(); ++frames) {
        ASSERT_LT(frames, 1200) << "stopped at x " << level.At().x;
        level.Frames(1);
        const engine::Bounds box = level.player->Owner().GetComponent<engine::BoxCollider>()->WorldBounds();
        const float ground = GroundUnder(box.min.x, box.max.x);
        ASSERT_TRUE(level.controller->State.IsGrounded())
            << "airborne at x " << level.At().x << ", " << box.min.y - ground << " above the ground";
        ASSERT_NEAR(box.min.y, ground, 0.02f) << "at x " << level.At().x;
      }
    }
  }
}

// The slopes' surface tiles stand over their triangles, not over a box at each tile's middle: the
// map check takes them as ground drawn, and has nothing to say about the level.
TEST(SlopeWalk, TheMapCheckTakesTheSlopeTilesOverTheirTriangles) {
  const auto report = level::CheckMapFile(GAME_TEST_DATA "/features/features.tmx", {});
  for (const auto& line : report.errors) ADD_FAILURE() << line;
  for (const auto& line : report.warnings) ADD_FAILURE() << line;
}

}  // namespace
