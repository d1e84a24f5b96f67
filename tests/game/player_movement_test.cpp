// Walking, running, facing, crouching and looking up on the player's test ground.

#include <gtest/gtest.h>

#include "game/physics/SurfaceModifier.hpp"
#include "game/scenes/PlayerTemplate.hpp"
#include "player_fixture.hpp"

namespace player_test {
namespace {

// Horizontal speed after a number of frames of one request, on the floor or on a surface with
// friction. Ground smoothing moves the speed 20 × 0.02 = 40 % of the way to the target each
// frame; friction 2 halves every frame's result; friction 0.5 eases a further 0.02 × 0.5 × 10
// = 10 % of the way.
TEST(PlayerMovement, SpeedsWithSmoothingAndFriction) {
  struct Case {
    const char* name;
    float horizontal;
    bool run;
    float friction;  // 0: the plain floor
    int frames;
    float expected;
  };
  const Case cases[] = {
      {"walk, first frame", 1.0f, false, 0.0f, 1, 3.2f},
      {"walk, second frame", 1.0f, false, 0.0f, 2, 5.12f},
      {"walk, settled", 1.0f, false, 0.0f, 40, 8.0f},
      {"run, first frame", 1.0f, true, 0.0f, 1, 6.4f},
      {"run, settled", 1.0f, true, 0.0f, 40, 16.0f},
      {"half stick", 0.5f, false, 0.0f, 40, 4.0f},
      {"left", -1.0f, false, 0.0f, 40, -8.0f},
      {"dead zone edge", 0.1f, false, 0.0f, 10, 0.0f},
      {"just outside the dead zone", 0.11f, false, 0.0f, 40, 0.88f},
      {"friction 2, first frame", 1.0f, false, 2.0f, 1, 1.6f},
      {"friction 2, settled", 1.0f, false, 2.0f, 40, 8.0f * 0.4f / 1.4f},
      {"friction 0.5, first frame", 1.0f, false, 0.5f, 1, 0.32f},
      {"friction 0.5, after 20 frames", 1.0f, false, 0.5f, 20, 8.0f * (1.0f - std::pow(0.96f, 20.0f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Playground p;
    if (c.friction > 0.0f) {
      p.Box({0.0f, -15.0f}, {40.0f, -13.0f}).AddComponent<SurfaceModifier>().Friction = c.friction;
      p.StandAt(20.0f, -13.0f);
    } else {
      p.StandAt(10.0f);
    }
    if (c.run) p.player->RunStart();
    p.player->SetHorizontalMove(c.horizontal);
    p.Frames(c.frames);
    EXPECT_NEAR(p.Speed().x, c.expected, 2e-3f);
    EXPECT_NEAR(p.player->NormalizedHorizontalSpeed(), std::abs(c.horizontal) > 0.1f ? c.horizontal : 0.0f, 1e-6f);
    EXPECT_TRUE(p.controller->State.IsGrounded());
  }
}

TEST(PlayerMovement, FacingFollowsTheRequestOutsideTheDeadZone) {
  Playground p;
  EXPECT_TRUE(p.player->IsFacingRight());
  p.player->SetHorizontalMove(-0.1f);
  p.Frames(1);
  EXPECT_TRUE(p.player->IsFacingRight());
  p.player->SetHorizontalMove(-0.11f);
  p.Frames(1);
  EXPECT_FALSE(p.player->IsFacingRight());
  EXPECT_LT(p.player->GetTransform().LocalScale().x, 0.0f);
  p.player->SetHorizontalMove(0.0f);
  p.Frames(5);
  EXPECT_FALSE(p.player->IsFacingRight()) << "letting go keeps the facing";
  p.player->SetHorizontalMove(0.11f);
  p.Frames(1);
  EXPECT_TRUE(p.player->IsFacingRight());
  EXPECT_GT(p.player->GetTransform().LocalScale().x, 0.0f);
}

TEST(PlayerMovement, RunningStartsOnlyOnTheGroundAndStopsUnconditionally) {
  Playground p;
  p.player->JumpStart();
  p.Frames(3);
  p.player->RunStart();
  EXPECT_FALSE(p.State().Running);
  EXPECT_EQ(p.Parameters().MovementSpeed, scenes::player_tuning::kWalkSpeed);
  p.Settle();
  p.player->RunStart();  // the input keeps calling it while "Run" is held: running begins on landing
  EXPECT_TRUE(p.State().Running);
  EXPECT_EQ(p.Parameters().MovementSpeed, scenes::player_tuning::kRunSpeed);
  p.player->JumpStart();
  p.Frames(3);
  p.player->RunStop();
  EXPECT_FALSE(p.State().Running);
  EXPECT_EQ(p.Parameters().MovementSpeed, scenes::player_tuning::kWalkSpeed);
}

TEST(PlayerMovement, CrouchSlowsTheWalkAndEndsWhenTheStickComesBack) {
  Playground p;
  p.player->RunStart();
  p.player->SetVerticalMove(-0.1f);  // the edge of the dead zone: no crouch
  p.Frames(2);
  EXPECT_FALSE(p.State().Crouching);

  p.player->SetVerticalMove(-1.0f);
  p.player->SetHorizontalMove(1.0f);
  p.Frames(40);
  EXPECT_TRUE(p.State().Crouching);
  EXPECT_FALSE(p.State().Running) << "a crouch ends the run";
  EXPECT_NEAR(p.Speed().x, scenes::player_tuning::kCrouchSpeed, 1e-3f);
  p.player->RunStart();
  EXPECT_FALSE(p.State().Running) << "no running while crouched";

  p.player->SetVerticalMove(0.0f);
  p.Frames(1);
  EXPECT_FALSE(p.State().Crouching);
  EXPECT_TRUE(p.State().CanJump);
  EXPECT_EQ(p.Parameters().MovementSpeed, scenes::player_tuning::kWalkSpeed);
}

TEST(PlayerMovement, UnderALowCeilingTheCrouchHoldsAndNoJumpIsAllowed) {
  Playground p;
  p.StandAt(42.0f);  // the ceiling's underside is 1.125 above the floor
  p.player->SetVerticalMove(-1.0f);
  p.Frames(2);
  ASSERT_TRUE(p.State().Crouching);
  p.player->SetVerticalMove(0.0f);
  p.Frames(5);
  EXPECT_TRUE(p.State().Crouching);
  EXPECT_EQ(p.Parameters().MovementSpeed, scenes::player_tuning::kCrouchSpeed);
  // A jump makes no hop into the ceiling and uses up nothing.
  const float feet = p.Feet();
  p.player->JumpStart();
  EXPECT_FALSE(p.State().Jumping());
  EXPECT_EQ(p.State().NumberOfJumpsLeft, scenes::player_tuning::kNumberOfJumps);
  for (int frame = 0; frame < 10; ++frame) {
    p.Frames(1);
    EXPECT_EQ(p.Feet(), feet);
  }

  // Crawling out into the open lets it stand up, and jump again.
  p.player->SetHorizontalMove(1.0f);
  p.Seconds(1.0);
  EXPECT_GT(p.At().x, 44.5f);
  EXPECT_FALSE(p.State().Crouching);
  EXPECT_EQ(p.Parameters().MovementSpeed, scenes::player_tuning::kWalkSpeed);
  p.player->JumpStart();
  EXPECT_TRUE(p.State().Jumping());
}

TEST(PlayerMovement, LookingUpOnlyOnTheGround) {
  Playground p;
  p.player->SetVerticalMove(0.5f);
  p.Frames(1);
  EXPECT_TRUE(p.State().LookingUp);
  p.player->JumpStart();
  p.Frames(5);
  EXPECT_FALSE(p.State().LookingUp);
  p.Settle();
  EXPECT_TRUE(p.State().LookingUp);
  p.player->SetVerticalMove(0.0f);
  p.Frames(1);
  EXPECT_FALSE(p.State().LookingUp);
}

TEST(PlayerMovement, AtALedgeTheProbeAheadFindsNoGround) {
  Playground p;
  p.Box({0.0f, -12.0f}, {10.0f, -11.0f});  // a shelf ending at x = 10
  p.StandAt(5.0f, -11.0f);
  EXPECT_FALSE(p.State().Dangling);
  p.StandAt(9.5f, -11.0f);  // the probe, 0.7 ahead and 2 long, misses the shelf and the floor
  EXPECT_TRUE(p.State().Dangling);
  p.player->SetHorizontalMove(-1.0f);  // turned round, the probe looks back over the shelf
  p.Frames(1);
  EXPECT_FALSE(p.State().Dangling);
}

}  // namespace
}  // namespace player_test
