// The flying templates on tests/data/enemies/fliers.tmx: a bird in the tile from (12, -8), a
// vertical bird in the tile from (40, -8) and a sea fish in the tile from (70, -11), over a floor
// whose top is y = -14.

#include <gtest/gtest.h>

#include "tests/game/enemy_kinds_fixture.hpp"

namespace {

using enemy_kinds::Arena;
using enemy_kinds::ExpectBetween;

TEST(FlyingTemplates, TheBirdWaitsForAPlayerWithinReachThenComesDownAtItAndHurts) {
  Arena arena("fliers.tmx");
  const enemy_kinds::Vec3 perch = Arena::Where(arena.Body("Bird"));
  arena.Frames(50);
  EXPECT_EQ(Arena::Where(arena.Body("Bird")), perch) << "the player at x 3 is more than 9 away";
  // Three tiles nearer, then stand.
  arena.Play("0 Horizontal 1\n20 Horizontal 0\n", 40);
  ASSERT_TRUE(arena.UntilAHeartIsLost(150));
  EXPECT_NEAR(Arena::Where(arena.Body("Bird")).y, arena.At().y, 1.0f) << "down at the player";
}

TEST(FlyingTemplates, TheVerticalBirdAndTheSeaFishGoBackAndForthBelowAndLeftOfTheirSpot) {
  struct Case {
    const char* kind;
    enemy_kinds::Vec2 start;  // the middle of its tile
    enemy_kinds::Vec2 end;
  };
  const Case cases[] = {{"VerticalBird", {40.5f, -8.5f}, {40.5f, -11.5f}},
                        {"SeaFish", {70.5f, -11.5f}, {66.5f, -11.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Arena arena("fliers.tmx");
    // Six seconds: out and back at least once.
    const Arena::Range range = arena.Track(arena.Body(c.kind), 300);
    ExpectBetween(range, c.start, c.end);
    // The fish turns to face the way it swims; the bird always faces left, the player's way.
    EXPECT_TRUE(range.facedLeft);
    EXPECT_EQ(range.facedRight, c.start.x != c.end.x);
  }
}

}  // namespace
