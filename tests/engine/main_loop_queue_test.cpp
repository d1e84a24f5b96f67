#include "engine/MainLoopQueue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/World.hpp"

// Tests with "Thread" in their name run under the thread sanitizer too (./test.sh).

namespace {

using engine::Component;
using engine::World;

class StepAndFrameNotes final : public Component {
 public:
  explicit StepAndFrameNotes(std::vector<std::string>& notes) : _notes(notes) {}
  void OnPhysicsStep() override { _notes.push_back("step"); }
  void OnFrame() override { _notes.push_back("frame"); }

 private:
  std::vector<std::string>& _notes;
};

class Counter final : public Component {
 public:
  int hits = 0;
};

TEST(MainLoopQueue, WorkFromAThreadWaitsForTheFrameAndRunsBeforeItsStepsAndHooks) {
  World world;
  std::vector<std::string> notes;
  world.CreateObject("o").AddComponent<StepAndFrameNotes>(notes);
  world.Frame(0.02f);
  notes.clear();

  std::thread worker([&world, &notes] {
    world.GetMainLoop().Post([&world, &notes] {
      notes.push_back("work");
      // Work posted by work waits for the next frame, so a drain always ends.
      world.GetMainLoop().Post([&notes] { notes.push_back("later work"); });
    });
  });
  worker.join();
  EXPECT_TRUE(notes.empty());  // nothing runs between frames

  world.Frame(0.02f);
  EXPECT_EQ(notes, (std::vector<std::string>{"work", "step", "frame"}));
  notes.clear();
  world.Frame(0.02f);
  EXPECT_EQ(notes, (std::vector<std::string>{"later work", "step", "frame"}));
}

TEST(MainLoopQueue, WorkerThreadsPostingWhileFramesRunAllReachTheMainThreadInOrder) {
  World world;
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::vector<int>> received(kThreads);  // touched on the main thread only
  int offMainThread = 0;
  std::atomic<int> finished = 0;

  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        world.GetMainLoop().Post([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMainThread;
          received[t].push_back(i);
        });
      }
      ++finished;
    });
  }
  while (finished < kThreads) world.Frame(1.0f / 60.0f);
  for (std::thread& w : workers) w.join();
  world.Frame(1.0f / 60.0f);  // takes in whatever came after the last frame

  EXPECT_EQ(offMainThread, 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(received[t].size(), std::size_t{kEach}) << "thread " << t;
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(received[t][i], i) << "thread " << t;
  }
}

TEST(MainLoopQueue, AGuardedCallbackDoesNothingOnceItsComponentIsGone) {
  World world;
  world.RegisterScene("Next", [](World& w) { w.CreateObject("other").AddComponent<Counter>(); });
  struct Case {
    const char* name;
    void (*removeTarget)(World&, Counter&);
  };
  const Case cases[] = {
      {"object destroyed", [](World& w, Counter& c) { w.Destroy(c.Owner()); }},
      {"component removed", [](World& w, Counter& c) { w.DestroyComponent(c); }},
      {"scene changed", [](World& w, Counter&) { w.LoadScene("Next"); }},
  };
  for (const Case& c : cases) {
    Counter& target = world.CreateObject("target").AddComponent<Counter>();
    int calls = 0;
    const std::function<void()> callback = world.Guarded(engine::Ref<Counter>(&target), [&calls](Counter& counter) {
      ++counter.hits;
      ++calls;
    });
    world.Frame(0.02f);
    callback();
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_EQ(target.hits, 1) << c.name;

    c.removeTarget(world, target);
    world.Frame(0.02f);
    // Its slot goes to a new object of the same kind, which the callback must not take for it.
    world.CreateObject("newcomer").AddComponent<Counter>();
    callback();
    world.GetMainLoop().Post(callback);  // the same when it comes through the main loop
    world.Frame(0.02f);
    EXPECT_EQ(calls, 1) << c.name;
  }
}

}  // namespace
