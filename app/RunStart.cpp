#include "app/RunStart.hpp"

#include <cstdio>
#include <string>

#include "engine/TextFields.hpp"
#include "engine/World.hpp"
#include "game/level/LevelLoad.hpp"
#include "game/scenes/GameSetup.hpp"

namespace app {

StartedRun StartRun(engine::World& world, const RunOptions& options) {
  StartedRun run;
  const std::string scene = !options.scene.empty() ? options.scene
                            : options.level        ? scenes::kGameScene
                                                   : scenes::kHomeScene;
  if (!world.HasScene(scene)) {
    std::fprintf(stderr, "game: unknown scene '%s'\n", engine::Printable(scene).c_str());
    return run;
  }
  // Without its map the level builder would leave the level empty and the run would look like
  // it played. The level asked for must have one; otherwise the first level, so that a folder
  // without the game's maps is refused too (a stored level past the last map is the game's
  // business).
  const std::string map = LevelLoad::MapResourceName(options.level.value_or(1));
  if (!world.GetResources().LoadText(map)) {
    std::fprintf(stderr, "game: %sno map \"%s\" in the assets folder %s\n", options.level ? "--level: " : "",
                 map.c_str(), engine::Printable(world.GetResources().Root().string()).c_str());
    return run;
  }
  if (!options.inputFile.empty()) {
    auto loaded = engine::InputScript::Load(options.inputFile, world.GetInput());
    if (!loaded) {
      std::fprintf(stderr, "game: %s\n", engine::Printable(loaded.Error().ToString()).c_str());
      return run;
    }
    run.script = std::move(loaded).Value();
  }
  engine::SettingsStore& settings = world.GetSettings();
  if (options.level) {
    settings.SetInt("CurrentLevel", *options.level);
  } else if (scene == scenes::kGameScene && settings.GetInt("CurrentLevel") < 1) {
    // A level started directly on a first launch is the first one; the home screen's level
    // select writes the level itself.
    settings.SetInt("CurrentLevel", 1);
  }
  world.LoadScene(scene);
  run.ok = true;
  return run;
}

}  // namespace app
