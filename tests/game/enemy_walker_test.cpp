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
  const float view = GameManager::_camera->CameraBounds.Size().x;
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

}  // namespace
