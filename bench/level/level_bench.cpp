// Building a level from its map (the map builder and the object pass together), tearing it
// down, and what its idle objects cost a frame.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/TileData.hpp"
#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"

// Every allocation of this program is counted, so a benchmark can tell what building a level
// leaves allocated and how high the heap got on the way.
namespace {
std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};

void* Allocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  const std::int64_t live = liveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
  for (std::int64_t peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);) {
  }
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  liveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

constexpr const char* kTileset =
    "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"64\" columns=\"8\">"
    "<image source=\"Tileset_1.png\" width=\"256\" height=\"256\"/></tileset>";

std::string MapHeader(int width, int height) {
  return "<map version=\"1.10\" orientation=\"orthogonal\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" tilewidth=\"32\" tileheight=\"32\">" + kTileset;
}

// A 400 x 20 map with `objects` objects spread over coins, blocks and enemies.
std::string MapWithObjects(int objects) {
  std::string coins, blocks, enemies;
  for (int i = 0; i < objects; ++i) {
    const std::string at = "x=\"" + std::to_string(32 * (i % 400)) + "\" y=\"" + std::to_string(32 * (i % 17)) + "\"";
    switch (i % 3) {
      case 0:
        coins += "<object " + at + "/>";
        break;
      case 1:
        blocks += "<object " + at +
                  "><properties><property name=\"1\" value=\"1\"/><property name=\"2\" "
                  "value=\"coin\"/></properties></object>";
        break;
      default:
        enemies += "<object " + at + "><properties><property name=\"k\" value=\"snail\"/></properties></object>";
    }
  }
  return MapHeader(400, 20) +
         "<objectgroup name=\"player\"><object x=\"64\" y=\"64\"/></objectgroup>"
         "<objectgroup name=\"coins\">" +
         coins +
         "</objectgroup>"
         "<objectgroup name=\"destroyable_blocks\">" +
         blocks +
         "</objectgroup>"
         "<objectgroup name=\"enemies\">" +
         enemies + "</objectgroup></map>";
}

// A `side` x `side` map whose one tile layer has a tile in every cell: eight tiles over and
// over, one row in sixteen flipped. At 4096 x 4096 the file is about 220 KB.
std::string MapFullOfTiles(int side) {
  std::vector<std::uint32_t> gids(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  for (std::size_t i = 0; i < gids.size(); ++i) {
    const std::size_t column = i % static_cast<std::size_t>(side), row = i / static_cast<std::size_t>(side);
    gids[i] = static_cast<std::uint32_t>(1 + column % 8) | (row % 16 == 0 ? 0x80000000u : 0u);
  }
  return MapHeader(side, side) + "<layer name=\"Tiles\" width=\"" + std::to_string(side) + "\" height=\"" +
         std::to_string(side) + "\"><data encoding=\"base64\" compression=\"zlib\">" + bench::ZlibBase64(gids, 9) +
         "</data></layer><objectgroup name=\"player\"><object x=\"64\" y=\"64\"/></objectgroup></map>";
}

// Builds the level of `map` once per iteration. Reports the bytes the built level keeps per
// map cell and the highest the heap rose above the empty world while building.
void BuildLevel(benchmark::State& state, const std::string& map, std::int64_t cells) {
  engine::Resources resources{""};
  resources.AddText("Level1", map);
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", 1);
  std::unique_ptr<engine::World> world;
  std::int64_t kept = 0, rise = 0;
  for (auto _ : state) {
    state.PauseTiming();  // tearing the last world down is not part of building this one
    world.reset();
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    const std::int64_t before = liveBytes;
    peakBytes = before;
    state.ResumeTiming();
    world->LoadScene("Game");    // creation: the map is parsed and its tiles built
    world->Frame(1.0f / 60.0f);  // the builder reports; the object pass spawns everything
    benchmark::DoNotOptimize(world->Objects().size());
    kept = liveBytes - before;
    rise = peakBytes - before;
  }
  state.counters["bytes_per_cell"] = static_cast<double>(kept) / static_cast<double>(cells);
  state.counters["peak_MB"] = static_cast<double>(rise) / (1 << 20);
  state.counters["file_KB"] = static_cast<double>(map.size()) / 1024;
}

void BM_Level_BuildFromMap(benchmark::State& state) {
  BuildLevel(state, MapWithObjects(static_cast<int>(state.range(0))), 400 * 20);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Level_BuildFromMap)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Level_BuildLargeTileLayer(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  BuildLevel(state, MapFullOfTiles(side), static_cast<std::int64_t>(side) * side);
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_Level_BuildLargeTileLayer)->Arg(4096)->Unit(benchmark::kMillisecond);

// --- levels of many idle objects ---------------------------------------------------------

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kIdleRows = 20;

// A level of `count` objects that do nothing until the player comes: coins, and one brick in
// four, one to a tile over 20 rows of a map as long as they need, above one floor. Written
// compact, so that 300,000 of them fit a map file.
std::string MapOfIdleObjects(int count) {
  const int width = std::max(100, count / kIdleRows + 1);
  std::string coins, blocks;
  for (int i = 0; i < count; ++i) {
    const std::string at =
        "x=\"" + std::to_string(32 * (i / kIdleRows)) + "\" y=\"" + std::to_string(32 * (3 + i % kIdleRows)) + "\"";
    if (i % 4 == 3) {
      blocks += "<object " + at + "><properties><property name=\"1\" value=\"0\"/></properties></object>";
    } else {
      coins += "<object " + at + "/>";
    }
  }
  return MapHeader(width, 30) + "<objectgroup name=\"physics\"><object x=\"0\" y=\"896\" width=\"" +
         std::to_string(32 * width) + "\" height=\"64\"/></objectgroup>" +
         "<objectgroup name=\"player\"><object x=\"64\" y=\"832\"/></objectgroup><objectgroup name=\"coins\">" + coins +
         "</objectgroup><objectgroup name=\"destroyable_blocks\">" + blocks + "</objectgroup></map>";
}

// The "Game" scene of a map, built: loaded, and its first frame run (the object pass).
class LevelOf final {
 public:
  explicit LevelOf(const std::string& map) : _resources("") {
    _resources.AddText("Level1", map);
    _settings.SetInt("CurrentLevel", 1);
  }
  std::unique_ptr<engine::World> Build() const {
    auto world = std::make_unique<engine::World>(engine::WorldConfig{&_settings, &_resources, 1});
    scenes::Install(*world);
    world->LoadScene("Game");
    world->Frame(kFrame);
    return world;
  }

 private:
  engine::Resources _resources;
  mutable engine::MemorySettingsStore _settings;  // the game writes to it as it plays
};

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Builds the level of `count` idle objects, then times `leave` on it (tearing the world down or
// changing scene). Reports the time per object of both, the ratio of leaving to building, the
// highest the heap rose per object while building and what the built level keeps per object.
template <class Leave>
void LeaveLevel(benchmark::State& state, Leave leave) {
  const int count = static_cast<int>(state.range(0));
  LevelOf level(MapOfIdleObjects(count));
  Clock::duration built{}, left{};
  std::int64_t rise = 0, kept = 0;
  for (auto _ : state) {
    const std::int64_t before = liveBytes;
    peakBytes = before;
    const auto start = Clock::now();
    std::unique_ptr<engine::World> world = level.Build();
    const auto ready = Clock::now();
    rise = peakBytes - before;
    kept = liveBytes - before;
    leave(world);
    const auto end = Clock::now();
    world.reset();
    built += ready - start;
    left += end - ready;
    state.SetIterationTime(Seconds(end - ready));
  }
  const double objects = static_cast<double>(state.iterations()) * count;
  state.counters["build_us/object"] = 1e6 * Seconds(built) / objects;
  state.counters["leave_us/object"] = 1e6 * Seconds(left) / objects;
  state.counters["x_build"] = Seconds(left) / Seconds(built);
  state.counters["peak_B/object"] = static_cast<double>(rise) / count;
  state.counters["kept_B/object"] = static_cast<double>(kept) / count;
}

void LeaveSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("objects")->Arg(5000)->Arg(20000)->Arg(80000)->Arg(300000);
  b->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
}

// Tearing the world down as the program ends.
void BM_Level_TearDown(benchmark::State& state) {
  LeaveLevel(state, [](std::unique_ptr<engine::World>& world) { world.reset(); });
}
BENCHMARK(BM_Level_TearDown)->Apply(LeaveSizes);

// Leaving the level for the home screen: the frame whose end destroys the level and builds "Home".
void BM_Level_SceneChange(benchmark::State& state) {
  LeaveLevel(state, [](std::unique_ptr<engine::World>& world) {
    world->LoadScene("Home");
    world->Frame(kFrame);
  });
}
BENCHMARK(BM_Level_SceneChange)->Apply(LeaveSizes);

// One frame of a level whose `count` objects wait, far from the player, past the intro.
void BM_Level_IdleFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  LevelOf level(MapOfIdleObjects(count));
  std::unique_ptr<engine::World> world = level.Build();
  for (int i = 0; i < 180; ++i) world->Frame(kFrame);
  for (auto _ : state) world->Frame(kFrame);
  state.counters["ns/object"] = benchmark::Counter(static_cast<double>(state.iterations()) * std::max(count, 1),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Level_IdleFrame)
    ->ArgName("objects")
    ->Arg(0)
    ->Arg(300)
    ->Arg(2400)
    ->Arg(19200)
    ->Unit(benchmark::kMicrosecond);

// What the parts of a level's objects keep on the heap each: 10,000 objects alone, then each
// with one component that does nothing, then each with a box collider at rest, in a world of
// nothing else, once their creation hooks have run.
class Inert final : public engine::Component {};

void BM_World_BytesPerObject(benchmark::State& state) {
  constexpr int kObjects = 10000;
  std::int64_t kept = 0;
  for (auto _ : state) {
    auto world = std::make_unique<engine::World>();
    const std::int64_t before = liveBytes;
    for (int i = 0; i < kObjects; ++i) {
      engine::GameObject& object = world->CreateObject("o");
      object.GetTransform().SetPosition(engine::Vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f));
      if (state.range(0) == 1) object.AddComponent<Inert>();
      if (state.range(0) == 2) object.AddComponent<engine::BoxCollider>();
    }
    world->Frame(kFrame);
    kept = liveBytes - before;
  }
  state.counters["B/object"] = static_cast<double>(kept) / kObjects;
}
BENCHMARK(BM_World_BytesPerObject)->ArgName("with")->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

// --- piles: overlapping level geometry, and bodies a map piles on one tile -------------

// The floor the player stands on, 100 tiles long, with `layers` of objects beside it.
std::string MapBesideAFloor(const std::string& boxes, const std::string& layers) {
  return MapHeader(100, 20) + "<objectgroup name=\"physics\"><object x=\"0\" y=\"576\" width=\"3200\" height=\"64\"/>" +
         boxes + "</objectgroup><objectgroup name=\"player\"><object x=\"64\" y=\"544\"/></objectgroup>" + layers +
         "</map>";
}

// A level whose "physics" layer piles `count` boxes on one spot beside the floor.
std::string MapOfPiledBoxes(int count) {
  std::string boxes;
  for (int i = 0; i < count; ++i)
    boxes += "<object x=\"1600\" y=\"" + std::to_string(320 + i % 8) + "\" width=\"64\" height=\"64\"/>";
  return MapBesideAFloor(boxes, "");
}

// A level whose "enemies" layer piles `count` frogs on one tile of the floor, in sight of the
// player: the level builds a few of them.
std::string MapOfPiledFrogs(int count) {
  std::string frogs;
  for (int i = 0; i < count; ++i) {
    frogs += "<object x=\"" + std::to_string(320 + i % 8) +
             "\" y=\"544\"><properties><property name=\"kind\" value=\"frog\"/></properties></object>";
  }
  return MapBesideAFloor("", "<objectgroup name=\"enemies\">" + frogs + "</objectgroup>");
}

struct Cost {
  double seconds = 0.0;
  std::int64_t peak = 0;
};

// Building the level and playing its first 62 frames: time, and the highest the heap rose.
Cost PlayPile(const LevelOf& level) {
  const std::int64_t before = liveBytes;
  peakBytes = before;
  const auto start = Clock::now();
  std::unique_ptr<engine::World> world = level.Build();
  for (int i = 1; i < 62; ++i) world->Frame(kFrame);
  const Cost cost{Seconds(Clock::now() - start), peakBytes - before};
  benchmark::DoNotOptimize(world->GetPhysics().ContactCount());
  return cost;
}

// A pile of `count` (the benchmark's argument) against one of 1,000: the ratios of time and
// memory show whether the cost grows with the count (16 times the pile should cost at most 20
// times).
void ComparePiles(benchmark::State& state, std::string (*mapOf)(int)) {
  const int count = static_cast<int>(state.range(0));
  const LevelOf level(mapOf(count));
  const LevelOf reference(mapOf(1000));
  Cost total, base;
  for (auto _ : state) {
    const Cost cost = PlayPile(level);
    const Cost thousand = PlayPile(reference);
    total.seconds += cost.seconds;
    total.peak = std::max(total.peak, cost.peak);
    base.seconds += thousand.seconds;
    base.peak = std::max(base.peak, thousand.peak);
    state.SetIterationTime(cost.seconds);
  }
  state.counters["x_time_vs_1k"] = total.seconds / base.seconds;
  state.counters["x_memory_vs_1k"] = static_cast<double>(total.peak) / static_cast<double>(base.peak);
  state.counters["peak_MB"] = static_cast<double>(total.peak) / (1 << 20);
}

void BM_Level_PiledBoxes(benchmark::State& state) { ComparePiles(state, MapOfPiledBoxes); }
BENCHMARK(BM_Level_PiledBoxes)
    ->ArgName("boxes")
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Level_PiledFrogs(benchmark::State& state) { ComparePiles(state, MapOfPiledFrogs); }
BENCHMARK(BM_Level_PiledFrogs)
    ->ArgName("frogs")
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
