/*
 * Drives a platform through fixed physics steps and checks which path point it heads for, where it
 * stands and how fast it moves. Settings are written between building a Platform and calling
 * Start(), whose zero-length frame puts it on its first point; each Step() then advances one fixed
 * step. Path points are offsets from the object's starting position.
 */
#include "game/physics/PathMovement.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Config.hpp"
#include "engine/World.hpp"

namespace {

using engine::Vec3;
using Type = PathMovement::PossibleMovementType;
using Direction = PathMovement::MovementDirection;

struct Platform {
  engine::World world;
  // Members are initialized in declaration order, so the world has to stay above the object and
  // the object above the path.
  engine::GameObject& object = world.CreateObject("platform");
  PathMovement& path = object.AddComponent<PathMovement>();

  explicit Platform(std::vector<Vec3> points, Vec3 start = Vec3(0.0f)) {
    object.GetTransform().SetPosition(start);
    path.Path = std::move(points);
  }
  void Start() { world.Frame(0.0f); }
  void Step() { world.Frame(engine::kFixedStep); }
  Vec3 Position() const { return object.GetTransform().Position(); }
};

TEST(PathMovement, TargetsFollowTheListForwardBackOrRound) {
  struct Case {
    const char* name;
    std::size_t points;
    bool loop;
    Direction direction;
    std::vector<int> targets;
  };
  // The targets are the index after Start() and after each step. Without a loop the order reverses
  // at an end (2, 3, 2); with one it wraps, descending from 0 to 3.
  const Case cases[] = {
      {"back and forth over four", 4, false, Direction::Ascending, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
      {"looping backwards over four", 4, true, Direction::Descending, {0, 3, 2, 1, 0, 3, 2}},
      {"looping forwards over three", 3, true, Direction::Ascending, {0, 1, 2, 0, 1, 2}},
      {"back and forth over two", 2, false, Direction::Ascending, {0, 1, 0, 1, 0}},
      {"a single point", 1, false, Direction::Ascending, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vec3> points;
    for (std::size_t i = 0; i < c.points; ++i) points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    Platform p(points);
    p.path.LoopPath = c.loop;
    p.path.InitialMovementDirection = c.direction;
    p.path.Speed = 1000.0f;  // every point is reached in one step
    p.Start();
    std::vector<int> seen{p.path.CurrentIndex()};
    while (seen.size() < c.targets.size()) {
      p.Step();
      seen.push_back(p.path.CurrentIndex());
    }
    EXPECT_EQ(seen, c.targets);
  }
}

TEST(PathMovement, StartsAtTheFirstPointAndSinglePointsOrEmptyPathsStayPut) {
  Platform p({{2, 1, 0}, {5, 1, 0}}, {10, 10, 0});
  p.Start();
  // The start (10, 10) plus the first point (2, 1).
  EXPECT_EQ(p.Position(), Vec3(12, 11, 0));

  Platform single({{1, 0, 0}}, {3, 0, 0});
  Platform empty({}, {3, 0, 0});
  single.Start();
  empty.Start();
  for (int i = 0; i < 10; ++i) {
    single.Step();
    empty.Step();
  }
  EXPECT_EQ(single.Position(), Vec3(4, 0, 0));
  EXPECT_EQ(single.path.CurrentSpeed(), Vec3(0.0f));
  EXPECT_EQ(empty.Position(), Vec3(3, 0, 0));
  EXPECT_EQ(empty.path.CurrentSpeed(), Vec3(0.0f));
}

TEST(PathMovement, ConstantSpeedLandsOnPointsAndDelaysPause) {
  Platform p({{0, 0, 0}, {1, 0, 0}});
  p.path.LoopPath = false;
  p.path.Speed = 2.0f;  // 0.04 per step
  p.path.Delays = {1.0f, 0.5f};
  p.Start();
  // Point 0 is reached at once: a pause of 1 s (50 steps), standing still.
  for (int i = 0; i < 50; ++i) {
    p.Step();
    ASSERT_EQ(p.path.CurrentSpeed(), Vec3(0.0f)) << "step " << i;
  }
  int movingSteps = 0;
  // The index already names point 1 once the first pause is over. The cap of 100 ends the loop if
  // the platform never arrives.
  while (p.path.CurrentIndex() == 1 && movingSteps < 100) {
    p.Step();
    ++movingSteps;
    // The step that arrives also switches the index, so it is left out of the speed check.
    if (p.path.CurrentIndex() == 1) {
      EXPECT_NEAR(p.path.CurrentSpeed().x, 2.0f, 1e-3f);
    }
  }
  // 1 unit at 0.04 per step: within 0.1 of point 1 after 23 steps, which counts as reached.
  EXPECT_EQ(movingSteps, 23);
  EXPECT_NEAR(p.Position().x, 0.92f, 1e-4f);
  // Then 0.5 s there.
  int paused = 0;
  // The pause is 25 steps long. The 16 steps left after it move back by 0.64 to about x 0.28, too
  // far from point 0 to add that point's pause to the count.
  for (int i = 0; i < 40; ++i) {
    p.Step();
    if (p.path.CurrentSpeed() == Vec3(0.0f)) ++paused;
  }
  EXPECT_EQ(paused, 24);  // the arrival step itself still moved
}

TEST(PathMovement, EaseOutCoversAFixedShareOfTheRestEachStep) {
  Platform p({{0, 0, 0}, {10, 0, 0}});
  p.path.MovementType = Type::EaseOut;
  p.path.Speed = 2.0f;
  p.Start();
  p.Step();  // point 0 reached at once
  float rest = 10.0f;
  for (int i = 0; i < 20; ++i) {
    p.Step();
    // Speed 2 times a step of 0.02 s covers 0.04 of the rest, leaving 0.96 of it: 10, 9.6, 9.216
    // and so on.
    rest *= 0.96f;
    ASSERT_NEAR(10.0f - p.Position().x, rest, 1e-3f) << "step " << i;
  }
}

TEST(PathMovement, FlipFacesTheWayItGoesAndChangeDirectionTurnsIt) {
  Platform p({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  p.path.LoopPath = false;
  p.path.SetFlip(true);
  p.Start();
  p.Step();  // standing on point 0: counts as not moving left
  // An x scale of -1 goes with moving right or standing, 1 with moving left.
  EXPECT_EQ(p.object.GetTransform().LocalScale(), Vec3(-1, 1, 1));
  p.Step();
  EXPECT_GT(p.path.CurrentSpeed().x, 0.0f);
  EXPECT_EQ(p.object.GetTransform().LocalScale(), Vec3(-1, 1, 1));
  EXPECT_EQ(p.path.CurrentIndex(), 1);
  // Called between two points, it swaps the target from 1 back to 0 without waiting for a step;
  // the step after it shows the new speed and scale.
  p.path.ChangeDirection();
  EXPECT_EQ(p.path.CurrentIndex(), 0);
  p.Step();
  EXPECT_LT(p.path.CurrentSpeed().x, 0.0f);
  EXPECT_EQ(p.object.GetTransform().LocalScale(), Vec3(1, 1, 1));
}

}  // namespace
