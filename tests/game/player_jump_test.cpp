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
using Motion = CharacterBehaviorState::Motion;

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
  AudioManager* audio = AudioManager::Instance(*p.world);
  ASSERT_NE(audio, nullptr);
  audio->characterSound->TakeOneShots();
  p.player->JumpStart();
  EXPECT_NEAR(p.Speed().y, std::sqrt(2.0f * 3.025f * 15.0f), 1e-4f);  // ≈ 9.53
  ASSERT_EQ(audio->characterSound->PendingOneShots().size(), 1u);
  EXPECT_EQ(audio->characterSound->PendingOneShots()[0].clip, audio->characterJumpSfx);
  EXPECT_TRUE(p.State().Jumping());
  EXPECT_TRUE(p.State().JustStartedJumping);
  p.Frames(1);
  EXPECT_FALSE(p.State().JustStartedJumping) << "cleared by the next frame's reset";
  EXPECT_TRUE(p.State().Jumping());
  p.Settle();
  EXPECT_FALSE(p.State().Jumping()) << "cleared on landing";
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
        EXPECT_FALSE((p.State().motion == Motion::DoubleJumping));
      }
      doubleJumped = doubleJumped || (p.State().motion == Motion::DoubleJumping);
      p.Frames(8);
    }
    EXPECT_EQ(made, c.jumpsMade);
    EXPECT_EQ(doubleJumped, c.jumpsMade > 1) << "the second and later jumps are double jumps";
    EXPECT_EQ(p.State().NumberOfJumpsLeft, c.jumpsLeft);
    EXPECT_EQ(p.State().CanJump, c.canJump);
    p.Settle();
    EXPECT_EQ(p.State().NumberOfJumpsLeft, 3);
    EXPECT_FALSE((p.State().motion == Motion::DoubleJumping));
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
  EXPECT_FALSE(p.State().Jumping());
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

// The forgiveness of a jump, at 30, 60 and 144 frames a second: a press kept from the air for
// the landing (JumpBufferTime, 0.1 s) and a press that still jumps just after walking off a
// ledge (LedgeGraceTime, 0.1 s). Offsets are whole frames; the ones tried keep a frame or more
// from the window's end.
constexpr float kFrameRates[] = {30.0f, 60.0f, 144.0f};
int FramesOf(float seconds, float fps) { return std::max(1, static_cast<int>(std::lround(seconds * fps))); }

// Held, a kept press jumps as high as a jump from the ground; released before the landing it
// is cut at the minimum air time, as a tap on the ground is.
TEST(PlayerJump, APressJustBeforeLandingJumpsOnLanding) {
  struct Case {
    const char* name;
    float before;  // seconds before the frame that lands; a frame at least
    bool held;
    float lowest, highest;  // the rise of the jump after the landing
  };
  const Case cases[] = {
      {"one frame before", 0.0f, true, 2.5f, 3.1f},
      {"0.05 s before", 0.05f, true, 2.5f, 3.1f},
      {"0.08 s before", 0.08f, true, 2.5f, 3.1f},
      {"0.05 s before, released the next frame", 0.05f, false, 0.5f, 1.4f},
      {"0.13 s before: forgotten", 0.13f, true, 0.0f, 0.0f},
  };
  for (const float fps : kFrameRates) {
    const float dt = 1.0f / fps;
    // Frames from a jump's press to the frame it lands in.
    int landing = 0;
    {
      Playground p;
      p.player->JumpStart();
      bool left = false;
      while (landing < 200 && !(left && p.controller->State.IsGrounded())) {
        p.world->Frame(dt);
        ++landing;
        left = left || !p.controller->State.IsGrounded();
      }
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(static_cast<int>(fps)) + " fps");
      Playground p;
      p.player->JumpStart();
      const int press = landing - FramesOf(c.before, fps);
      for (int frame = 0; frame < landing; ++frame) {
        if (frame == press) p.player->JumpStart();
        if (frame == press + 1 && !c.held) p.player->JumpStop();
        p.world->Frame(dt);
      }
      ASSERT_TRUE(p.controller->State.IsGrounded()) << "landed as without the press";
      float rise = 0.0f;
      for (int frame = 0; frame < static_cast<int>(1.2f * fps); ++frame) {
        p.world->Frame(dt);
        rise = std::max(rise, p.Feet() - kFloorTop);
      }
      EXPECT_GE(rise, c.lowest);
      EXPECT_LE(rise, c.highest + 1e-3f);
    }
  }
}

// Walking off a ledge, the body leaves the ground in one frame and is airborne the next with its
// middle 0.26 or more past the edge (0.41 at 60 frames a second). A press then, or up to the
// grace time after the body last stood there, jumps as from the ledge; a later one does not. A
// jump from the ground gives no grace for a second one.
TEST(PlayerJump, APressJustAfterWalkingOffALedgeStillJumps) {
  constexpr float kLedgeX = 20.0f;
  constexpr float kLedgeTop = kFloorTop + 2.0f;
  struct Case {
    const char* name;
    float after;  // seconds after the last frame on the ledge; a frame at least
    bool jumps;
  };
  const Case cases[] = {
      {"in the first frame off the ledge", 0.0f, true},
      {"0.05 s after", 0.05f, true},
      {"0.15 s after", 0.15f, false},
  };
  for (const float fps : kFrameRates) {
    const float dt = 1.0f / fps;
    const auto walkOff = [&](Playground& p) {
      p.Box({0.0f, kFloorTop}, {kLedgeX, kLedgeTop});
      p.StandAt(kLedgeX - 4.0f, kLedgeTop);
      p.player->SetHorizontalMove(1.0f);
    };
    // The last frame in which the walker stands on the ledge.
    int lastOnLedge = 0;
    {
      Playground p;
      walkOff(p);
      for (int frame = 0; frame < 200 && p.controller->State.IsGrounded(); ++frame) {
        lastOnLedge = frame;
        p.world->Frame(dt);
      }
      EXPECT_GE(p.At().x - kLedgeX, 0.26f) << fps;
      EXPECT_LT(p.At().x - kLedgeX, 0.375f + 8.0f * 0.02f) << "a step past the body's half width";
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(static_cast<int>(fps)) + " fps");
      Playground p;
      walkOff(p);
      const int press = lastOnLedge + FramesOf(c.after, fps);
      float highest = -1e9f;
      for (int frame = 0; frame <= press + static_cast<int>(0.5f * fps); ++frame) {
        if (frame == press) {
          ASSERT_FALSE(p.controller->State.IsGrounded());
          p.player->JumpStart();
        }
        p.world->Frame(dt);
        if (frame > press) highest = std::max(highest, p.Feet());
      }
      if (c.jumps) {
        EXPECT_GT(highest, kLedgeTop + 1.5f) << "jumped";
      } else {
        EXPECT_LT(highest, kLedgeTop) << "fell";
      }
    }
    SCOPED_TRACE(std::string("a second press after a jump at ") + std::to_string(static_cast<int>(fps)) + " fps");
    Playground p;
    p.player->JumpStart();
    const int again = FramesOf(0.05f, fps);
    for (int frame = 0; frame < again; ++frame) p.world->Frame(dt);
    ASSERT_FALSE(p.controller->State.IsGrounded());
    const float speed = p.Speed().y;
    p.player->JumpStart();
    EXPECT_EQ(p.Speed().y, speed) << "no second jump";
  }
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
    for (int i = 0; i < 50 && !State().WallClinging(); ++i) Frames(1);
    return State().WallClinging();
  }
};

TEST(PlayerWall, ClingsOnlyWhileFallingAndPushingTowardsTheWall) {
  AtTheWall p;
  p.Frames(10);
  EXPECT_TRUE(p.controller->State.IsCollidingRight);
  EXPECT_GT(p.Speed().y, 0.0f);
  EXPECT_FALSE(p.State().WallClinging()) << "not while rising";
  ASSERT_TRUE(p.UntilClinging());
  // The controller slows the fall: each step's speed is scaled by the slow factor f, after
  // gravity's 15 × 0.02, so it stays under 0.3 f / (1 − f).
  const float f = scenes::player_tuning::kWallClingingSlowFactor;
  p.Frames(40);
  EXPECT_TRUE(p.State().WallClinging());
  EXPECT_LT(p.Speed().y, 0.0f);
  EXPECT_GE(p.Speed().y, -0.3f * f / (1.0f - f));
  p.player->SetHorizontalMove(0.0f);
  p.Frames(1);
  EXPECT_FALSE(p.State().WallClinging()) << "letting go of the wall ends it";
  p.Settle();
  EXPECT_FALSE(p.State().WallClinging());
}

// Pushing toward the wall all the way down does not hold the player there: from the top of
// a jump (about three units up) it slides to the floor within a second and a half.
TEST(PlayerWall, ClingingSlidesDownAndEndsOnTheGround) {
  AtTheWall p;
  ASSERT_TRUE(p.UntilClinging());
  EXPECT_GT(p.Feet(), kFloorTop + 2.5f);
  p.Seconds(1.5);
  EXPECT_TRUE(p.controller->State.IsGrounded());
  EXPECT_FALSE(p.State().WallClinging());
}

TEST(PlayerWall, DyingOnTheWallEndsTheClingAndThePopRises) {
  AtTheWall p;
  ASSERT_TRUE(p.UntilClinging());
  const float y = p.At().y;
  LevelManager::Instance(*p.world)->KillPlayer();
  EXPECT_FALSE(p.State().WallClinging());
  p.Seconds(0.5);
  EXPECT_GT(p.At().y, y + 5.0f) << "the pop of 20 units/s rises as from open ground";
  EXPECT_FALSE(p.State().WallClinging());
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
    EXPECT_FALSE(p.State().WallClinging());
    EXPECT_NEAR(p.Speed().x, before.x - 3.0f, 1e-4f) << "away from the wall on the right";
    EXPECT_NEAR(p.Speed().y, before.y + c.lift, 1e-4f);
    EXPECT_FALSE(std::isnan(p.Speed().y));
  }
}

}  // namespace
}  // namespace player_test
