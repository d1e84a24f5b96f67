// The cost of the walking enemies: a physics step of crowds of them, and whole frames of a
// level with all of its enemies (Level1 as the figures were first taken on it), with the player
// standing and with the player running through it.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Config.hpp"
#include "engine/InputScript.hpp"
#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/game/fixture_levels.hpp"

namespace {

// Where the benchmarks find what they play, the one place to change it: the game's built assets
// (its pictures as the game loads them, generated at build time), with the fixed Level1 and
// Level2 of tests/data/levels over its maps, and the recorded run through Level1.
const std::string kAssets = GAME_ASSETS_DIR;
const std::string kRecordedRun = std::string(GAME_SOURCE_DIR) + "/tests/data/gadgets/level1_clear.txt";
constexpr int kRecordedLevel = 1;

engine::Resources LevelResources() {
  engine::Resources resources{kAssets};
  resources.Mount("Maps", test::FixtureLevelsFolder());
  return resources;
}

constexpr int kLevelHeight = 20;  // as the shipped levels: deeper, a body counts as fallen out
constexpr int kSegment = 20;      // floor pieces of 19 tiles with a one-tile gap: every walker turns at ledges
constexpr int kWalkersPerSegment = 3;

// A level 20 tiles high and as long as the crowd needs: the floor in pieces along the bottom,
// three worms on each piece but the first, where the player stands, out of their way (a player
// they reach would lose the level, and its frames cost nothing). 300 walkers make it 2020 tiles
// long; any crowd has the same density, so that what one walker costs can be compared.
std::string CrowdMap(int walkers) {
  const int width = (1 + (walkers + kWalkersPerSegment - 1) / kWalkersPerSegment) * kSegment;
  std::string floor;
  std::string enemies;
  for (int x = 0; x < width; x += kSegment) {
    floor += "<object x=\"" + std::to_string(x * 32) + "\" y=\"" + std::to_string((kLevelHeight - 2) * 32) +
             "\" width=\"" + std::to_string((kSegment - 1) * 32) + "\" height=\"64\"/>";
  }
  for (int i = 0; i < walkers; ++i) {
    const int column = (1 + i / kWalkersPerSegment) * kSegment + 3 + 6 * (i % kWalkersPerSegment);
    enemies += "<object x=\"" + std::to_string(column * 32) + "\" y=\"" + std::to_string((kLevelHeight - 3) * 32) +
               "\"><properties><property name=\"kind\" value=\"worm\"/></properties></object>";
  }
  return "<map version=\"1.10\" orientation=\"orthogonal\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(kLevelHeight) + "\" tilewidth=\"32\" tileheight=\"32\">" + "<objectgroup name=\"physics\">" +
         floor + "</objectgroup><objectgroup name=\"trap\"/>" + "<objectgroup name=\"player\"><object x=\"32\" y=\"" +
         std::to_string((kLevelHeight - 3) * 32) + "\"/></objectgroup><objectgroup name=\"enemies\">" + enemies +
         "</objectgroup></map>";
}

// One fixed step of physics and the frame around it (the walkers' and stomp rays' frame work,
// the animators), with `walkers` worms walking and the player standing; "per_walker" (seconds)
// shows whether a walker costs the same in a crowd of any size.
void BM_Enemies_StepOfWalkers(benchmark::State& state) {
  engine::Resources resources{kAssets};
  resources.AddText("Level1", CrowdMap(static_cast<int>(state.range(0))));
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", 1);
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  world.LoadScene("Game");
  for (int i = 0; i < 200; ++i) world.Frame(engine::kFixedStep);  // built, past the intro, landed, walking
  for (auto _ : state) world.Frame(engine::kFixedStep);
  std::size_t walking = 0;
  for (const auto& o : world.Objects()) walking += o->CompareTag("Enemy") && o->IsActiveInHierarchy();
  state.counters["walkers"] = static_cast<double>(walking);
  state.counters["per_walker"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(walking),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Enemies_StepOfWalkers)->ArgName("walkers")->Arg(300)->Arg(600)->Arg(1200)->Arg(2400)->Unit(benchmark::kMicrosecond);

// Whole headless frames of Level1 (the fixed map of tests/data/levels), the player standing at the start while its enemies
// walk.
void BM_Enemies_Level1Frame(benchmark::State& state) {
  const engine::Resources resources = LevelResources();
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", kRecordedLevel);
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
  const engine::Resources resources = LevelResources();
  const std::string& replay = kRecordedRun;
  for (auto _ : state) {
    state.PauseTiming();
    engine::MemorySettingsStore settings;
    settings.SetInt("Level", kRecordedLevel);
    settings.SetInt("CurrentLevel", kRecordedLevel);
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
