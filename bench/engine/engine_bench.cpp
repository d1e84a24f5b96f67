// Frame cost of the engine's object model and routine scheduler.

#include <benchmark/benchmark.h>

#include "engine/World.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Trivial frame work, so the benchmark measures the hook dispatch around it.
struct Spinner final : engine::Component {
  float angle = 0.0f;
  void OnFrame() override { angle += GetWorld().GetTime().DeltaTime(); }
};

void BM_World_FrameOfActiveObjects(benchmark::State& state) {
  engine::World world;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& o = world.CreateObject("o");
    for (int c = 0; c < 3; ++c) o.AddComponent<Spinner>();
  }
  // Runs one frame untimed, so work done only on the first frame stays out of the measurement.
  world.Frame(kFrame);
  for (auto _ : state) world.Frame(kFrame);
  // An item is one component's frame: 1000 objects with 3 spinners each make 3000 items per
  // iteration.
  state.SetItemsProcessed(state.iterations() * count * 3);
}
BENCHMARK(BM_World_FrameOfActiveObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// At 1/60 s a frame, 1e9 seconds take 6e10 frames, so the wait does not end during a benchmark and
// only the cost of waiting is measured.
engine::Routine WaitLong() { co_await engine::WaitSeconds{1e9}; }
engine::Routine EveryFrame() {
  for (;;) co_await engine::NextFrame{};
}

struct Host final : engine::Component {};

// Takes a factory rather than a routine because each of the `count` routines needs a coroutine of
// its own. They are started before the timed loop, so an iteration is one frame with all of them
// pending.
void RoutineFrame(benchmark::State& state, engine::Routine (*make)()) {
  engine::World world;
  auto& host = world.CreateObject("host").AddComponent<Host>();
  world.Frame(0.0f);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) host.StartRoutine(make());
  for (auto _ : state) world.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_Routines_FrameWithWaitingRoutines(benchmark::State& state) { RoutineFrame(state, WaitLong); }
BENCHMARK(BM_Routines_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Unlike the waiting case, each routine here wakes in a frame and suspends again, so the
// difference between the two shows the price of resuming.
void BM_Routines_FrameResumingEveryRoutine(benchmark::State& state) { RoutineFrame(state, EveryFrame); }
BENCHMARK(BM_Routines_FrameResumingEveryRoutine)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
