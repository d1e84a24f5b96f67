/*
 * Checks what acts on a RaycastController from outside, and what it does to loose bodies: physics
 * volumes that replace its parameters, SurfaceModifier forces and friction, and the pushing of
 * crates. A volume's record is used in place and not copied, so the volume tests compare addresses
 * to see whose record is in force. The push tests share the Push scene, whose Probe samples the
 * crate's velocity in the middle of each step. As elsewhere, objects are set up first,
 * level.Birth() follows, and level.Run(n) advances n steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Rigidbody.hpp"
#include "game/physics/PathMovement.hpp"
#include "game/physics/SurfaceModifier.hpp"
#include "game/physics/WicketControllerPhysicsVolume2D.hpp"
#include "tests/game/controller_fixture.hpp"

namespace {

using namespace controller_test;

constexpr float kTol = 1e-4f;

// Returns the component so that a test can compare the address of its ControllerParameters with
// that of body.Parameters(). Only the gravity differs from the record's defaults.
WicketControllerPhysicsVolume2D& Volume(Level& level, const std::string& name, Vec2 min, Vec2 max, float gravity) {
  GameObject& zone = level.Box(name, min, max, physics::kZones);
  auto& volume = zone.AddComponent<WicketControllerPhysicsVolume2D>();
  volume.ControllerParameters.Gravity = gravity;
  return volume;
}

TEST(ControllerVolumes, TheLastEnteredVolumeIsInForceAndLeavingItPutsTheOuterOneBack) {
  Level level;
  auto& outer = Volume(level, "outer", {-10, -10}, {10, 10}, -2.0f);
  auto& inner = Volume(level, "inner", {3, -1}, {5, 3}, -1.0f);
  auto& body = level.Body({-20, 0});
  body.DefaultParameters.Gravity = 0.0f;  // floats, moved by hand
  level.Birth();
  // Sets the height again on each call, so what the volumes' gravity adds in a step does not carry
  // the body out of the inner zone, which spans y -1 to 3.
  const auto walkTo = [&](float x) {
    body.GetTransform().SetPosition({x, 0.5f, 0});
    level.Run(1);
  };
  EXPECT_EQ(&body.Parameters(), &body.DefaultParameters);
  walkTo(0);
  EXPECT_EQ(&body.Parameters(), &outer.ControllerParameters);  // the record itself
  walkTo(4);
  EXPECT_EQ(&body.Parameters(), &inner.ControllerParameters);
  walkTo(7);
  EXPECT_EQ(&body.Parameters(), &outer.ControllerParameters) << "the outer volume still holds the body";
  walkTo(4);
  EXPECT_EQ(&body.Parameters(), &inner.ControllerParameters);
  // A volume takes hold on entry only. After this reset the body stays on its defaults, though
  // still inside both zones, until it leaves and enters again.
  body.ResetParameters();
  EXPECT_EQ(&body.Parameters(), &body.DefaultParameters);
  walkTo(4.5f);  // staying changes nothing
  EXPECT_EQ(&body.Parameters(), &body.DefaultParameters);
  walkTo(-20);
  walkTo(4);  // into both at once
  // Both entries fall in the same step and their order is left open, so the check only asks that
  // one of the two volumes took hold.
  EXPECT_NE(&body.Parameters(), &body.DefaultParameters);
  walkTo(-20);
  EXPECT_EQ(&body.Parameters(), &body.DefaultParameters);
}

// Rider and faller read the same record by address. If riding switched gravity off in that record,
// the faller would stop falling as well. The faller stays clear of the platform, whose right edge
// gets no further than 4.5.
TEST(ControllerVolumes, ARiderInsideAVolumeLeavesItsSharedRecordAlone) {
  Level level;
  auto& slow = Volume(level, "slow air", {-10, -10}, {10, 10}, -2.0f);
  GameObject& platform = level.Box("platform", {-1.5f, 0.75f}, {1.5f, 1.0f}, physics::kMovingPlatforms);
  auto& mover = platform.AddComponent<PathMovement>();
  mover.Path = {{0, 0, 0}, {3, 0, 0}};
  mover.LoopPath = false;
  auto& rider = level.Body({0.3f, 1.0f}, {1, 1}, "rider");
  auto& faller = level.Body({6, 5}, {1, 1}, "faller");
  level.Birth();
  for (int i = 0; i < 100; ++i) {
    level.Run(1);
    ASSERT_EQ(slow.ControllerParameters.Gravity, -2.0f) << "step " << i;
  }
  EXPECT_TRUE(rider.State.OnAMovingPlatform);
  EXPECT_EQ(&faller.Parameters(), &slow.ControllerParameters);
  EXPECT_LT(faller.Speed().y, -1.0f) << "the other body in the volume still falls";
}

TEST(ControllerVolumes, AVolumeChangesHowTheBodyFallsAndItsDestructionEndsTheOverride) {
  Level level;
  auto& water = Volume(level, "water", {-5, -20}, {5, 0}, -1.0f);
  // The body falls 2 units before it reaches the water, at about 7.7 units/s, so the limit of 1.5
  // has to slow it down and not merely cap what the weaker gravity adds.
  water.ControllerParameters.MaxVelocity = {200, 1.5f};
  auto& body = level.Body({0, 2});
  level.Birth();
  level.Run(100);
  EXPECT_EQ(&body.Parameters(), &water.ControllerParameters);
  EXPECT_NEAR(body.Speed().y, -1.5f, kTol);  // the volume's limit
  // The body is still inside at this point, so the override has to end without the body ever
  // leaving the zone.
  level.world.Destroy(water.Owner());
  level.Run(1);
  EXPECT_EQ(&body.Parameters(), &body.DefaultParameters);
}

TEST(SurfaceModifier, PushesEveryControlledBodyInsideEachStep) {
  Level level;
  GameObject& zone = level.Box("wind", {-5, -5}, {5, 5}, physics::kZones);
  zone.AddComponent<SurfaceModifier>().AddedForce = {3.0f, 0.0f};
  auto& body = level.Body({0, 0});
  body.DefaultParameters.Gravity = 0.0f;
  level.Birth();
  // The first step of contact is its Enter; every later one adds 3.
  for (int i = 1; i <= 5; ++i) {
    level.Run(1);
    EXPECT_NEAR(body.Speed().x, 3.0f * static_cast<float>(i - 1), kTol) << "step " << i;
  }
}

TEST(SurfaceModifier, LiftIsASignedRootNeverNaN) {
  struct Case {
    const char* name;
    float addedY;
    float gravity;
    float lift;
  };
  // The expected lifts are the signed root of 2 * addedY * -gravity. For 2 and -15 that is the
  // root of 60, about 7.75. When the product is negative, the root is taken of its size and the
  // sign put back.
  const float root60 = std::sqrt(60.0f);
  const Case cases[] = {
      {"up against normal gravity", 2.0f, -15.0f, root60},
      {"down against normal gravity", -2.0f, -15.0f, -root60},
      {"up under reversed gravity", 2.0f, 15.0f, -root60},
      {"nothing", 0.0f, -15.0f, 0.0f},
      {"no gravity", 2.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    auto& surface = level.world.CreateObject("zone").AddComponent<SurfaceModifier>();
    surface.AddedForce = {0.0f, c.addedY};
    auto& body = level.Body({0, 0});
    body.DefaultParameters.Gravity = c.gravity;
    level.Birth();
    // Called directly, with no step run, so gravity adds nothing to the speed being checked.
    surface.OnTriggerStay(*body.Owner().GetComponent<engine::Collider>());
    EXPECT_FALSE(std::isnan(body.Speed().y));
    EXPECT_NEAR(body.Speed().y, c.lift, kTol);
  }
}

TEST(SurfaceModifier, ABodyStandingOnItsColliderTakesItsFriction) {
  Level level;
  GameObject& ice = level.Box("ice", {-2, -1}, {2, 0});
  ice.AddComponent<SurfaceModifier>().Friction = 0.25f;
  level.Box("ground", {2, -1}, {20, 0});
  auto& body = level.Body({0, 0});
  level.Birth();
  level.Run(2);
  EXPECT_EQ(body.Friction(), 0.25f);
  for (int i = 0; i < 60; ++i) {
    body.SetHorizontalForce(5.0f);
    level.Run(1);
  }
  EXPECT_EQ(body.StandingOn(), level.world.FindByName("ground"));
  // The ice ends at x 2; once the body stands on plain ground, the friction it took from the ice
  // must be gone.
  EXPECT_EQ(body.Friction(), 0.0f);
}

// A crate on solid ground, to the right or the left of a walking body.
struct Push {
  // Must stay the first member: the references below are initialised from it, in declaration
  // order.
  Level level;
  GameObject& crate;
  engine::Rigidbody& crateBody;
  RaycastController& body;
  engine::Vec2 velocityAfterTheController{0.0f};

  // Reads the crate's velocity after the controller's step, before the loose bodies move.
  struct Probe final : engine::Component {
    // Points back at the enclosing Push, which therefore has to stay where it was constructed and
    // not be copied or moved.
    Push* push = nullptr;
    void OnPhysicsStep() override { push->velocityAfterTheController = push->crateBody.Velocity(); }
  };

  // A side of 1 puts the crate at x 1.5 to 2.5, and -1 mirrors it.
  Push(float side, engine::BodyType type)
      : crate(level.Box("crate", {side * 2.0f - 0.5f, 0}, {side * 2.0f + 0.5f, 1}, physics::kPlatforms, false)),
        crateBody(crate.AddComponent<engine::Rigidbody>(type)),
        body(level.Body({0, 0})) {
    level.Box("ground", {-20, -1}, {20, 0}, physics::kPlatforms, false);
    // Created after the body, so that its hook runs after the controller's.
    level.world.CreateObject("probe").AddComponent<Probe>().push = this;
    level.Birth();
  }
};

TEST(ControllerPush, WalkingIntoALooseBodyPushesItAtThePushSpeed) {
  struct Case {
    const char* name;
    float side;
    engine::BodyType type;
    engine::Vec2 velocity;
  };
  const Case cases[] = {
      {"dynamic crate on the right", 1.0f, engine::BodyType::Dynamic, {2.0f, 0.0f}},
      {"dynamic crate on the left", -1.0f, engine::BodyType::Dynamic, {-2.0f, 0.0f}},
      {"kinematic crate is not pushed", 1.0f, engine::BodyType::Kinematic, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Push push(c.side, c.type);
    push.level.Run(10);  // the crate settles
    const float start = push.crate.GetTransform().Position().x;
    // Without this a body that never touched the crate would pass, since the velocity is checked
    // only in steps with contact.
    bool pushed = false;
    for (int i = 0; i < 40; ++i) {
      push.body.SetHorizontalForce(3.0f * c.side);
      push.level.Run(1);
      if (push.body.State.IsCollidingRight || push.body.State.IsCollidingLeft) {
        pushed = true;
        ASSERT_NEAR(push.velocityAfterTheController.x, c.velocity.x, kTol) << "step " << i;
        ASSERT_NEAR(push.velocityAfterTheController.y, c.velocity.y, kTol) << "step " << i;
      }
    }
    EXPECT_TRUE(pushed);
    // Multiplying by side makes movement away from the body positive on both sides.
    const float moved = (push.crate.GetTransform().Position().x - start) * c.side;
    if (c.type == engine::BodyType::Dynamic) {
      EXPECT_GT(moved, 0.5f);
    } else {
      EXPECT_NEAR(moved, 0.0f, kTol);
    }
  }
}

// The crate's velocity must be set to exactly zero, not left at the push speed of the step before.
TEST(ControllerPush, NoExternalForceStopsThePushedBody) {
  Push push(1.0f, engine::BodyType::Dynamic);
  push.level.Run(10);
  for (int i = 0; i < 40; ++i) {
    push.body.SetHorizontalForce(3.0f);
    push.level.Run(1);
  }
  ASSERT_TRUE(push.body.State.IsCollidingRight);
  push.level.Run(1);  // no force given: the contact (if any) sets it still
  if (push.body.State.IsCollidingRight) {
    EXPECT_EQ(push.velocityAfterTheController, engine::Vec2(0.0f));
  }
}

}  // namespace
