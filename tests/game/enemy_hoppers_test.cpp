// The hopping templates on tests/data/enemies/hoppers.tmx: a frog at x 14 and a flying fish at
// x 60 on a floor whose top is y = -14.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/SimpleJump.hpp"
#include "tests/game/enemy_kinds_fixture.hpp"

namespace {

using enemy_kinds::Arena;
using enemy_kinds::GameObject;

TEST(HoppingTemplates, HopInPlaceFirstLeftTheFrogShortTheFlyingFishFarAndHigh) {
  struct Case {
    const char* kind;
    float startX;  // the middle of its tile
    float along;   // 7.5 × the hop's time in the air, 2 × 15 / |gravity|
    float high;    // 15² / (2 |gravity|)
  };
  const Case cases[] = {{"Frog", 14.5f, 3.75f, 1.875f}, {"FlyingFish", 60.5f, 7.5f, 3.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Arena arena("hoppers.tmx");
    GameObject& body = arena.Body(c.kind);
    EXPECT_NEAR(Arena::Where(body).x, c.startX, 1e-4f);
    const float restY = Arena::Where(body).y;
    float top = restY;
    bool left = false;
    // Until it is down again after its first hop.
    for (int i = 0; i < 250; ++i) {
      arena.Frames(1);
      top = std::max(top, Arena::Where(body).y);
      left = left || Arena::Where(body).y > restY + 0.5f;
      if (left && Arena::Where(body).y <= restY + 1e-3f) break;
    }
    EXPECT_NEAR(Arena::Where(body).x, c.startX - c.along, 0.2f);
    EXPECT_NEAR(top - restY, c.high, 0.2f);
    EXPECT_NEAR(Arena::Where(body).y, restY, 1e-3f) << "back on the floor";
  }
}

TEST(HoppingTemplates, TheFrogHopsAtAPlayerItSeesAndItsTouchHurts) {
  Arena arena("hoppers.tmx");
  // Up to about x 7, then stand: after its first hop, to about 10.75, the frog's look-out
  // (6 along the way it hopped) finds the player.
  arena.Play("0 Horizontal 1\n25 Horizontal 0\n", 40);
  EXPECT_EQ(arena.HeartsLost(), 0);
  ASSERT_TRUE(arena.UntilAHeartIsLost(200));
  EXPECT_FALSE(arena.Body("Frog").GetComponent<SimpleJump>()->isWaiting);
  EXPECT_LT(Arena::Where(arena.Body("Frog")).x, 10.0f) << "it hopped back at the player";
}

}  // namespace
