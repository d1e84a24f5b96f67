#include "app/HeadlessRunner.hpp"

#include <cstdio>
#include <variant>

#include "engine/InputScript.hpp"
#include "engine/JsonLine.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"

namespace app {

int RunHeadless(const RunOptions& options) {
  engine::MemorySettingsStore settings;
  const engine::Resources resources(options.assets);
  engine::World world({&settings, &resources, options.seed});
  world.GetDebugDraw().SetEnabled(options.debugDraw);
  scenes::Install(world);

  if (!world.HasScene(options.scene)) {
    std::fprintf(stderr, "game: unknown scene '%s'\n", options.scene.c_str());
    return 2;
  }
  std::optional<engine::InputScript> script;
  if (!options.inputFile.empty()) {
    auto loaded = engine::InputScript::Load(options.inputFile, world.GetInput());
    if (auto* error = std::get_if<std::string>(&loaded)) {
      std::fprintf(stderr, "game: %s\n", error->c_str());
      return 2;
    }
    script = std::move(std::get<engine::InputScript>(loaded));
  }
  if (options.level) settings.SetInt("CurrentLevel", *options.level);

  world.LoadScene(options.scene);
  for (std::uint64_t frame = 0; frame < options.frames && !world.QuitRequested(); ++frame) {
    if (script) script->Apply(frame, world.GetInput());
    world.Frame(static_cast<float>(options.dt));
  }

  engine::JsonLine summary;
  summary.Add("frames", static_cast<long long>(world.GetTime().FrameCount()))
      .Add("time", world.GetTime().Now())
      .Add("scene", world.ActiveScene());
  scenes::AddSummary(world, summary);
  std::printf("%s\n", summary.Str().c_str());
  return 0;
}

}  // namespace app
