// The walker: turns at walls, and at ledges only when asked; mirrors the body at each turn;
// waits for the player when asked.

#include <gtest/gtest.h>

#include "game/core/GameManager.hpp"
#include "game/player/CameraController.hpp"
#include "tests/game/enemy_fixture.hpp"

namespace {

using namespace enemy_test;

TEST(Walker, TurnsAtWallsAndAtLedgesOnlyWhenAskedMirroringTheBody) {
  struct Case {
    const char* name;
    float startX;
    bool avoidFalling;
    bool turns;  // else it walks off the ledge at x 90
  };
  const Case cases[] = {
      {"toward the wall at x 40", 37.0f, false, true},
      {"toward the ledge at x 90", 88.0f, false, false},
      {"toward the ledge, avoiding falls", 88.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ground p;
    GameObject& enemy = p.Enemy(c.startX, {.walker = true});
    auto& walker = *enemy.GetComponent<SimpleWalk>();
    walker.ChangeDirection();  // to the right
    walker.AvoidFalling = c.avoidFalling;
    p.Seconds(2.0);  // 4 units at 2 a second
    const Vec3 at = enemy.GetTransform().Position();
    EXPECT_EQ(walker._direction.x < 0.0f, c.turns);
    EXPECT_EQ(enemy.GetTransform().LocalScale().x > 0.0f, c.turns) << "mirrored at the turn";
    if (c.turns) {
      EXPECT_LT(at.x, c.startX + 2.0f);
      EXPECT_NEAR(at.y, kFloorTop + kBody.y * 0.5f, 0.05f) << "still on the floor";
    } else {
      EXPECT_LT(at.y, kFloorTop - 1.0f) << "fell off";
    }
  }
}

TEST(Walker, AWaitingWalkerStandsUntilThePlayerIsWithinAViewWidth) {
  Ground p;
  p.Ready(3.0f);
  const float view = p.Registry()._camera->CameraBounds.Size().x;
  GameObject& enemy = p.Enemy(3.0f + view + 2.0f, {.walker = true});
  auto& walker = *enemy.GetComponent<SimpleWalk>();
  walker.waitingPlayer = true;
  walker.OnCreate();  // finds the player, as a template set up to wait does at creation
  p.Seconds(1.0);
  EXPECT_EQ(walker.currentSpeed, 0.0f);
  EXPECT_NEAR(enemy.GetTransform().Position().x, 3.0f + view + 2.0f, 0.1f) << "a step or two before the first look";
  p.StandAt(6.0f);
  p.Seconds(1.0);
  EXPECT_EQ(walker.currentSpeed, 2.0f);
  EXPECT_LT(enemy.GetTransform().Position().x, 3.0f + view + 1.0f);
  p.StandAt(1.0f);
  p.Seconds(1.0);
  EXPECT_EQ(walker.currentSpeed, 0.0f) << "stops again once the player is far";
}

// Whatever falls into the pit past the ledge at x 90, walking, kicked or knocked out, is put away
// once below the level, not left falling for ever: 5 rows below the map's last row, in a map of
// 20 rows as in one of 40.
TEST(Walker, EveryBodyThatFallsOutOfTheLevelIsPutAway) {
  using Start = GameObject& (*)(Ground&);
  const std::pair<const char*, Start> cases[] = {
      {"a walker walking off the ledge",
       [](Ground& p) -> GameObject& {
         GameObject& enemy = p.Enemy(88.0f, {.walker = true});
         enemy.GetComponent<SimpleWalk>()->ChangeDirection();  // to the right
         return enemy;
       }},
      {"a kicked shell",
       [](Ground& p) -> GameObject& {
         p.Ready(84.0f);
         Snail& snail = p.SnailAt(86.0f);
         snail.Sleep();
         snail.OnTriggerEnter(p.Body());  // the player on its left kicks it to the right
         return snail.Owner();
       }},
      {"a knocked-out snail",
       [](Ground& p) -> GameObject& {
         Snail& snail = p.SnailAt(80.0f);
         snail.Die();
         return snail.Owner();
       }},
      {"a knocked-out enemy without a FallDown",
       [](Ground& p) -> GameObject& {
         GameObject& enemy = p.Enemy(80.0f);
         enemy.GetComponent<GiveDamageToPlayer>()->Die();
         return enemy;
       }},
      {"the mushroom walking off the ledge",
       [](Ground& p) -> GameObject& {
         return *p.world->Spawn("Mushroom", {88.0f, kFloorTop + 0.5f, 0.0f});
       }},
  };
  const std::pair<const char*, float> maps[] = {{"ground.tmx", -25.0f}, {"deep.tmx", -45.0f}};
  for (const auto& [map, bottom] : maps) {
    for (const auto& [name, start] : cases) {
      SCOPED_TRACE(testing::Message() << name << " in " << map);
      Ground p(map);
      GameObject& body = start(p);
      float lowest = body.GetTransform().Position().y;
      for (int i = 0; i < 800 && body.IsActiveSelf(); ++i) {
        p.Frames(1);
        lowest = std::min(lowest, body.GetTransform().Position().y);
      }
      EXPECT_FALSE(body.IsActiveSelf());
      EXPECT_LT(lowest, bottom);
      EXPECT_GT(lowest, bottom - 1.0f) << "put away as soon as it is below the level";
    }
  }
}

}  // namespace
