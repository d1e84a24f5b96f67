// The trampoline's launch and the water's extra jump and push, in the "Game" scene on flat
// ground, with the player built from its template.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Animator.hpp"
#include "game/objects/TrampOline.hpp"
#include "game/physics/WicketControllerPhysicsVolume2D.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/scenes/GadgetTemplates.hpp"
#include "tests/game/gadget_fixture.hpp"

namespace {

using namespace gadget_test;
namespace tuning = scenes::gadget_tuning;

// The trampoline stands on the ground at x 20..21.
constexpr float kTrampolineTop = kGroundTop + tuning::kTrampolineHeight;

// Frames until the player moves up (the launch), at most `frames`; false when it never does.
bool UntilLaunched(GadgetLevel& level, int frames) {
  for (int i = 0; i < frames; ++i) {
    level.Frames(1);
    if (level.controller->Speed().y > 0.0f) return true;
  }
  return false;
}

TEST(TrampOline, LaunchSpeedUsesTheMagnitudeOfGravity) {
  struct Case {
    float height, gravity, speed;
  };
  const Case cases[] = {{40, -15, std::sqrt(1200.0f)},
                        {6, -15, std::sqrt(180.0f)},
                        {6, 15, std::sqrt(180.0f)},
                        {6, -30, std::sqrt(360.0f)},
                        {6, 0, 0.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(TrampOline::LaunchSpeed(c.height, c.gravity), c.speed) << c.height << " under " << c.gravity;
  }
}

TEST(TrampOline, ThrowsAFallingPlayerItsBoostHighWhateverTheFallAndTheGravityInForce) {
  struct Case {
    float dropHeight;  // feet above the trampoline's top
    float gravity;     // of a volume around it; 0 for none
  };
  const Case cases[] = {{1.0f, 0.0f}, {3.0f, 0.0f}, {8.0f, 0.0f}, {3.0f, -30.0f}, {3.0f, -8.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.dropHeight << ", gravity " << c.gravity);
    GadgetLevel level;
    GameObject& trampoline = level.Spawn("TrampOline", {20, -10, 0});
    if (c.gravity != 0.0f) {
      GameObject& zone = level.world->CreateObject("volume");
      zone.SetLayer(physics::kZones);
      zone.GetTransform().SetPosition({20.5f, -2.0f, 0.0f});
      zone.AddComponent<engine::BoxCollider>(Vec2{6.0f, 20.0f}).SetTrigger(true);
      zone.AddComponent<WicketControllerPhysicsVolume2D>().ControllerParameters.Gravity = c.gravity;
    }
    level.PutPlayer(20.5f, kTrampolineTop + c.dropHeight);
    ASSERT_TRUE(UntilLaunched(level, 200));
    const float launchedAt = level.Feet();
    EXPECT_LT(launchedAt, kTrampolineTop + TrampOline::kRayLength + 0.01f) << "launched only near its top";
    EXPECT_EQ(trampoline.GetComponentInChildren<engine::Animator>()->CurrentState(), "trampoline_bounce");
    // The controller's steps reach a little short of the exact height.
    EXPECT_NEAR(level.HighestFeet(150) - launchedAt, tuning::kTrampolineBoost, 0.2f);
  }
}

TEST(TrampOline, LeavesARisingOrRestingPlayerAlone) {
  {
    SCOPED_TRACE("rising through the rays");
    GadgetLevel level;
    level.Spawn("TrampOline", {20, -10, 0});
    level.PutPlayer(20.5f, kTrampolineTop + 0.1f);
    level.controller->SetVerticalForce(4.0f);
    for (int i = 0; i < 10; ++i) {  // on the way up, before it comes down on the spring again
      level.Frames(1);
      EXPECT_LE(level.controller->Speed().y, 4.0f) << "frame " << i;
    }
  }
  {
    SCOPED_TRACE("standing on it");
    GadgetLevel level;
    level.Spawn("TrampOline", {20, -10, 0});
    level.PutPlayer(20.5f, kTrampolineTop);
    EXPECT_NEAR(level.HighestFeet(60), kTrampolineTop, 0.01f);
  }
}

// A sea of 6 x 4 tiles standing on the ground at x 27..33.
GameObject& Sea(GadgetLevel& level) {
  GameObject& water = level.Spawn("Water", {30, -9, 0});
  water.GetTransform().SetLocalScale({6.0f, 4.0f, 0.0f});
  return water;
}

int Splashes(const GadgetLevel& level) {
  int count = 0;
  for (const auto& o : level.world->Objects()) {
    if (o->Name() == "WaterSplash" && !o->IsDestroying()) ++count;
  }
  return count;
}

TEST(Water, LeavingGivesBackOneJumpMoreThanOnEntryAndAnUpwardPush) {
  struct Case {
    int jumpsLeftOnEntry;
    int jumpsLeftOnExit;
  };
  const Case cases[] = {{0, 1}, {2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jumpsLeftOnEntry);
    GadgetLevel level;
    Sea(level);
    level.player->BehaviorState.NumberOfJumpsLeft = c.jumpsLeftOnEntry;
    level.PutPlayer(30.0f, kGroundTop);  // from the ground outside onto the ground inside
    level.Frames(1);
    EXPECT_EQ(Splashes(level), 1) << "a splash on the way in";
    EXPECT_EQ(level.player->BehaviorState.NumberOfJumpsLeft, c.jumpsLeftOnEntry) << "entering gives nothing";
    EXPECT_LE(level.controller->Speed().y, 0.0f) << "no push on the way in";
    level.Seconds(0.3);  // staying does nothing (and the splash is still there)

    level.PutPlayer(40.0f, kGroundTop);
    level.Frames(1);
    EXPECT_EQ(level.player->BehaviorState.NumberOfJumpsLeft, c.jumpsLeftOnExit);
    EXPECT_EQ(Splashes(level), 2) << "and one on the way out";
    const float from = level.Feet();
    const float push = tuning::kWaterExitForce;
    // A rise of push^2 / (2 g) under the player's gravity of 15, a little short in steps.
    EXPECT_NEAR(level.HighestFeet(60) - from, push * push / 30.0f, 0.15f);
  }
}

TEST(Water, EveryEntryAndExitWithoutAJumpAddsOne) {
  GadgetLevel level;
  Sea(level);
  level.player->BehaviorState.NumberOfJumpsLeft = 0;
  // In and out in the air, so that no landing gives the jumps back in between.
  for (int round = 1; round <= 3; ++round) {
    level.PutPlayer(30.0f, -8.0f);
    level.Frames(1);
    level.PutPlayer(40.0f, -8.0f);
    level.Frames(1);
    EXPECT_EQ(level.player->BehaviorState.NumberOfJumpsLeft, round);
  }
}

}  // namespace
