// Building a level from its map: the map builder and the object pass together.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"

namespace {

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
  return "<map version=\"1.10\" orientation=\"orthogonal\" width=\"400\" height=\"20\" tilewidth=\"32\" "
         "tileheight=\"32\">"
         "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"64\" columns=\"8\">"
         "<image source=\"Tileset_1.png\" width=\"256\" height=\"256\"/></tileset>"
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

void BM_Level_BuildFromMap(benchmark::State& state) {
  engine::Resources resources{""};
  resources.AddText("Level1", MapWithObjects(static_cast<int>(state.range(0))));
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", 1);
  std::unique_ptr<engine::World> world;
  for (auto _ : state) {
    state.PauseTiming();  // tearing the last world down is not part of building this one
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    state.ResumeTiming();
    world->LoadScene("Game");    // creation: the map is parsed and its tiles built
    world->Frame(1.0f / 60.0f);  // the builder reports; the object pass spawns everything
    benchmark::DoNotOptimize(world->Objects().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Level_BuildFromMap)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
