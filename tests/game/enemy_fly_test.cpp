/*
 * Places a MagnetFly at the origin and a player somewhere around it, runs a number of fixed steps
 * and checks where the fly is and which way it faces. Sky configures both before starting them
 * together. Expected positions are built from the distance covered in one step, so they follow the
 * speed constant.
 */
#include "game/enemies/MagnetFly.hpp"

#include <gtest/gtest.h>

#include "tests/game/enemy_field_fixture.hpp"

namespace {

using enemy_field::Field;
using engine::Vec2;

constexpr float kMoveSpeed = 2.0f;  // 0.04 a step
constexpr float kStepReach = kMoveSpeed * controller_test::kStep;

// A fly at the origin with MinDist 5 and a look-out of 3.
struct Sky : Field {
  engine::GameObject& object = world.CreateObject("fly");
  MagnetFly& fly = object.AddComponent<MagnetFly>();

  // The speed and both distances are set, and the player made, before Birth, so the fly starts
  // with all of them in place.
  explicit Sky(Vec2 player) {
    object.SetLayer(physics::kEnemies);
    object.AddComponent<engine::BoxCollider>(Vec2(0.8f)).SetTrigger(true);
    fly.MoveSpeed = kMoveSpeed;
    fly.MinDist = 5.0f;
    fly.checkDistance = 3.0f;
    Player(player);
    Birth();
  }
  Vec2 At() const { return Vec2(object.GetTransform().Position()); }
};

// MinDist is measured in a straight line: (3, 4) is exactly 5 away and counts as within, (3, 4.01)
// is about 5.008 away and does not. In the last row the player is about 0.036 away, less than the
// 0.04 of a step, so the fly must stop there rather than overshoot.
TEST(MagnetFly, HomesInWithinMinDistAndHoldsWhenLevelWithThePlayerInFront) {
  struct Case {
    const char* name;
    Vec2 player;
    int steps;
    Vec2 expected;
    float scale;  // its horizontal scale afterwards: positive faces left
  };
  const Vec2 up(0.8f, 0.6f);  // toward (2, 1.5), of length 1
  const Case cases[] = {
      {"farther than MinDist: idle", {3.0f, 4.01f}, 10, {0.0f, 0.0f}, -1.0f},
      {"exactly MinDist: moves", {3.0f, 4.0f}, 1, Vec2(0.6f, 0.8f) * kStepReach, -1.0f},
      {"above the player's line: homes in", {2.0f, 1.5f}, 10, up * (10 * kStepReach), -1.0f},
      {"to the left: homes in facing left", {-2.0f, 1.5f}, 10, Vec2(-up.x, up.y) * (10 * kStepReach), 1.0f},
      {"level, beyond the look-out: homes in", {4.0f, 0.0f}, 10, {10 * kStepReach, 0.0f}, -1.0f},
      // It needs a step to turn toward the player and one on the speed it had: two steps.
      {"level, within the look-out: holds", {2.0f, 0.0f}, 10, {2 * kStepReach, 0.0f}, -1.0f},
      {"closer than a step: lands on the player", {0.03f, 0.02f}, 5, {0.03f, 0.02f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sky sky(c.player);
    sky.Run(c.steps);
    EXPECT_NEAR(sky.At().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(sky.At().y, c.expected.y, 1e-4f);
    EXPECT_EQ(sky.object.GetTransform().LocalScale().x, c.scale);
  }
}

TEST(MagnetFly, MovesAgainWhenThePlayerLeavesItsLine) {
  Sky sky({2.0f, 0.0f});
  // Two steps bring it to a hold, so after five it is standing still.
  sky.Run(5);
  const Vec2 held = sky.At();
  sky.world.FindWithTag("Player")->GetTransform().SetPosition({2.0f, 2.0f, 0.0f});
  sky.Run(10);
  EXPECT_GT(sky.At().y, held.y + 0.1f);
  // Having held must not leave the configured speed changed.
  EXPECT_EQ(sky.fly.MoveSpeed, kMoveSpeed);
}

}  // namespace
