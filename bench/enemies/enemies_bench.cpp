// The cost of the walking enemies: a physics step of a crowd of them, and whole frames of a
// level with all of its enemies (Level1 as the figures were first taken on it), with the player standing and with the player running
// through it.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Config.hpp"
#include "engine/InputScript.hpp"
#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/game/fixture_levels.hpp"

namespace {

constexpr int kLevelWidth = 2000;
constexpr int kLevelHeight = 30;
constexpr int kSegment = 20;  // floor pieces of 19 tiles with a one-tile gap: every walker turns at ledges
constexpr int kWalkers = 300;

// A 2000 x 30 level: the floor in pieces along the bottom, three worms on each piece, the player
// at the start.
std::string CrowdMap() {
  std::string floor;
  std::string enemies;
  for (int x = 0; x < kLevelWidth; x += kSegment) {
    floor += "<object x=\"" + std::to_string(x * 32) + "\" y=\"" + std::to_string((kLevelHeight - 2) * 32) +
             "\" width=\"" + std::to_string((kSegment - 1) * 32) + "\" height=\"64\"/>";
    for (int i = 0; i < kWalkers * kSegment / kLevelWidth; ++i) {
      enemies += "<object x=\"" + std::to_string((x + 3 + 6 * i) * 32) + "\" y=\"" +
                 std::to_string((kLevelHeight - 3) * 32) +
                 "\"><properties><property name=\"kind\" value=\"worm\"/></properties></object>";
    }
  }
  return "<map version=\"1.10\" orientation=\"orthogonal\" width=\"" + std::to_string(kLevelWidth) + "\" height=\"" +
         std::to_string(kLevelHeight) + "\" tilewidth=\"32\" tileheight=\"32\">" + "<objectgroup name=\"physics\">" +
         floor + "</objectgroup><objectgroup name=\"trap\"/>" + "<objectgroup name=\"player\"><object x=\"32\" y=\"" +
         std::to_string((kLevelHeight - 3) * 32) + "\"/></objectgroup><objectgroup name=\"enemies\">" + enemies +
         "</objectgroup></map>";
}

// One fixed step of physics and the frame around it (the walkers' and stomp rays' frame work,
// the animators), with 300 worms walking and the player standing.
void BM_Enemies_StepOf300Walkers(benchmark::State& state) {
  engine::Resources resources{""};
  resources.AddText("Level1", CrowdMap());
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", 1);
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  world.LoadScene("Game");
  for (int i = 0; i < 60; ++i) world.Frame(engine::kFixedStep);  // built, landed, walking
  for (auto _ : state) world.Frame(engine::kFixedStep);
  std::size_t enemies = 0;
  for (const auto& o : world.Objects()) enemies += o->CompareTag("Enemy") && o->IsActiveInHierarchy();
  state.counters["walkers"] = static_cast<double>(enemies);
}
BENCHMARK(BM_Enemies_StepOf300Walkers)->Unit(benchmark::kMicrosecond);

// Whole headless frames of Level1 (the fixed map of tests/data/levels), the player standing at the start while its enemies
// walk.
void BM_Enemies_Level1Frame(benchmark::State& state) {
  const engine::Resources resources = test::FixtureLevels();
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", 1);
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  world.LoadScene("Game");
  for (int i = 0; i < 180; ++i) world.Frame(1.0f / 60.0f);  // past the intro
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Enemies_Level1Frame)->Unit(benchmark::kMicrosecond);

// Whole headless frames of Level1 as a player plays it: the recorded run from the start up to the
// flag pole, through its blocks, pickups and enemies (a stomp, bumps, coins), from a fresh load
// each time. The time per iteration is that of the whole run; frames/s counts its frames.
void BM_Enemies_Level1Played(benchmark::State& state) {
  constexpr int kFramesToThePole = 2130;
  constexpr float kRecordedFrame = 0.016666f;
  const engine::Resources resources = test::FixtureLevels();
  const std::string replay = std::string(GAME_SOURCE_DIR) + "/tests/data/gadgets/level1_clear.txt";
  for (auto _ : state) {
    state.PauseTiming();
    engine::MemorySettingsStore settings;
    settings.SetInt("Level", 1);
    settings.SetInt("CurrentLevel", 1);
    engine::World world({&settings, &resources, 1});
    scenes::Install(world);
    auto loaded = engine::InputScript::Load(replay, world.GetInput());
    if (!loaded) {
      state.SkipWithError(loaded.Error().ToString().c_str());
      return;
    }
    engine::InputScript& script = *loaded;
    world.LoadScene("Game");
    state.ResumeTiming();
    for (int frame = 0; frame < kFramesToThePole; ++frame) {
      script.Apply(static_cast<std::uint64_t>(frame), world);
      world.Frame(kRecordedFrame);
    }
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFramesToThePole, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Enemies_Level1Played)->Unit(benchmark::kMillisecond);

}  // namespace
