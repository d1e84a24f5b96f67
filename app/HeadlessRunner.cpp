/*
 * Steps a world a limited number of frames at one constant frame time, then prints a JSON summary.
 * The input script is read first because it can replace the seed and frame time the world runs
 * with. Scripted input for a frame goes in before that frame is stepped.
 */
#include "app/HeadlessRunner.hpp"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/RunStart.hpp"
#include "engine/JsonLine.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"

namespace app {

engine::JsonLine RunSummary(engine::World& world) {
  engine::JsonLine summary;
  summary.Add("frames", static_cast<long long>(world.GetTime().FrameCount()))
      .Add("time", world.GetTime().Now())
      .Add("scene", world.ActiveScene());
  scenes::AddSummary(world, summary);
  return summary;
}

int RunHeadless(const RunOptions& given) {
  RunOptions options = given;
  std::optional<engine::InputScript> script;
  if (!ReadScript(options, script)) return 2;
  // The world is given pointers to the settings and resources, so both are declared before it and
  // destroyed after it.
  const std::unique_ptr<engine::SettingsStore> settings = OpenSettings(options, options.settings);
  const engine::Resources resources = OpenAssets(options, options.settings);
  engine::World world({settings.get(), &resources, options.seed});
  world.GetDebugDraw().SetEnabled(options.debugDraw);
  scenes::Install(world);

  StartedRun run = StartRun(world, options, std::move(script));
  if (!run.ok) return 2;
  for (std::uint64_t frame = 0; frame < options.frames && !world.QuitRequested(); ++frame) {
    if (run.script) run.script->Apply(frame, world);
    world.Frame(static_cast<float>(options.dt));
  }

  // Printed before the failure check, so a failed level still leaves its summary on stdout.
  std::printf("%s\n", RunSummary(world).Str().c_str());
  if (const std::string failure = scenes::LevelFailure(world); !failure.empty()) {
    std::fprintf(stderr, "game: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
