#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/Log.hpp"
#include "tests/game/controller_fixture.hpp"

namespace {

using namespace controller_test;

constexpr float kTol = 1e-4f;

// The number of steps is compared as well as the resting place, so a landing one step early or
// late fails even if the body ends up on the ground.
TEST(ControllerFall, FallsUnderClampedGravityAndLandsExactlyOnTheGround) {
  struct Case {
    const char* name;
    float height;  // of the feet above the ground
    float gravity;
    float maxFallSpeed;
    int rays;
  };
  const Case cases[] = {
      {"default", 5.0f, -15.0f, 200.0f, 8},          {"clamped speed", 10.0f, -15.0f, 3.0f, 8},
      {"strong gravity", 3.0f, -80.0f, 200.0f, 8},   {"long drop", 30.0f, -15.0f, 200.0f, 8},
      {"a fan of one ray", 2.0f, -15.0f, 200.0f, 1}, {"two rays", 2.0f, -15.0f, 200.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    level.Box("ground", {-10, -1}, {10, 0});
    auto& body = level.Body({0.0f, c.height});
    body.DefaultParameters.Gravity = c.gravity;
    body.DefaultParameters.MaxVelocity = {200.0f, c.maxFallSpeed};
    body.NumberOfVerticalRays = c.rays;
    body.NumberOfHorizontalRays = c.rays;
    level.Birth();
    // The same integration by hand: gravity, the move, then the clamp of the speed.
    int expectedSteps = 0;
    // The step that takes y to 0 or below is still counted, as the loop over the real body counts
    // the step in which it lands.
    for (double y = c.height, v = 0.0; y > 0.0; ++expectedSteps) {
      v += c.gravity * kStep;
      y += v * kStep;
      // Clamping after the move lets a body travel faster than its reported speed. With a step of
      // 0.02 s, gravity -15 and a limit of 3, every step at the limit goes from -3 to -3.3, moves
      // 0.066 and is cut back to -3. Clamping before the move would give another step count.
      v = std::max(v, -static_cast<double>(c.maxFallSpeed));
    }
    int steps = 0;
    int landings = 0;
    // The cap ends the loop for a body that does not land; the step count below then reports it.
    while (!body.State.IsGrounded() && steps < 1000) {
      level.Run(1);
      ++steps;
      EXPECT_LE(std::abs(body.Speed().y), c.maxFallSpeed + kTol);
      if (body.State.JustGotGrounded) ++landings;
    }
    EXPECT_EQ(steps, expectedSteps);
    EXPECT_EQ(landings, 1);
    EXPECT_NEAR(Bottom(body), 0.0f, kTol);
    EXPECT_EQ(body.StandingOn(), level.world.FindByName("ground"));
    // At rest: no jitter, no sinking, no second landing.
    for (int i = 0; i < 50; ++i) {
      level.Run(1);
      ASSERT_TRUE(body.State.IsGrounded());
      ASSERT_FALSE(body.State.JustGotGrounded);
      ASSERT_NEAR(Bottom(body), 0.0f, kTol);
    }
    // Gravity still acts in each step at rest, so an exact 0 shows that the ground cancels it
    // fully instead of letting speed build up.
    EXPECT_EQ(body.Speed().y, 0.0f);
  }
}

TEST(ControllerWalls, StopsShortOfAWallByTwiceTheRayOffset) {
  struct Case {
    const char* name;
    float speed;
    bool secondController;  // CharacterController2D: RayOffset 0.05
    int rays;
  };
  const Case cases[] = {
      {"walking right", 5.0f, false, 8},
      {"running right, ray offset 0.05", 16.0f, true, 8},
      {"walking left", -5.0f, false, 8},
      {"one side ray, in the middle", 5.0f, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    level.Box("ground", {-10, -1}, {10, 0});
    // The wall is mirrored with the direction of travel: its near face is at x = 3 or x = -3.
    level.Box("wall", {c.speed > 0 ? 3.0f : -4.0f, 0}, {c.speed > 0 ? 4.0f : -3.0f, 3});
    // The cast gives both branches the common base type, so the same checks run on either
    // controller.
    RaycastController& body = c.secondController
                                  ? static_cast<RaycastController&>(level.Body<CharacterController2D>({0, 0}))
                                  : level.Body({0, 0});
    body.NumberOfHorizontalRays = c.rays;
    level.Birth();
    // The force is set anew before each step because a blocked step leaves a speed of about 0.
    // Unblocked, 100 steps of 0.02 s at 5 units a second would cover 10 units, and the wall is 2.5
    // away.
    for (int i = 0; i < 100; ++i) {
      body.SetHorizontalForce(c.speed);
      level.Run(1);
    }
    // With a ray offset of 0.05 the gap is 0.1, so the body's right side rests at x = 2.9 and not
    // at 3.
    const float gap = 2.0f * body.RayOffset;
    if (c.speed > 0) {
      EXPECT_NEAR(BoxOf(body).max.x, 3.0f - gap, kTol);
      EXPECT_TRUE(body.State.IsCollidingRight);
    } else {
      EXPECT_NEAR(BoxOf(body).min.x, -3.0f + gap, kTol);
      EXPECT_TRUE(body.State.IsCollidingLeft);
    }
    EXPECT_NEAR(body.Speed().x, 0.0f, 1e-3f);  // what it really moved: nothing
    EXPECT_NEAR(Bottom(body), 0.0f, kTol);
  }
}

// The wall's right face and the body's left side are both at x = -0.5, yet no collision is
// flagged. IsCollidingLeft therefore cannot tell whether a standing body has a wall at its left.
TEST(ControllerWalls, ABodyAtRestProbesToTheRightOnly) {
  Level level;
  level.Box("ground", {-10, -1}, {10, 0});
  level.Box("left wall", {-2, 0}, {-0.5f, 3});
  auto& body = level.Body({0, 0});
  level.Birth();
  level.Run(5);
  EXPECT_FALSE(body.State.IsCollidingLeft);
  EXPECT_FALSE(body.State.IsCollidingRight);
}

// A slope rising to the right from x = 2 at `angle` degrees, after flat ground.
TEST(ControllerSlopes, ClimbsUpToTheLimitAngleAndNotBeyond) {
  struct Case {
    const char* name;
    float angle;
    bool climbs;
  };
  // The cases of 45 and 45.01 degrees bracket the limit: excluding the limit itself, or allowing a
  // margin of more than 0.01 degrees, fails one of them.
  const Case cases[] = {
      {"gentle", 20.0f, true},
      {"30 degrees", 30.0f, true},
      {"exactly the limit", 45.0f, true},
      {"just past the limit", 45.01f, false},
      {"steep", 60.0f, false},
      {"nearly upright", 85.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    level.Box("ground", {-10, -1}, {2, 0});
    const float rise = std::tan(glm::radians(c.angle));
    // The top runs from (2, 0) to (8, 6 * rise), and the left side meets the ground box without a
    // gap. At 30 degrees the rise is 0.577 per unit, so the far end is 3.46 high.
    level.Polygon("slope", {{2, -1}, {8, -1}, {8, 6 * rise}, {2, 0}});
    auto& body = level.Body({0, 0});
    level.Birth();
    bool stoppedByAWall = false;
    for (int i = 0; i < 70; ++i) {
      body.SetHorizontalForce(3.0f);
      level.Run(1);
      // A hit in any step is remembered, since the flag may be clear again by the last one.
      stoppedByAWall = stoppedByAWall || body.State.IsCollidingRight;
      // Never below the surface under the box's corner, never floating while grounded.
      const engine::Bounds box = BoxOf(body);
      const float surface = box.max.x > 2.0f ? (box.max.x - 2.0f) * rise : 0.0f;
      if (c.climbs) {
        ASSERT_NEAR(box.min.y, surface, 1e-3f) << "step " << i;
      }
    }
    const engine::Bounds box = BoxOf(body);
    if (c.climbs) {
      EXPECT_FALSE(stoppedByAWall);
      EXPECT_GT(box.min.x, 2.5f);
      EXPECT_GT(box.min.y, 0.3f);
      EXPECT_EQ(body.StandingOn(), level.world.FindByName("slope"));
    } else {
      EXPECT_TRUE(stoppedByAWall);
      EXPECT_LE(box.max.x, 2.0f + kTol);
      EXPECT_NEAR(box.min.y, 0.0f, kTol);  // has not crept up
      // A slope too steep to climb acts as a wall, but its angle is still reported.
      EXPECT_NEAR(body.State.SlopeAngle, c.angle, 0.01f);
    }
  }
}

struct SlopeWalk {
  float angle;
  float speed;
  bool down;
};

// Walks along a straight slope from flat ground at x 2, up (rising to the right) or down; fails
// at the first step off the ground under the box.
void WalkTheSlope(const SlopeWalk& c) {
  Level level;
  level.Box("ground", {-10, -1}, {2, 0});
  const float rise = std::tan(glm::radians(c.angle)) * (c.down ? -1.0f : 1.0f);
  constexpr float kLength = 30.0f;
  // The base at y = -40 stays below the surface even at 45 degrees downhill, where the far end is
  // at y = -30; the polygon's outline would otherwise cross itself.
  level.Polygon("slope", {{2, -40}, {2 + kLength, -40}, {2 + kLength, kLength * rise}, {2, 0}});
  const auto surface = [&](float x) { return x > 2.0f ? (x - 2.0f) * rise : 0.0f; };
  auto& body = level.Body({0, 0});
  level.Birth();
  // Stopping at x = 28 keeps the body clear of the slope's end at x = 32. The cap on i ends the
  // walk of a body that is stuck.
  for (int i = 0; BoxOf(body).max.x < kLength - 2.0f; ++i) {
    ASSERT_LT(i, 1000);
    body.SetHorizontalForce(c.speed);
    level.Run(1);
    const engine::Bounds box = BoxOf(body);
    // The highest ground under the box: its back corner going down, its front corner going up.
    const float ground = std::max(surface(box.min.x), surface(box.max.x));
    ASSERT_TRUE(body.State.IsGrounded()) << "step " << i << ", " << box.min.y - ground << " above the ground";
    ASSERT_NEAR(box.min.y, ground, 2e-3f) << "step " << i;
  }
  EXPECT_EQ(body.StandingOn(), level.world.FindByName("slope"));
}

// Downhill, gravity alone cannot keep a body on the ground. At 25 units a second a step of 0.02 s
// covers up to 0.5 units and the ground drops as much at 45 degrees, while gravity of -15 adds
// only 0.006 in a step from rest. The controller has to bring the body down itself.
TEST(ControllerSlopes, StaysOnWalkableSlopesUpAndDownAtWalkAndRunSpeeds) {
  std::vector<SlopeWalk> cases;
  for (const bool down : {false, true}) {
    for (const float angle : {20.0f, 30.0f, 45.0f}) {
      for (const float speed : {3.0f, 10.0f, 16.0f, 25.0f}) cases.push_back({angle, speed, down});
    }
  }
  for (const float speed : {30.0f, 40.0f}) cases.push_back({45.0f, speed, false});  // climbing only
  // A fatal assertion returns from WalkTheSlope only, so the remaining walks still run after one
  // fails.
  for (const SlopeWalk& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.down ? "down " : "up ") << c.angle << " degrees at " << c.speed);
    WalkTheSlope(c);
  }
}

// A body running along a slope from flat ground at x 2 jumps once it is well on it; the jump
// clears the ground under the box by as much as on flat ground (the slope neither catches the jump
// nor springs it higher) and lands again.
TEST(ControllerSlopes, AJumpUpASlopeClearsTheGroundAsOnFlatGround) {
  constexpr float kJumpSpeed = 9.0f;
  struct Case {
    float angle;
    float speed;
  };
  const Case cases[] = {{0, 16}, {20, 16}, {30, 8}, {30, 16}, {40, 16}, {45, 16}, {45, 25}};
  float flatClearance = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " degrees at " << c.speed);
    Level level;
    level.Box("ground", {-10, -1}, {2, 0});
    const float rise = std::tan(glm::radians(c.angle));
    level.Polygon("slope", {{2, -1}, {200, -1}, {200, 198 * rise}, {2, 0}});
    const auto ground = [&](const engine::Bounds& box) { return std::max(0.0f, (box.max.x - 2.0f) * rise); };
    auto& body = level.Body({0, 0});
    level.Birth();
    while (BoxOf(body).min.x < 6.0f) {
      body.SetHorizontalForce(c.speed);
      level.Run(1);
    }
    ASSERT_TRUE(body.State.IsGrounded());
    body.SetForce({c.speed, kJumpSpeed});
    float clearance = 0.0f;
    int steps = 0;
    for (; steps < 150; ++steps) {
      if (steps > 0) body.SetHorizontalForce(c.speed);
      level.Run(1);
      clearance = std::max(clearance, Bottom(body) - ground(BoxOf(body)));
      ASSERT_LE(body.Speed().y, kJumpSpeed + c.speed * rise + kTol) << "step " << steps;
      if (body.State.IsGrounded()) break;
    }
    EXPECT_TRUE(body.State.IsGrounded()) << "landed";
    EXPECT_GT(steps, 50) << "clearance " << clearance;
    if (c.angle == 0) flatClearance = clearance;
    EXPECT_NEAR(clearance, flatClearance, 0.05f);
    EXPECT_NEAR(clearance, kJumpSpeed * kJumpSpeed / 30.0f, 0.1f);
  }
}

// A jump a tile before the top of a short ramp: the climb's speed it took along ends with the
// ramp, so past the top it rises about as high above the top as a jump from there would (up to
// the climb over half the box's width and one step more), whatever the angle. A wall 10 high at
// the top stops it.
TEST(ControllerSlopes, AJumpNearTheTopOfARampRisesNoHigherThanAJumpFromTheTop) {
  constexpr float kJumpSpeed = 9.0f;
  constexpr float kFlatRise = kJumpSpeed * kJumpSpeed / 30.0f;
  enum class Beyond { Plateau, Pit, Wall };
  struct Case {
    float angle;
    float speed;
    Beyond beyond;
  };
  std::vector<Case> cases;
  for (const Beyond beyond : {Beyond::Plateau, Beyond::Pit, Beyond::Wall}) {
    for (const float angle : {20.0f, 30.0f, 45.0f}) cases.push_back({angle, 16.0f, beyond});
    cases.push_back({45.0f, 8.0f, beyond});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " degrees at " << c.speed << ", then "
                                    << (c.beyond == Beyond::Plateau ? "a plateau"
                                        : c.beyond == Beyond::Pit   ? "a pit"
                                                                    : "a wall"));
    Level level;
    level.Box("ground", {-20, -1}, {2, 0});
    const float rise = std::tan(glm::radians(c.angle));
    const float top = 6.0f * rise;
    level.Polygon("ramp", {{2, -1}, {8, -1}, {8, top}, {2, 0}});
    if (c.beyond == Beyond::Plateau) level.Box("plateau", {8, -1}, {80, top});
    if (c.beyond == Beyond::Pit) level.Box("pit", {8, -21}, {80, -20});
    if (c.beyond == Beyond::Wall) level.Box("wall", {8, -1}, {9, top + 10.0f});
    auto& body = level.Body({-3, 0});
    level.Birth();
    bool jumped = false;
    float highest = -100.0f;
    for (int i = 0; i < 400; ++i) {
      if (!jumped && BoxOf(body).max.x > 7.0f) {
        ASSERT_TRUE(body.State.IsGrounded());
        body.SetForce({c.speed, kJumpSpeed});
        jumped = true;
      } else {
        body.SetHorizontalForce(c.speed);
      }
      level.Run(1);
      if (jumped) highest = std::max(highest, Bottom(body));
    }
    ASSERT_TRUE(jumped);
    EXPECT_LE(highest, top + kFlatRise + (0.5f + c.speed * kStep) * rise + 0.05f);
    EXPECT_GT(highest, top + 0.5f * kFlatRise) << "it jumped";
    if (c.beyond == Beyond::Wall) {
      EXPECT_LE(BoxOf(body).max.x, 8.0f + kTol) << "never over the wall";
    }
  }
}

// Up a hill and down its far side at walking and running speeds: grounded on the surface at every
// step (the climb's upward speed does not launch the body off the crest), unless it jumps there.
TEST(ControllerSlopes, KeepsToTheGroundOverACrestUnlessItJumps) {
  struct Case {
    float angle;
    float speed;
    bool jumpsAtTheTop;
  };
  std::vector<Case> cases;
  for (const float angle : {20.0f, 30.0f, 45.0f}) {
    for (const float speed : {3.0f, 8.0f, 16.0f, 25.0f}) cases.push_back({angle, speed, false});
  }
  cases.push_back({30.0f, 16.0f, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " degrees at " << c.speed << (c.jumpsAtTheTop ? ", jumping" : ""));
    Level level;
    const float rise = std::tan(glm::radians(c.angle));
    level.Box("before", {-20, -1}, {0, 0});
    level.Polygon("hill", {{0, -1}, {40, -1}, {40, 0}, {20, 20 * rise}, {0, 0}});
    level.Box("after", {40, -1}, {80, 0});
    const auto surface = [&](float x) { return x < 0.0f || x > 40.0f ? 0.0f : (20.0f - std::abs(x - 20.0f)) * rise; };
    auto& body = level.Body({-3, 0});
    level.Birth();
    bool jumped = false;
    int airborne = 0;
    for (int i = 0; BoxOf(body).min.x < 45.0f; ++i) {
      ASSERT_LT(i, 2000);
      const engine::Bounds before = BoxOf(body);
      if (c.jumpsAtTheTop && !jumped && before.max.x > 20.0f) {
        body.SetForce({c.speed, 9.0f});
        jumped = true;
      } else {
        body.SetHorizontalForce(c.speed);
      }
      level.Run(1);
      const engine::Bounds box = BoxOf(body);
      const bool onTheCrest = box.min.x < 20.0f && box.max.x > 20.0f;
      const float ground = onTheCrest ? 20.0f * rise : std::max(surface(box.min.x), surface(box.max.x));
      // The crest's point may lie between two rays below: the box sinks onto it by at most the
      // slope's drop over half the gap between the rays.
      const float tolerance = 2e-3f + (onTheCrest ? 0.5f / 7.0f * rise : 0.0f);
      ASSERT_GE(box.min.y, ground - tolerance) << "step " << i;
      if (!body.State.IsGrounded()) {
        ++airborne;
        continue;
      }
      ASSERT_NEAR(box.min.y, ground, tolerance) << "step " << i;
    }
    if (c.jumpsAtTheTop) {
      EXPECT_GT(airborne, 40);
    } else {
      EXPECT_EQ(airborne, 0);
    }
  }
}

// A face steeper than the limit is no ground: a body that keeps jumping at it from the floor, or
// that drops onto it, slides down it to its foot and never stands on it.
TEST(ControllerSlopes, AFaceSteeperThanTheLimitIsNoGroundAndTheBodySlidesDownIt) {
  for (const float angle : {50.0f, 60.0f, 75.0f}) {
    for (const bool dropped : {false, true}) {
      SCOPED_TRACE(testing::Message() << angle << " degrees, " << (dropped ? "dropped onto it" : "jumping at it"));
      Level level;
      level.Box("ground", {-10, -1}, {2, 0});
      const float rise = std::tan(glm::radians(angle));
      level.Polygon("face", {{2, -1}, {30, -1}, {30, 28 * rise}, {2, 0}});
      auto& body = level.Body(dropped ? Vec2(3.5f, 6.0f * rise) : Vec2(0.0f, 0.0f));
      level.Birth();
      float highestStand = -1.0f;
      for (int i = 0; i < 400; ++i) {
        if (!dropped) {
          body.SetHorizontalForce(5.0f);
          if (body.State.IsGrounded()) body.SetVerticalForce(9.0f);
        }
        level.Run(1);
        const engine::Bounds box = BoxOf(body);
        // The box's lower right corner stays out of the face.
        ASSERT_LE(box.max.x, 2.0f + box.min.y / rise + 2e-3f) << "step " << i;
        if (body.State.IsGrounded()) highestStand = std::max(highestStand, box.min.y);
      }
      EXPECT_NEAR(highestStand, 0.0f, kTol) << "stood only on the floor";
      if (dropped) {
        EXPECT_TRUE(body.State.IsGrounded());
        EXPECT_NEAR(BoxOf(body).max.x, 2.0f, 0.05f) << "at the foot of the face";
      }
    }
  }
}

TEST(ControllerSlopes, AJumpOffADownhillSlopeIsNotSnappedBack) {
  Level level;
  level.Polygon("slope", {{-10, -40}, {20, -40}, {20, -30}, {-10, 0}});
  auto& body = level.Body({-5, 5});
  level.Birth();
  level.Run(120);
  ASSERT_TRUE(body.State.IsGrounded());
  body.SetHorizontalForce(10.0f);
  level.Run(1);
  // The upward speed has to win over the hold that keeps a walking body on a downhill slope. Over
  // the six steps from here gravity takes about 1.8 from the 5, so the body is still rising at the
  // last check.
  body.SetForce({10.0f, 5.0f});
  level.Run(1);
  EXPECT_FALSE(body.State.IsGrounded());
  for (int i = 0; i < 5; ++i) {
    body.SetHorizontalForce(10.0f);
    level.Run(1);
    EXPECT_FALSE(body.State.IsGrounded()) << "step " << i;
  }
}

TEST(ControllerCeilings, AHeadBumpStopsTheRiseAndOnceTheWalk) {
  Level level;
  level.Box("ground", {-10, -1}, {10, 0});
  level.Box("ceiling", {-10, 3}, {10, 4});
  auto& body = level.Body({0, 0});
  level.Birth();
  level.Run(2);
  body.SetForce({4.0f, 12.0f});  // a jump: would rise well above 3
  int bumps = 0;
  // At 0.02 s a step, the rise of 2 units takes about 10 steps and the fall back about 26, so 40
  // leave little to spare for the landing check below.
  for (int i = 0; i < 40; ++i) {
    // SetForce has already given the first step both components; later only x is renewed, which
    // leaves the jump to gravity.
    if (i > 0) body.SetHorizontalForce(4.0f);
    const float xBefore = BoxOf(body).min.x;
    level.Run(1);
    ASSERT_LE(BoxOf(body).max.y, 3.0f + kTol) << "the head never enters the ceiling";
    if (body.State.IsCollidingAbove) {
      ++bumps;
      // Only the step that first touches the ceiling holds x still; the comparison is exact
      // because that step must not move sideways at all.
      if (!body.State.WasTouchingTheCeilingLastFrame) {
        EXPECT_EQ(BoxOf(body).min.x, xBefore);
      }
    }
  }
  // The rise ends at the ceiling: the step that reaches it, and at most one more at rest there.
  EXPECT_GE(bumps, 1);
  EXPECT_LE(bumps, 2);
  EXPECT_NEAR(Bottom(body), 0.0f, kTol);  // back down
}

TEST(ControllerWalls, PushedOutOfAThinPillarItFoundInsideItGainsNoSpeed) {
  Level level;
  level.Box("ground", {-10, -1}, {10, 0});
  // Thinner than the gap between two rays below: the falling body's box comes down around it.
  level.Box("pillar", {0.09f, 0}, {0.13f, 3});
  auto& body = level.Body({0, 5});
  level.Birth();
  for (int i = 0; i < 150; ++i) {
    level.Run(1);
    // The push moves the box's right side from 0.5 to 0.09. Taken for motion within one step of
    // 0.02 s, those 0.41 units would be a speed of about 20 to the left.
    ASSERT_EQ(body.Speed().x, 0.0f) << "step " << i;
  }
  EXPECT_TRUE(body.State.IsGrounded());
  EXPECT_NEAR(Bottom(body), 0.0f, kTol);
  EXPECT_NEAR(BoxOf(body).max.x, 0.09f, kTol) << "out of the pillar, beside it";
}

// A body put partly or wholly inside solid ground comes out on the nearest free side and stays
// out, rather than falling through.
TEST(ControllerOverlap, ABodyStartingInsideTheGroundIsPushedOutToTheNearestFreeSide) {
  struct Case {
    const char* name;
    Vec2 feet;  // of the 1 x 1 body
    Vec2 ends;  // where its feet end up
  };
  // The floor's top is at 0; a 4 x 4 block stands on it from x 10 to 14.
  const Case cases[] = {
      {"its feet sunk 0.3, its middle out", {0, -0.3f}, {0, 0}},
      {"its middle sunk", {0, -0.55f}, {0, 0}},
      {"sunk almost wholly", {0, -0.95f}, {0, 0}},
      {"wholly inside a block, near its top", {12, 2.5f}, {12, 4}},
      {"wholly inside a block, near its left side", {10.8f, 1.0f}, {9.5f, 0}},
      {"wholly inside a block, near its right side", {13.4f, 1.5f}, {14.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    level.Box("floor", {-20, -5}, {20, 0});
    const GameObject& block = level.Box("block", {10, 0}, {14, 4});
    auto& body = level.Body(c.feet);
    level.Birth();
    level.Run(100);
    const engine::Bounds box = BoxOf(body);
    EXPECT_LE(Overlap(box, level.world.FindByName("floor")->GetComponent<engine::BoxCollider>()->WorldBounds()), 1e-3f);
    EXPECT_LE(Overlap(box, block.GetComponent<engine::BoxCollider>()->WorldBounds()), 1e-3f);
    EXPECT_TRUE(body.State.IsGrounded());
    EXPECT_NEAR(box.Center().x, c.ends.x, 1e-3f);
    EXPECT_NEAR(box.min.y, c.ends.y, 1e-3f);
  }
}

// Whether a box of half size `half` moving in a straight line from `a` to `b` (centres) enters
// the inside of `block` deeper than `tolerance`.
bool SweepEnters(Vec2 a, Vec2 b, Vec2 half, const engine::Bounds& block, float tolerance) {
  // Growing the block by the moving box's half size reduces the box to a point, so the sweep
  // becomes a line against a rectangle. Shrinking it by the tolerance keeps a mere touch from
  // counting.
  const Vec2 lo = block.min - half + Vec2(tolerance);
  const Vec2 hi = block.max + half - Vec2(tolerance);
  // Both are shares of the move, 0 at a and 1 at b, so a crossing beyond either end does not
  // count.
  float enter = 0.0f;
  float leave = 1.0f;
  for (int axis = 0; axis < 2; ++axis) {
    const float d = b[axis] - a[axis];
    // Without movement along an axis the division below is impossible. The box then either misses
    // the block on that axis for the whole move, or the axis sets no limit.
    if (std::abs(d) < 1e-9f) {
      if (a[axis] <= lo[axis] || a[axis] >= hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - a[axis]) / d;
    float t1 = (hi[axis] - a[axis]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  // The line is inside only while it is inside on both axes. Moving from x = 8 to 12 past limits
  // of about 9 and 11, level with the block, gives 0.25 < 0.75: it enters.
  return enter < leave;
}

// Sends a floating body at `velocity` toward a 1 x 1 block 10 directions away; fails when a
// straight move of a step crosses the block, or a step ends inside it.
void FlyAtABlock(Vec2 direction, float speed) {
  Level level;
  const Vec2 center = direction * 10.0f;
  GameObject& block = level.Box("block", center - Vec2(0.5f), center + Vec2(0.5f));
  // Feet at -0.5 put the centre of the 1 x 1 body on the origin, so its path leads straight
  // through the block's centre.
  auto& body = level.Body({0, -0.5f});
  body.DefaultParameters.Gravity = 0.0f;
  level.Birth();
  body.SetForce(direction * speed);
  const engine::Bounds blockBox = block.GetComponent<engine::BoxCollider>()->WorldBounds();
  bool met = false;
  for (int i = 0; i < 30; ++i) {
    const Vec2 before = Vec2(body.GetTransform().Position());
    // Taken before the step, because the step may change the speed. Without gravity an unhindered
    // step moves by exactly this much, up to rounding.
    const Vec2 planned = body.Speed() * kStep;
    level.Run(1);
    const Vec2 after = Vec2(body.GetTransform().Position());
    ASSERT_LE(Overlap(BoxOf(body), blockBox), 1e-3f) << "step " << i;
    if (glm::length(after - before - planned) > 1e-3f) {
      met = true;
      continue;  // stopped or turned by the block: no straight line to test
    }
    ASSERT_FALSE(SweepEnters(before, after, Vec2(0.5f), blockBox, 1e-3f))
        << "step " << i << " from (" << before.x << ", " << before.y << ") to (" << after.x << ", " << after.y << ")";
  }
  // Without this, a body that missed the block altogether would pass.
  EXPECT_TRUE(met);
}

// At 200 units a second a step of 0.02 s moves 4 units, enough to go from 8 to 12 over a block
// that the body overlaps only between 9 and 11. The end positions alone would look fine, hence the
// swept test. Diagonal directions are not normalised, so they move at the full speed on each axis.
TEST(ControllerTunnelling, NoSpeedUpTo200UnitsASecondCarriesABodyThroughABlock) {
  const Vec2 directions[] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {1, 0}, {0, -1}, {1, -0.5f}, {0.5f, 1}};
  for (const Vec2 direction : directions) {
    for (const float speed : {50.0f, 100.0f, 200.0f}) {
      SCOPED_TRACE(testing::Message() << "(" << direction.x << ", " << direction.y << ") at " << speed);
      FlyAtABlock(direction, speed);
    }
  }
}

TEST(ControllerForces, ValuesThatAreNotNumbersAreIgnoredWithOneWarningPerBody) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  using Give = void (*)(RaycastController&, float);
  const std::pair<const char*, Give> operations[] = {
      {"AddForce",
       [](RaycastController& c, float v) {
         c.AddForce({v, 0.0f});
       }},
      {"AddHorizontalForce", [](RaycastController& c, float v) { c.AddHorizontalForce(v); }},
      {"AddVerticalForce", [](RaycastController& c, float v) { c.AddVerticalForce(v); }},
      {"SetForce",
       [](RaycastController& c, float v) {
         c.SetForce({0.0f, v});
       }},
      {"SetHorizontalForce", [](RaycastController& c, float v) { c.SetHorizontalForce(v); }},
      {"SetVerticalForce", [](RaycastController& c, float v) { c.SetVerticalForce(v); }},
      {"SlowFall", [](RaycastController& c, float v) { c.SlowFall(v); }},
  };
  for (const auto& [name, give] : operations) {
    SCOPED_TRACE(name);
    // Capturing starts before the level exists, so the count of two lines below covers set-up as
    // well.
    engine::LogCapture log;
    Level level;
    level.Box("ground", {-50, -1}, {50, 0});
    auto& body = level.Body({0, 0}, {1, 1}, "Walker");
    // A second body shows that the warning is limited per body and not once for all: six bad
    // values must give two lines.
    auto& other = level.Body({-20, 0}, {1, 1}, "Other");
    level.Birth();
    for (int i = 0; i < 10; ++i) {
      body.SetHorizontalForce(3.0f);
      level.Run(1);
    }
    for (const float bad : {nan, inf, -inf}) {
      const engine::Vec2 speed = body.Speed();
      give(body, bad);
      give(other, bad);
      EXPECT_EQ(body.Speed(), speed);
      // SlowFall stores a factor that acts only during a step, so a bad one would pass the speed
      // check above and show up here, in the position.
      level.Run(1);
    }
    for (int i = 0; i < 10; ++i) level.Run(1);
    const Vec3 at = body.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_GT(at.x, 0.5f) << "kept its walk";
    EXPECT_NEAR(Bottom(body), 0.0f, kTol);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The controller of Walker ignores a force"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The controller of Other ignores a force"));
  }
}

// The parts share one body and build on each other: it must still be falling for the frozen step
// and the slow fall, and be at rest before the upward force.
TEST(ControllerStep, FrozenStepSlowFallForcesAndGroundingFlags) {
  Level level;
  level.Box("ground", {-10, -1}, {10, 0});
  auto& body = level.Body({0, 4});
  level.Birth();
  level.Run(10);
  const engine::Vec3 where = body.GetTransform().Position();
  const engine::Vec2 speed = body.Speed();
  body.Step(0.0f);
  EXPECT_EQ(body.GetTransform().Position(), where);
  EXPECT_EQ(body.Speed(), speed);

  // Halving after gravity each step: the fall speed tends to g·dt·f / (1 - f).
  body.SlowFall(0.5f);
  level.Run(20);
  // With a step of 0.02 s the limit is -0.3: (-0.3 - 0.3) * 0.5 gives -0.3 again. Each step halves
  // the distance to it, so 20 steps are ample.
  EXPECT_NEAR(body.Speed().y, -15.0f * kStep * 0.5f / 0.5f, 1e-3f);
  // A factor of 0 turns the slowing off; used as a multiplier it would stop the fall.
  body.SlowFall(0.0f);
  level.Run(3);
  EXPECT_LT(body.Speed().y, -0.5f);

  level.Run(200);
  ASSERT_TRUE(body.State.IsGrounded());
  body.SetHorizontalForce(2.0f);
  body.AddVerticalForce(1.0f);
  body.AddVerticalForce(1.0f);
  // Setting replaces a component and adding accumulates, both at once and before any step runs.
  // The sum is exactly 2 because a resting body has a vertical speed of exactly 0.
  EXPECT_EQ(body.Speed(), engine::Vec2(2.0f, 2.0f));
  // An upward force on the ground leaves the ground in that same step, without a snap back.
  level.Run(1);
  EXPECT_FALSE(body.State.IsGrounded());
  EXPECT_TRUE(body.State.WasGroundedLastFrame);
  EXPECT_GT(Bottom(body), 0.0f);
}

TEST(ControllerSetUp, WarnsAboutAnOffsetBoxAndStillWorksWithoutRays) {
  engine::LogCapture log;
  Level level;
  level.Box("ground", {-10, -1}, {10, 0});
  auto& body = level.Body({0, 1}, {1, 1}, "Hero");
  body.Owner().GetComponent<engine::BoxCollider>()->SetOffset({0.25f, 0.0f});
  auto& blind = level.Body({3, 1}, {1, 1}, "blind below");
  blind.NumberOfVerticalRays = 0;
  auto& rayless = level.Body({6, 1}, {1, 1}, "rayless");
  rayless.NumberOfVerticalRays = rayless.NumberOfHorizontalRays = 0;
  GameObject& bare = level.world.CreateObject("bare");
  bare.AddComponent<WicketController>();  // no box collider: it does nothing
  level.Birth();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "The boxcollider for Hero should have an x offset set to zero. Right now this may cause "
                           "issues when you change direction close to a wall."));
  EXPECT_EQ(log.Lines().size(), 1u);
  level.Run(60);
  EXPECT_TRUE(body.State.IsGrounded());
  EXPECT_NEAR(Bottom(body), 0.0f, kTol);
  // No rays below: it never lands, though the side rays that start inside the floor still have
  // it pushed out. With no rays at all it falls through.
  EXPECT_FALSE(blind.State.IsGrounded());
  EXPECT_GT(Bottom(blind), -0.5f);
  EXPECT_FALSE(rayless.State.IsGrounded());
  EXPECT_LT(Bottom(rayless), -1.0f);
  EXPECT_EQ(bare.GetTransform().Position(), Vec3(0.0f));
}

}  // namespace
