/*
 * Checks how a RaycastController body behaves on one-way platforms, while its collision layers are
 * switched off for a time, and on moving platforms that carry, push or crush it. A test builds a
 * Level from boxes and bodies, calls Birth, then advances it with Run in steps of 0.02 s and reads
 * back the body's box, its State and what it stands on. Movers get their path, speed and delays
 * before Birth. Ride bundles the platform-and-rider setup that several tests share, while
 * CarryIntoAnObstacle and SqueezeABody check for overlap after a step, so a body that is briefly
 * inside a shape fails even if it ends up well placed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/physics/PathMovement.hpp"
#include "tests/game/controller_fixture.hpp"

namespace {

using namespace controller_test;

// For resting positions, which should be met almost exactly. The overlap checks further down allow
// 1e-3 instead.
constexpr float kTol = 1e-4f;

// Runs the routines the tests hand it, as the player runs the controller's on itself.
struct Host final : engine::Component {};

// Puts the Host on the body's own object, so stopping the Host's routines ends what it was handed
// while the body goes on stepping.
Host& HostOn(RaycastController& body) { return body.Owner().AddComponent<Host>(); }

// Jump speeds are chosen against gravity 15 and a body 1 high: 12 lifts the feet by about 12 * 12
// / 30 = 4.8, well over the top at 2.5, while 7.5 lifts them by about 1.9, so the head enters the
// platform but the feet never clear it.
TEST(ControllerOneWay, PassesFromBelowAndLandsFromAbove) {
  struct Case {
    const char* name;
    float startFeet;
    float jumpSpeed;
    float restsAt;  // feet height at the end
    bool onPlatform;
  };
  // The one-way platform spans y 2..2.5 over solid ground at 0.
  const Case cases[] = {
      {"jumps up through it and lands on it", 0.0f, 12.0f, 2.5f, true},
      {"falls onto it from above", 6.0f, 0.0f, 2.5f, true},
      {"overlaps it from below and falls back", 0.0f, 7.5f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    level.Box("ground", {-10, -1}, {10, 0});
    GameObject& platform = level.Box("one-way", {-3, 2}, {3, 2.5f}, physics::kOneWayPlatforms);
    auto& body = level.Body({0, c.startFeet});
    level.Birth();
    // Two steps on the ground come before the jump; the body that starts at 6 simply begins its
    // fall.
    level.Run(2);
    if (c.jumpSpeed > 0) body.SetVerticalForce(c.jumpSpeed);
    float highest = -1e9f;
    for (int i = 0; i < 150; ++i) {
      level.Run(1);
      highest = std::max(highest, Bottom(body));
    }
    // 150 steps are 3 s, long enough for the jump of 12 to rise and come down again.
    EXPECT_TRUE(body.State.IsGrounded());
    EXPECT_NEAR(Bottom(body), c.restsAt, kTol);
    EXPECT_EQ(body.StandingOn() == &platform, c.onPlatform);
    // Picks out the jump of 12. Its feet must pass 3.5, which shows that it flew through and
    // landed rather than being lifted straight onto the top.
    if (c.jumpSpeed > 10) {
      EXPECT_GT(highest, 2.5f + 1.0f);
    }
  }
}

// The body is 1 high and walks right for 60 steps at 4 units/s, which is 4.8 units if nothing
// stops it. Its left side then stands near 4.3, past the 4.0 asked for below, so it has walked
// into the block's span instead of halting at x 3.
TEST(ControllerOneWay, OnlyTheLowestSideRayOfAGroundedBodySeesOneWayPlatforms) {
  struct Case {
    const char* name;
    float bottom, top;  // of a one-way block at x 3..6
    bool stops;
  };
  const Case cases[] = {
      {"at foot height", 0.0f, 0.3f, true},
      {"at head height", 0.7f, 1.2f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    level.Box("ground", {-10, -1}, {10, 0});
    level.Box("one-way", {3, c.bottom}, {6, c.top}, physics::kOneWayPlatforms);
    auto& body = level.Body({0, 0});
    level.Birth();
    for (int i = 0; i < 60; ++i) {
      // Set again before each step, so that the walk does not depend on what a step leaves of the
      // speed.
      body.SetHorizontalForce(4.0f);
      level.Run(1);
    }
    if (c.stops) {
      EXPECT_NEAR(BoxOf(body).max.x, 3.0f, kTol);
      EXPECT_TRUE(body.State.IsCollidingRight);
    } else {
      EXPECT_GT(BoxOf(body).min.x, 4.0f);
      EXPECT_NEAR(Bottom(body), 0.0f, kTol);
    }
  }
}

TEST(ControllerOneWay, DropsThroughOnRequestAndTheLayersComeBack) {
  Level level;
  level.Box("ground", {-10, -1}, {10, 0});
  level.Box("one-way", {-3, 2}, {3, 2.5f}, physics::kOneWayPlatforms);
  auto& body = level.Body({0, 2.5f});
  Host& host = HostOn(body);
  level.Birth();
  level.Run(3);
  ASSERT_TRUE(body.State.IsGrounded());
  // Kept for comparison: the restored mask must equal the whole original, not merely contain the
  // one-way layer again.
  const engine::LayerMask full = body.PlatformMask;
  EXPECT_TRUE(full.Contains(physics::kOneWayPlatforms));
  // What the player does on "down + jump": a nudge down, one-way platforms off for 0.3 s; asked
  // twice, the first routine's end restores every layer.
  body.GetTransform().Translate({0, -0.1f, 0});
  host.StartRoutine(body.DisableCollisionsWithOneWayPlatforms(0.3f));
  level.Run(5);
  host.StartRoutine(body.DisableCollisionsWithOneWayPlatforms(0.3f));
  EXPECT_FALSE(body.PlatformMask.Contains(physics::kOneWayPlatforms));
  // Solid platforms must stay in the mask, or the body would drop through the ground as well.
  EXPECT_TRUE(body.PlatformMask.Contains(physics::kPlatforms));
  // 5 + 11 steps are 0.32 s. The first routine, due at 0.3 s, has ended, while the second, due at
  // 0.4 s, has not, so a full mask here is the first one's doing.
  level.Run(11);  // 0.32 s since the first
  EXPECT_EQ(body.PlatformMask, full);
  level.Run(100);
  // The returning layers must not lift the body back onto the platform it was dropping through.
  EXPECT_NEAR(Bottom(body), 0.0f, kTol);
  EXPECT_EQ(body.StandingOn(), level.world.FindByName("ground"));
}

TEST(ControllerCollisions, SwitchedOffForADurationThenBack) {
  Level level;
  level.Box("ground", {-10, -1}, {10, 0});
  level.Box("deep floor", {-10, -11}, {10, -10});
  auto& body = level.Body({0, 0});
  Host& host = HostOn(body);
  level.Birth();
  level.Run(3);
  host.StartRoutine(body.DisableCollisions(0.5f));
  // No step has run since StartRoutine, so the routine clears the mask as soon as it is started,
  // not at the next step.
  EXPECT_TRUE(body.PlatformMask.IsEmpty());
  // 0.5 s is 25 steps: after 24 the mask must still be empty, and the one after that brings it
  // back.
  level.Run(24);
  EXPECT_TRUE(body.PlatformMask.IsEmpty());
  EXPECT_LT(Bottom(body), -1.0f);  // through the ground
  level.Run(1);
  EXPECT_EQ(body.PlatformMask, physics::kAllPlatformsMask);
  level.Run(100);
  // The deep floor catches the body, which shows that the restored mask really collides again.
  EXPECT_NEAR(Bottom(body), -10.0f, kTol);

  // Stopped with its host, the routine never restores: the caller's choice of host matters.
  host.StartRoutine(body.DisableCollisionsWithMovingPlatforms(0.1f));
  EXPECT_FALSE(body.PlatformMask.Contains(physics::kMovingPlatforms));
  host.StopAllRoutines();
  // 20 steps are 0.4 s, well past the 0.1 s asked for, so a routine still alive would have
  // restored the layer by now.
  level.Run(20);
  EXPECT_FALSE(body.PlatformMask.Contains(physics::kMovingPlatforms));
  body.CollisionsOn();
  EXPECT_EQ(body.PlatformMask, physics::kAllPlatformsMask);
}

// --- moving platforms ------------------------------------------------------------------

struct RideCase {
  const char* name;
  // Offsets from where the platform is built, so the first point is zero.
  std::vector<Vec3> path;
  PathMovement::PossibleMovementType type;
  bool loop;
  // Seconds to wait at the path point of the same index; empty means no pauses.
  std::vector<float> delays;
  // Decides which of the two is created first, and with it whose hook runs first in a step. Riding
  // has to come out the same in both orders.
  bool riderFirst;
  float speed = 0.0f;             // 0: the type's usual
  bool anotherBodyFirst = false;  // made before both, so it casts its rays first in each step
};

// The pointers refer to objects in the level's world, so they are good only while this Ride lives
// and the object has not been destroyed.
struct Ride {
  Level level;
  GameObject* platform = nullptr;
  PathMovement* mover = nullptr;
  RaycastController* rider = nullptr;

  explicit Ride(const RideCase& c) {
    // Placed far off at x -30, so it takes part in the stepping without ever touching the pair.
    if (c.anotherBodyFirst) level.Body({-30.0f, 10.0f}, {1, 1}, "bystander");
    const auto makePlatform = [&] {
      platform = &level.Box("platform", {-1.5f, 0.75f}, {1.5f, 1.0f}, physics::kMovingPlatforms);
      mover = &platform->AddComponent<PathMovement>();
      mover->Path = c.path;
      mover->MovementType = c.type;
      mover->LoopPath = c.loop;
      mover->Delays = c.delays;
      // Without a speed in the case, EaseOut gets 2 and the other types get 1.5.
      mover->Speed = c.speed > 0.0f ? c.speed : c.type == PathMovement::PossibleMovementType::EaseOut ? 2.0f : 1.5f;
    };
    if (!c.riderFirst) makePlatform();
    // Feet exactly at the platform's top, and 0.3 off its middle, so that a rider snapped to the
    // middle would show up as a changed offset.
    rider = &level.Body({0.3f, 1.0f});
    if (c.riderFirst) makePlatform();
    level.Birth();
  }
  // Read from the collider's world bounds, so it follows the platform as it moves.
  float PlatformTop() const { return platform->GetComponent<engine::BoxCollider>()->WorldBounds().max.y; }
  float PlatformX() const { return platform->GetTransform().Position().x; }
  void Frame() { level.Run(1); }
};

TEST(ControllerMovingPlatforms, RidersStayOnTopWithoutJitterOrSinking) {
  using Type = PathMovement::PossibleMovementType;
  const RideCase cases[] = {
      {"back and forth", {{0, 0, 0}, {4, 0, 0}}, Type::ConstantSpeed, false, {}, false},
      {"back and forth, rider's hook first", {{0, 0, 0}, {4, 0, 0}}, Type::ConstantSpeed, false, {}, true},
      {"looping up and down, easing out", {{0, 0, 0}, {0, 3, 0}, {0, -2, 0}}, Type::EaseOut, true, {}, false},
      {"easing out, rider's hook first", {{0, 0, 0}, {0, 3, 0}, {0, -2, 0}}, Type::EaseOut, true, {}, true},
      {"diagonal with pauses", {{0, 0, 0}, {3, 2, 0}}, Type::ConstantSpeed, false, {0.5f, 0.25f}, false},
      // The rider moves the platform from its own hook, after the bystander's rays: those of the
      // rider must still see the platform where it moved to.
      {"up and down at 10 units/s, rider's hook first after another body's",
       {{0, 0, 0}, {0, 4, 0}},
       Type::ConstantSpeed,
       false,
       {},
       true,
       10.0f,
       true},
  };
  for (const RideCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ride ride(c);
    ride.Frame();
    ride.Frame();  // landed and attached
    // Taken once the rider is attached. From here on the horizontal distance between the two must
    // not change.
    const float offset = ride.rider->GetTransform().Position().x - ride.PlatformX();
    int pausedSteps = 0;
    float travelled = 0.0f;
    for (int i = 0; i < 400; ++i) {
      // The sum of x and y lets one number notice movement along either axis. It works because no
      // path here moves x and y by opposite amounts, which would cancel out.
      const float before = ride.PlatformX() + ride.platform->GetTransform().Position().y;
      ride.Frame();
      ASSERT_TRUE(ride.rider->State.OnAMovingPlatform) << "step " << i;
      ASSERT_TRUE(ride.rider->State.IsGrounded()) << "step " << i;
      ASSERT_NEAR(Bottom(*ride.rider), ride.PlatformTop(), kTol) << "step " << i;
      ASSERT_NEAR(ride.rider->GetTransform().Position().x - ride.PlatformX(), offset, kTol) << "step " << i;
      const float moved = std::abs(ride.PlatformX() + ride.platform->GetTransform().Position().y - before);
      travelled += moved;
      if (ride.mover->CurrentSpeed() == Vec3(0.0f)) ++pausedSteps;
    }
    // Guards against a platform that stands still, on which the checks above would pass trivially:
    // 400 steps at 1.5 units/s make 12 units.
    EXPECT_GT(travelled, 10.0f);
    // Works both ways: a case with delays must pause, and one without them must never report zero
    // speed.
    EXPECT_EQ(pausedSteps > 0, !c.delays.empty());
  }
}

TEST(ControllerMovingPlatforms, PlayerOnlyPlatformsWaitForACharacterController2D) {
  const RideCase base{"", {{0, 0, 0}, {4, 0, 0}}, PathMovement::PossibleMovementType::ConstantSpeed, false, {}, false};
  Ride ride(base);
  // Set before the first Frame. The exact zero expected below means the platform has not moved
  // even once.
  ride.mover->OnlyMovesWhenPlayerIsColliding = true;
  for (int i = 0; i < 30; ++i) ride.Frame();
  EXPECT_EQ(ride.PlatformX(), 0.0f) << "a body with only a WicketController does not start it";

  // The player carries a second controller, switched off, to be recognised. Off the platform
  // and back on: the new contact starts it.
  ride.rider->Owner().AddComponent<CharacterController2D>().SetEnabled(false);
  ride.rider->DetachFromMovingPlatform();
  ride.rider->GetTransform().Translate({0, 2.0f, 0});
  // 60 steps are 1.2 s. The drop of 2 units takes about 0.5 s, which leaves roughly 0.7 s of
  // travel at 1.5 units/s, about 1 unit and safely over the 0.5 expected.
  for (int i = 0; i < 60; ++i) ride.Frame();
  const float moving = ride.PlatformX();
  EXPECT_GT(moving, 0.5f);
  EXPECT_NEAR(Bottom(*ride.rider), ride.PlatformTop(), kTol);

  ride.rider->DetachFromMovingPlatform();
  ride.rider->GetTransform().SetPosition({-20, 5, 0});
  // Two steps let the lost contact take effect before the position is sampled; after that it must
  // stay exactly the same.
  ride.Frame();
  ride.Frame();
  const float stopped = ride.PlatformX();
  for (int i = 0; i < 10; ++i) ride.Frame();
  EXPECT_EQ(ride.PlatformX(), stopped);
  // So CurrentSpeed does not tell whether a platform waiting for the player is moving, unlike a
  // pause from Delays, during which it reads zero.
  EXPECT_NEAR(ride.mover->CurrentSpeed().x, 1.5f, kTol) << "keeps reporting its last speed";
}

TEST(ControllerMovingPlatforms, ARiderWalkingIntoAWallStopsAndAZeroStepAddsNothing) {
  Level level;
  // Long enough to stay under the rider throughout, so that only the wall can stop it.
  GameObject& platform = level.Box("platform", {-2, 0.75f}, {8, 1.0f}, physics::kMovingPlatforms);
  auto& mover = platform.AddComponent<PathMovement>();
  mover.Path = {{0, 0, 0}, {2, 0, 0}};
  mover.Speed = 0.5f;
  level.Box("wall", {4, 1.2f}, {5, 4});  // floats just above the platform, which passes under it
  auto& rider = level.Body({0, 1});
  level.Birth();
  // The rider needs about 1 s to reach the wall. The remaining steps have both its own walking and
  // the platform pressing it against the wall.
  for (int i = 0; i < 120; ++i) {
    rider.SetHorizontalForce(3.0f);
    level.Run(1);
    ASSERT_LE(BoxOf(rider).max.x, 4.0f + kTol) << "step " << i;
  }
  EXPECT_TRUE(rider.State.IsCollidingRight);
  ASSERT_TRUE(rider.State.OnAMovingPlatform);

  const Vec3 where = rider.GetTransform().Position();
  const engine::Vec2 speed = rider.Speed();
  // A speed worked out as distance over time would divide by zero here, hence the check for NaN as
  // well as for an unchanged position and speed.
  rider.Step(0.0f);
  EXPECT_EQ(rider.GetTransform().Position(), where);
  EXPECT_EQ(rider.Speed(), speed);
  EXPECT_FALSE(std::isnan(rider.Speed().x) || std::isnan(rider.Speed().y));
}

struct Carry {
  const char* name;
  Vec3 travel;       // of the platform, at 2 units/s
  Vec2 obstacleMin;  // a ledge 0.2 above the platform's top, or a ceiling
  Vec2 obstacleMax;
  bool staysOn;  // on the platform at the end, else on the floor beside it
};

// A body at rest (its side rays look right) on a platform that carries it toward the obstacle,
// over a floor; fails at the first step the body ends inside the obstacle or the platform.
void CarryIntoAnObstacle(const Carry& c) {
  Level level;
  level.Box("floor", {-20, -4}, {20, -3});
  GameObject& obstacle = level.Box("obstacle", c.obstacleMin, c.obstacleMax);
  GameObject& platform = level.Box("platform", {-1.5f, 0.75f}, {1.5f, 1.0f}, physics::kMovingPlatforms);
  auto& mover = platform.AddComponent<PathMovement>();
  mover.Path = {{0, 0, 0}, c.travel};
  mover.Speed = 2.0f;
  // The longest trip, 6 units at 2 units/s, takes 3 of the 5 s run, and the wait outlasts the
  // rest, so the end state is read with the platform at rest.
  mover.Delays = {0.0f, 100.0f};  // stays at the far end
  auto& rider = level.Body({0.3f, 1.0f});
  level.Birth();
  const auto* platformBox = platform.GetComponent<engine::BoxCollider>();
  const auto* obstacleBox = obstacle.GetComponent<engine::BoxCollider>();
  for (int i = 0; i < 250; ++i) {
    level.Run(1);
    // A failed ASSERT leaves only this helper; the calling test still goes on to its next case.
    ASSERT_LE(Overlap(BoxOf(rider), obstacleBox->WorldBounds()), 1e-3f) << "step " << i;
    ASSERT_LE(Overlap(BoxOf(rider), platformBox->WorldBounds()), 1e-3f) << "step " << i;
  }
  EXPECT_TRUE(rider.State.IsGrounded());
  EXPECT_EQ(rider.StandingOn() == &platform, c.staysOn);
  EXPECT_NEAR(Bottom(rider), c.staysOn ? platformBox->WorldBounds().max.y : -3.0f, kTol);
}

TEST(ControllerMovingPlatforms, ARiderCarriedIntoAWallOrACeilingNeverEndsInsideAShapeOrUnderThePlatform) {
  // In the first case the ledge's side at x -3 holds the body with its middle at -2.5, while the
  // platform goes on under the ledge until it spans -7.5 to -4.5. The body loses its support and
  // ends on the floor at -3.
  const Carry cases[] = {
      {"carried left into a ledge", {-6, 0, 0}, {-8, 1.2f}, {-3, 4}, false},
      {"carried right into a ledge", {6, 0, 0}, {3, 1.2f}, {8, 4}, false},
      {"lifted into a ceiling", {0, 4, 0}, {-4, 3.5f}, {4, 5}, false},
      {"lifted past a ceiling it clears", {0, 4, 0}, {-6, 3.5f}, {-2, 5}, true},
  };
  for (const Carry& c : cases) {
    SCOPED_TRACE(c.name);
    CarryIntoAnObstacle(c);
  }
}

struct Solid {
  Vec2 min, max;
  Vec3 travel{0.0f};  // a moving platform's, at `speed`, there and then still; none: fixed
  float speed = 0.0f;
  // Matters only with a speed: SqueezeABody puts fixed solids on kPlatforms whatever is set here.
  // Leaving the default on them keeps them in its overlap check, which looks at this field.
  int layer = physics::kMovingPlatforms;
};

struct Squeeze {
  enum Outcome {
    Crushed,         // put away: a body that no component answers for
    BesideTheMover,  // pushed: its left side ends at the last moving platform's right side
    NotPushedAside,  // its middle stays where it stood
  };
  const char* name;
  Vec2 feet;  // of a 1 x 1 body at rest, on the floor or a platform
  // For BesideTheMover the pushing platform has to be the last one, since the body's side is
  // compared with the last solid.
  std::vector<Solid> solids;
  Outcome outcome;
};

// Moving platforms push what they meet out of their way, along their motion or out past an edge
// they only graze; with no room left the body is crushed. Fails at the first step the body ends
// inside a solid shape.
void SqueezeABody(const Squeeze& c) {
  Level level;
  level.Box("floor", {-20, -2}, {20, 0});
  // Same order as c.solids, so that one index finds both the description and the object.
  std::vector<GameObject*> solids;
  for (const Solid& solid : c.solids) {
    GameObject& o = level.Box("solid", solid.min, solid.max, solid.speed > 0.0f ? solid.layer : physics::kPlatforms);
    if (solid.speed > 0.0f) {
      auto& mover = o.AddComponent<PathMovement>();
      mover.Path = {{0, 0, 0}, solid.travel};
      mover.Speed = solid.speed;
      mover.Delays = {0.0f, 1000.0f};
    }
    solids.push_back(&o);
  }
  auto& body = level.Body(c.feet);
  level.Birth();
  for (int i = 0; i < 300 && body.Owner().IsActiveSelf(); ++i) {
    level.Run(1);
    // The step just run may have crushed the body, and a body put away has no place left to check.
    if (!body.Owner().IsActiveSelf()) break;
    for (std::size_t k = 0; k < solids.size(); ++k) {
      if (c.solids[k].layer != physics::kMovingPlatforms) continue;  // passed through
      const engine::Bounds shape = solids[k]->GetComponent<engine::BoxCollider>()->WorldBounds();
      ASSERT_LE(Overlap(BoxOf(body), shape), 1e-3f) << "step " << i << ", inside solid " << k;
    }
    // The floor is not among the solids, so being pressed down into it is checked separately.
    ASSERT_GE(Bottom(body), -1e-3f) << "step " << i << ", in the floor";
  }
  EXPECT_EQ(!body.Owner().IsActiveSelf(), c.outcome == Squeeze::Crushed);
  if (c.outcome == Squeeze::BesideTheMover) {
    EXPECT_NEAR(BoxOf(body).min.x, solids.back()->GetComponent<engine::BoxCollider>()->WorldBounds().max.x, 1e-3f);
  } else if (c.outcome == Squeeze::NotPushedAside) {
    EXPECT_NEAR(body.GetTransform().Position().x, c.feet.x, 1e-3f);
  }
}

TEST(ControllerMovingPlatforms, ASolidPlatformPushesWhatItMeetsAndCrushesWhatHasNoRoom) {
  // The walls leave 3.2 between them, and the lift is 3 wide: gaps of 0.1 on either side, too
  // narrow for a body 1 wide to be pushed out past the lift's edge.
  const Solid wallLeft{{-3, -2}, {-1.6f, 10}};
  const Solid wallRight{{1.6f, -2}, {3, 10}};
  const Solid shaftCeiling{{-3, 3}, {3, 4}};
  const Solid lift{{-1.5f, 0.75f}, {1.5f, 1.0f}, {0, 4, 0}, 1.5f};
  // At 0.6 the lift gains 0.012 a step instead of 0.03, so the crush must also be noticed when the
  // room shrinks by very little at a time.
  Solid slowLift = lift;
  slowLift.speed = 0.6f;
  using enum Squeeze::Outcome;
  // Two examples: the grazing platform reaches x -0.4 and the body starts at -0.5, so it is pushed
  // 0.1 aside. The two closing platforms start 2 apart and approach at 4 units/s together, so the
  // gap falls below the body's width after 0.25 s.
  const Squeeze cases[] = {
      {"lifted up a shaft into its ceiling", {0.3f, 1.0f}, {wallLeft, wallRight, shaftCeiling, lift}, Crushed},
      {"lifted slowly up a shaft into its ceiling",
       {0.3f, 1.0f},
       {wallLeft, wallRight, shaftCeiling, slowLift},
       Crushed},
      {"a platform coming down onto it on the floor", {0, 0}, {{{-1.5f, 2}, {1.5f, 2.25f}, {0, -1.5f, 0}, 1}}, Crushed},
      {"a platform coming down past it, grazing its side",
       {0, 0},
       {{{-3.5f, 2}, {-0.4f, 2.25f}, {0, -1.5f, 0}, 1}},
       BesideTheMover},
      {"a platform coming at it from the side", {0, 0}, {{{-4, 0.2f}, {-1, 0.8f}, {4, 0, 0}, 2}}, BesideTheMover},
      {"a platform coming at it from the side, a wall behind it",
       {1, 0},
       {{{1.5f, 0}, {3, 3}}, {{-4, 0.2f}, {-1, 0.8f}, {4, 0, 0}, 2}},
       Crushed},
      {"two platforms closing on it",
       {0, 0},
       {{{-4, 0.2f}, {-1, 0.8f}, {3, 0, 0}, 2}, {{1, 0.2f}, {4, 0.8f}, {-3, 0, 0}, 2}},
       Crushed},
      {"a one-way lift coming down through it",
       {0, 0},
       {{{-1.5f, 2}, {1.5f, 2.25f}, {0, -1.9f, 0}, 1, physics::kMovingOneWayPlatforms}},
       NotPushedAside},
  };
  for (const Squeeze& c : cases) {
    SCOPED_TRACE(c.name);
    SqueezeABody(c);
  }
}

TEST(ControllerMovingPlatforms, ARiderThatIsNotThePlayerFallsAgainOnceItWalksOff) {
  const RideCase base{"", {{0, 0, 0}, {4, 0, 0}}, PathMovement::PossibleMovementType::ConstantSpeed, false, {}, false};
  Ride ride(base);
  // Added after Ride has already called Birth; it gives the rider something to land on once it has
  // left the platform.
  ride.level.Box("floor", {-20, -4}, {20, -3});
  for (int i = 0; i < 20; ++i) ride.Frame();
  ASSERT_TRUE(ride.rider->State.OnAMovingPlatform);
  for (int i = 0; i < 100; ++i) {
    ride.rider->SetHorizontalForce(-3.0f);
    ride.Frame();
  }
  EXPECT_FALSE(ride.rider->State.OnAMovingPlatform);
  EXPECT_TRUE(ride.rider->State.IsGrounded());
  EXPECT_NEAR(Bottom(*ride.rider), -3.0f, kTol);
  EXPECT_EQ(ride.rider->Parameters().Gravity, -15.0f) << "riding never writes into the record";
}

TEST(ControllerMovingPlatforms, ARiderThatStepsOntoOtherGroundIsCarriedNoMore) {
  Level level;
  // The gap of 0.1 is much narrower than the body and the tops are level, so the rider changes
  // ground without falling. Being carried must end because of the new ground, not because it was
  // airborne.
  level.Box("ledge", {-20, 0}, {-1.6f, 1.0f});  // level with the platform, left of it
  GameObject& platform = level.Box("platform", {-1.5f, 0.75f}, {1.5f, 1.0f}, physics::kMovingPlatforms);
  auto& mover = platform.AddComponent<PathMovement>();
  mover.Path = {{0, 0, 0}, {6, 0, 0}};
  mover.Speed = 1.0f;
  auto& rider = level.Body({-1.0f, 1.0f});
  level.Birth();
  level.Run(5);
  ASSERT_TRUE(rider.State.OnAMovingPlatform);
  for (int i = 0; i < 60; ++i) {
    rider.SetHorizontalForce(-3.0f);
    level.Run(1);
  }
  // Brings the rider to rest first, so that the position below can be compared exactly.
  rider.SetHorizontalForce(0.0f);
  level.Run(1);
  ASSERT_EQ(rider.StandingOn(), level.world.FindByName("ledge"));
  EXPECT_FALSE(rider.State.OnAMovingPlatform);
  const Vec3 at = rider.GetTransform().Position();
  // The platform needs 6 s for its path and is still under way during these 2 s, so a rider still
  // attached would be seen to move.
  level.Run(100);
  EXPECT_EQ(rider.GetTransform().Position(), at) << "the platform going on far away carries it no more";
}

TEST(ControllerMovingPlatforms, ADestroyedPlatformCountsAsNone) {
  const RideCase base{"", {{0, 0, 0}, {4, 0, 0}}, PathMovement::PossibleMovementType::ConstantSpeed, false, {}, false};
  Ride ride(base);
  for (int i = 0; i < 10; ++i) ride.Frame();
  ASSERT_TRUE(ride.rider->State.OnAMovingPlatform);
  // From here on the Ride's platform and mover pointers must not be used; only the rider is read.
  ride.level.world.Destroy(*ride.platform);
  for (int i = 0; i < 10; ++i) ride.Frame();
  EXPECT_FALSE(ride.rider->State.OnAMovingPlatform);
  EXPECT_FALSE(ride.rider->State.IsGrounded());
  EXPECT_EQ(ride.rider->StandingOn(), nullptr);
}

}  // namespace
