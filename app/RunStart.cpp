#include "app/RunStart.hpp"

#include <cstdio>
#include <variant>

#include "engine/World.hpp"

namespace app {

StartedRun StartRun(engine::World& world, const RunOptions& options) {
  StartedRun run;
  if (!world.HasScene(options.scene)) {
    std::fprintf(stderr, "game: unknown scene '%s'\n", options.scene.c_str());
    return run;
  }
  if (!options.inputFile.empty()) {
    auto loaded = engine::InputScript::Load(options.inputFile, world.GetInput());
    if (auto* error = std::get_if<std::string>(&loaded)) {
      std::fprintf(stderr, "game: %s\n", error->c_str());
      return run;
    }
    run.script = std::move(std::get<engine::InputScript>(loaded));
  }
  engine::SettingsStore& settings = world.GetSettings();
  if (options.level) {
    settings.SetInt("CurrentLevel", *options.level);
  } else if (settings.GetInt("CurrentLevel") < 1) {
    // A first start goes straight to the first level.
    settings.SetInt("CurrentLevel", 1);
  }
  world.LoadScene(options.scene);
  run.ok = true;
  return run;
}

}  // namespace app
