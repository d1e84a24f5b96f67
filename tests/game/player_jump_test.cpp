// Jumps: heights, the restrictions and number of jumps, cutting the rise short, ceilings, drops
// through one-way platforms, moving platforms and the wall cases.

#include <gtest/gtest.h>

#include "game/core/LevelManager.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/scenes/PlayerTemplate.hpp"
#include "player_fixture.hpp"

namespace player_test {
namespace {

using JumpBehavior = CharacterBehaviorParameters::JumpBehavior;

// The rise of a jump that starts at v0 = √(2 h |g|) and ends when the speed is cut at `t`
// seconds (or at the apex): v0 t − |g| t² / 2. The controller integrates in steps of 0.02 s,
// which loses up to about v0 × 0.02 / 2 of the height.
float RiseAfter(float height, float t) {
  const float g = 15.0f;
  const float v0 = std::sqrt(2.0f * height * g);
  t = std::min(t, v0 / g);
  return v0 * t - 0.5f * g * t * t;
}

TEST(PlayerJump, TheApexIsTheJumpHeight) {
  struct Case {
    float height;
  };
  for (const Case c : {Case{1.0f}, Case{3.025f}, Case{5.0f}}) {
    SCOPED_TRACE(c.height);
    Playground p;
    p.Parameters().JumpHeight = c.height;
    const float tolerance = std::sqrt(2.0f * c.height * 15.0f) * kStep * 0.5f + 0.02f;
    EXPECT_NEAR(p.ApexOfJump(), c.height, tolerance);
    EXPECT_TRUE(p.controller->State.IsGrounded()) << "lands again";
  }
}

TEST(PlayerJump, StartsTheRiseAndPlaysTheJumpSound) {
  Playground p;
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  audio->characterSound->TakeOneShots();
  p.player->JumpStart();
  EXPECT_NEAR(p.Speed().y, std::sqrt(2.0f * 3.025f * 15.0f), 1e-4f);  // ≈ 9.53
  ASSERT_EQ(audio->characterSound->PendingOneShots().size(), 1u);
  EXPECT_EQ(audio->characterSound->PendingOneShots()[0].clip, audio->characterJumpSfx);
  EXPECT_TRUE(p.State().Jumping);
  EXPECT_TRUE(p.State().JustStartedJumping);
  p.Frames(1);
  EXPECT_FALSE(p.State().JustStartedJumping) << "cleared by the next frame's reset";
  EXPECT_TRUE(p.State().Jumping);
  p.Settle();
  EXPECT_FALSE(p.State().Jumping) << "cleared on landing";
  EXPECT_EQ(p.State().NumberOfJumpsLeft, 3) << "refilled on landing";
}

// Jumps pressed every 8 frames from the ground, four in all, before any landing.
TEST(PlayerJump, RestrictionsDecideHowManyJumpsLeaveTheAir) {
  struct Case {
    const char* name;
    JumpBehavior restriction;
    int jumpsMade;  // presses that started a rise
    int jumpsLeft;  // NumberOfJumpsLeft after the four presses
    bool canJump;   // CanJump after the fourth press
  };
  const Case cases[] = {
      {"on the ground", JumpBehavior::CanJumpOnGround, 1, 2, true},
      {"anywhere", JumpBehavior::CanJumpAnywhere, 3, 0, false},
      {"anywhere, any number", JumpBehavior::CanJumpAnywhereAnyNumberOfTimes, 4, -1, false},
      {"cannot jump", JumpBehavior::CantJump, 0, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Playground p;
    p.Parameters().JumpRestrictions = c.restriction;
    int made = 0;
    bool doubleJumped = false;
    for (int press = 0; press < 4; ++press) {
      const float before = p.Speed().y;
      p.player->JumpStart();
      if (p.Speed().y != before) ++made;
      if (press == 0) {
        EXPECT_FALSE(p.State().DoubleJumping);
      }
      doubleJumped = doubleJumped || p.State().DoubleJumping;
      p.Frames(8);
    }
    EXPECT_EQ(made, c.jumpsMade);
    EXPECT_EQ(doubleJumped, c.jumpsMade > 1) << "the second and later jumps are double jumps";
    EXPECT_EQ(p.State().NumberOfJumpsLeft, c.jumpsLeft);
    EXPECT_EQ(p.State().CanJump, c.canJump);
    p.Settle();
    EXPECT_EQ(p.State().NumberOfJumpsLeft, 3);
    EXPECT_FALSE(p.State().DoubleJumping);
  }
}

// Releasing "Jump" cuts the rise, but not before the minimum air time of 0.1 s, and only while
// still rising faster than √|g| ≈ 3.9 units/s. The rule acts in the frame after the release, so
// heights are good to about one frame of rise. A release once the rise is slower than that
// changes nothing: the apex is the one of a jump never released, to the last bit (a cut at
// 0.38 s would still take 0.4 units off the top).
TEST(PlayerJump, HoldingJumpLongerJumpsHigher) {
  const auto riseOf = [](int releaseFrame) {  // frames of 0.02 s after the press; -1 never
    Playground p;
    const float start = p.Feet();
    p.player->JumpStart();
    float top = start;
    for (int frame = 1; frame <= 120; ++frame) {
      p.Frames(1);
      if (frame == releaseFrame) p.player->JumpStop();
      top = std::max(top, p.Feet());
    }
    return top - start;
  };
  const float uncut = riseOf(-1);
  EXPECT_NEAR(uncut, RiseAfter(3.025f, 10.0f), 0.25f);

  struct Case {
    const char* name;
    int releaseFrame;
    float cutAt;  // seconds at which the rise stops; 0: not cut
  };
  const Case cases[] = {
      {"released at 0.04 s: cut at the minimum air time", 2, 0.1f},
      {"released at 0.1 s", 5, 0.1f},
      {"released at 0.3 s", 15, 0.3f},
      {"released at 0.38 s, rising slower than the limit", 19, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float rise = riseOf(c.releaseFrame);
    if (c.cutAt > 0.0f) {
      EXPECT_NEAR(rise, RiseAfter(3.025f, c.cutAt), 0.25f);
    } else {
      EXPECT_EQ(rise, uncut);
    }
  }
}

TEST(PlayerJump, AJumpIntoACeilingEndsThereAndNoJumpStartsWhileTouchingIt) {
  Playground p;
  p.Parameters().JumpRestrictions = JumpBehavior::CanJumpAnywhere;
  p.Box({0.0f, -11.0f}, {12.0f, -10.0f});  // three units above the floor
  p.StandAt(6.0f);
  p.player->JumpStart();
  int frame = 0;
  while (!p.controller->State.IsCollidingAbove && frame++ < 30) p.Frames(1);
  ASSERT_TRUE(p.controller->State.IsCollidingAbove);
  EXPECT_NEAR(p.At().y + p.Height() * 0.5f, -11.0f, 1e-3f) << "the head stops at the ceiling";
  const int left = p.State().NumberOfJumpsLeft;
  p.player->JumpStart();
  EXPECT_EQ(p.State().NumberOfJumpsLeft, left);
}

TEST(PlayerJump, DownAndJumpDropsThroughAOneWayPlatformWithoutUsingAJump) {
  Playground p;
  p.Box({0.0f, -12.0f}, {12.0f, -11.0f}, physics::kOneWayPlatforms, "one-way");
  p.StandAt(6.0f, -11.0f);
  ASSERT_EQ(p.controller->StandingOn()->Name(), "one-way");
  const float y = p.At().y;
  p.player->SetVerticalMove(-1.0f);
  p.player->JumpStart();
  EXPECT_NEAR(p.At().y, y - 0.1f, 1e-5f);
  EXPECT_EQ(p.At().z, 0.0f);
  EXPECT_EQ(p.State().NumberOfJumpsLeft, 3);
  EXPECT_FALSE(p.State().Jumping);
  EXPECT_FALSE(p.controller->PlatformMask.Contains(physics::kOneWayPlatforms));
  p.Seconds(0.28);
  EXPECT_FALSE(p.controller->PlatformMask.Contains(physics::kOneWayPlatforms));
  p.Seconds(0.04);
  EXPECT_TRUE(p.controller->PlatformMask.Contains(physics::kOneWayPlatforms)) << "back after 0.3 s";
  p.Settle();
  EXPECT_NEAR(p.Feet(), kFloorTop, 1e-3f) << "fell through to the floor";
}

TEST(PlayerJump, DownAndJumpOnSolidGroundIsANormalJump) {
  Playground p;
  p.player->SetVerticalMove(-1.0f);
  p.Frames(1);
  p.player->JumpStart();
  EXPECT_GT(p.Speed().y, 9.0f);
  EXPECT_EQ(p.State().NumberOfJumpsLeft, 2);
}

TEST(PlayerJump, AJumpOffAMovingPlatformIgnoresMovingPlatformsForAMoment) {
  Playground p;
  p.Box({0.0f, -12.0f}, {12.0f, -11.0f}, physics::kMovingPlatforms, "lift");
  p.StandAt(6.0f, -11.0f);
  ASSERT_EQ(p.controller->StandingOn()->Name(), "lift");
  p.player->JumpStart();
  EXPECT_FALSE(p.controller->PlatformMask.Contains(physics::kMovingPlatforms));
  EXPECT_GT(p.Speed().y, 9.0f);
  p.Seconds(0.06);
  EXPECT_TRUE(p.controller->PlatformMask.Contains(physics::kMovingPlatforms));
}

// The wall at x 60-61 is 10 units tall. Standing left of it, jumping and pushing right.
struct AtTheWall : Playground {
  AtTheWall() {
    Parameters().JumpRestrictions = JumpBehavior::CanJumpAnywhere;
    StandAt(59.3f);
    player->SetHorizontalMove(1.0f);
    player->JumpStart();
  }
  /// Frames until the player clings (at most a second); true when it does.
  bool UntilClinging() {
    for (int i = 0; i < 50 && !State().WallClinging; ++i) Frames(1);
    return State().WallClinging;
  }
};

TEST(PlayerWall, ClingsOnlyWhileFallingAndPushingTowardsTheWall) {
  AtTheWall p;
  p.Frames(10);
  EXPECT_TRUE(p.controller->State.IsCollidingRight);
  EXPECT_GT(p.Speed().y, 0.0f);
  EXPECT_FALSE(p.State().WallClinging) << "not while rising";
  ASSERT_TRUE(p.UntilClinging());
  // The controller slows the fall: each step's speed is scaled by the slow factor f, after
  // gravity's 15 × 0.02, so it stays under 0.3 f / (1 − f).
  const float f = scenes::player_tuning::kWallClingingSlowFactor;
  p.Frames(40);
  EXPECT_TRUE(p.State().WallClinging);
  EXPECT_LT(p.Speed().y, 0.0f);
  EXPECT_GE(p.Speed().y, -0.3f * f / (1.0f - f));
  p.player->SetHorizontalMove(0.0f);
  p.Frames(1);
  EXPECT_FALSE(p.State().WallClinging) << "letting go of the wall ends it";
  p.Settle();
  EXPECT_FALSE(p.State().WallClinging);
}

// Pushing toward the wall all the way down does not hold the player there: from the top of
// a jump (about three units up) it slides to the floor within a second and a half.
TEST(PlayerWall, ClingingSlidesDownAndEndsOnTheGround) {
  AtTheWall p;
  ASSERT_TRUE(p.UntilClinging());
  EXPECT_GT(p.Feet(), kFloorTop + 2.5f);
  p.Seconds(1.5);
  EXPECT_TRUE(p.controller->State.IsGrounded());
  EXPECT_FALSE(p.State().WallClinging);
}

TEST(PlayerWall, DyingOnTheWallEndsTheClingAndThePopRises) {
  AtTheWall p;
  ASSERT_TRUE(p.UntilClinging());
  const float y = p.At().y;
  LevelManager::Instance()->KillPlayer();
  EXPECT_FALSE(p.State().WallClinging);
  p.Seconds(0.5);
  EXPECT_GT(p.At().y, y + 5.0f) << "the pop of 20 units/s rises as from open ground";
  EXPECT_FALSE(p.State().WallClinging);
}

// A jump while clinging pushes away from the wall and lifts by the wall-jump height; the stock
// height is negative and lifts nothing (no square root of a negative number).
TEST(PlayerWall, AWallJumpPushesAwayAndLiftsByTheWallJumpHeight) {
  struct Case {
    float height;
    float lift;
  };
  const Case cases[] = {{-3.0f, 0.0f}, {0.0f, 0.0f}, {2.0f, std::sqrt(2.0f * 2.0f * 15.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    AtTheWall p;
    p.Parameters().WallJumpForce = {3.0f, c.height};
    ASSERT_TRUE(p.UntilClinging());
    const Vec2 before = p.Speed();
    p.player->JumpStart();
    EXPECT_FALSE(p.State().WallClinging);
    EXPECT_NEAR(p.Speed().x, before.x - 3.0f, 1e-4f) << "away from the wall on the right";
    EXPECT_NEAR(p.Speed().y, before.y + c.lift, 1e-4f);
    EXPECT_FALSE(std::isnan(p.Speed().y));
  }
}

}  // namespace
}  // namespace player_test
