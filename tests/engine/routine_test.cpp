/*
 * Tests coroutine routines and delayed calls hosted by a component, driven by hand with
 * World::Frame. Starting a routine runs it up to its first co_await and later frames resume it, so
 * the tests can count frames against scaled game time. The fixture runs one zero-length frame
 * first, so a test begins with the host in place and the clock still at zero.
 */
#include "engine/Routine.hpp"

#include <gtest/gtest.h>

#include "engine/World.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Routine;
using engine::World;

constexpr float kFrame = 1.0f / 60.0f;

struct Host final : Component {};

// Counts before it waits, so starting it and running one frame gives 2. The loop has no end of its
// own; the tests end it by deactivating or destroying the object.
Routine CountFrames(int& count) {
  for (;;) {
    ++count;
    co_await engine::NextFrame{};
  }
}

Routine WaitThenMark(double seconds, std::uint64_t& frameDone, const World& world) {
  co_await engine::WaitSeconds{seconds};
  frameDone = world.GetTime().FrameCount();
}

// Declaration order matters: object and host are references initialised from the members before
// them.
struct Fixture {
  World world;
  GameObject& object = world.CreateObject("host");
  Host& host = object.AddComponent<Host>();
  Fixture() { world.Frame(0.0f); }
};

TEST(Routine, WaitsCountGameTimeOverFixedFrames) {
  struct Case {
    double seconds;
    float frameTime;
    std::uint64_t frames;  // frames after the one it started in
  };
  // Five steps of 0.02f add up to slightly less than 0.1, and the wait must still end on the
  // fifth. A wait of 0 seconds still takes one frame.
  const Case cases[] = {
      {1.0, kFrame, 60}, {0.5, kFrame, 30}, {2.0, 1.0f / 30.0f, 60}, {0.1, 0.02f, 5}, {0.0, kFrame, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << "s at " << c.frameTime);
    Fixture f;
    std::uint64_t done = 0;
    const std::uint64_t startFrame = f.world.GetTime().FrameCount();
    f.host.StartRoutine(WaitThenMark(c.seconds, done, f.world));
    // Stops once the mark is set; the 5 spare frames let a late wait show its real frame while
    // bounding the loop.
    for (std::uint64_t i = 0; i < c.frames + 5 && done == 0; ++i) f.world.Frame(c.frameTime);
    EXPECT_EQ(done, startFrame + c.frames);
  }
}

TEST(Routine, TimeScaleZeroFreezesWaitsDelayedCallsAndPhysicsSteps) {
  struct Stepper final : Component {
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
  };
  Fixture f;
  auto& stepper = f.object.AddComponent<Stepper>();
  std::uint64_t done = 0;
  int calls = 0;
  f.host.StartRoutine(WaitThenMark(0.5, done, f.world));
  f.host.Invoke("later", 0.5, [&] { ++calls; });
  f.world.Frame(0.0f);  // starts the stepper
  f.world.GetTime().SetTimeScale(0.0f);
  for (int i = 0; i < 120; ++i) f.world.Frame(kFrame);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(stepper.steps, 0);
  EXPECT_EQ(f.world.GetTime().Now(), 0.0);

  f.world.GetTime().SetTimeScale(1.0f);
  for (int i = 0; i < 30; ++i) f.world.Frame(kFrame);
  EXPECT_NE(done, 0u);
  EXPECT_EQ(calls, 1);
  // Half a second may give 24 or 25 steps, since rounding can leave the last one for the next
  // frame.
  EXPECT_GE(stepper.steps, 24);
  EXPECT_LE(stepper.steps, 25);
}

TEST(Routine, DeactivationAndDestructionStopRoutinesAndDelayedCalls) {
  Fixture f;
  int count = 0;
  int calls = 0;
  f.host.StartRoutine(CountFrames(count));
  f.host.Invoke("later", 0.1, [&] { ++calls; });
  f.world.Frame(kFrame);
  EXPECT_EQ(count, 2);
  f.object.SetActive(false);
  EXPECT_FALSE(f.host.IsInvoking("later"));
  // 20 frames are about 0.33 s, well past the 0.1 s at which the call was due.
  for (int i = 0; i < 20; ++i) f.world.Frame(kFrame);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(calls, 0);

  // A routine on an inactive object does not start; after reactivation it does and
  // destruction ends it.
  EXPECT_EQ(f.host.StartRoutine(CountFrames(count)), 0u);
  f.object.SetActive(true);
  f.host.StartRoutine(CountFrames(count));
  f.world.Destroy(f.object);
  f.world.Frame(kFrame);
  EXPECT_EQ(f.world.GetRoutines().Count(), 0u);
}

TEST(Routine, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
  Fixture f;
  int count = 0;
  f.host.StartRoutine(CountFrames(count));
  f.host.SetEnabled(false);
  f.world.Frame(kFrame);
  EXPECT_EQ(count, 2);
}

TEST(Routine, ARoutineMayDeactivateItsOwnObject) {
  Fixture f;
  int after = 0;
  // State comes in as parameters because those live in the coroutine frame, while captures would
  // live in the lambda object.
  auto selfStop = [](GameObject& o, int& afterCount) -> Routine {
    co_await engine::NextFrame{};
    o.SetActive(false);
    ++afterCount;  // the frame lives until this resume returns
    co_await engine::NextFrame{};
    ++afterCount;
  };
  f.host.StartRoutine(selfStop(f.object, after));
  for (int i = 0; i < 5; ++i) f.world.Frame(kFrame);
  EXPECT_EQ(after, 1);
}

TEST(Routine, CancelInvokeStopsOnlyThatName) {
  Fixture f;
  int a = 0;
  int b = 0;
  f.host.Invoke("a", 0.1, [&] { ++a; });
  f.host.Invoke("b", 0.1, [&] { ++b; });
  f.host.CancelInvoke("a");
  for (int i = 0; i < 10; ++i) f.world.Frame(kFrame);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

}  // namespace
