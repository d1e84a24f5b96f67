#include "app/WindowRunner.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "engine/InputScript.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"
#include "platform/SdlApp.hpp"
#include "platform/TestCard.hpp"

namespace app {
namespace {

int NoDisplay(const RunOptions& run, const std::string& why) {
  std::fprintf(stderr, "game: no display (%s); running the headless demo instead\n", why.c_str());
  return RunHeadless(run);
}

}  // namespace

int RunWindow(const RunOptions& run, const WindowOptions& window) {
  if (!platform::DisplayMayExist()) return NoDisplay(run, "DISPLAY and WAYLAND_DISPLAY are not set");

  const bool throwaway = !run.inputFile.empty() || window.screenshotAfter > 0;
  const std::filesystem::path preferences = throwaway ? std::filesystem::path() : platform::PreferencesFolder();
  std::unique_ptr<engine::SettingsStore> settings;
  if (preferences.empty()) {
    settings = std::make_unique<engine::MemorySettingsStore>();
  } else {
    settings = std::make_unique<engine::FileSettingsStore>(preferences);
  }

  platform::AppConfig config;
  config.fullscreen = window.fullscreen;
  config.width = window.width;
  config.height = window.height;
  config.frameLimit = window.frameLimit;
  config.frameSeconds = window.frameSeconds.value_or(0.0);
  config.screenshotAfter = window.screenshotAfter;
  config.screenshotFile = window.screenshotFile;
  config.screenshotFolder = (preferences.empty() ? std::filesystem::current_path() : preferences) / "screenshots";

  const engine::Resources resources(run.assets);
  std::string error;
  auto sdl = platform::SdlApp::Open(config, resources, error);
  if (!sdl) return NoDisplay(run, error);

  engine::World world({settings.get(), &resources, run.seed});
  world.GetDebugDraw().SetEnabled(run.debugDraw);
  scenes::Install(world);
  platform::testcard::Register(world);
  if (!world.HasScene(run.scene)) {
    std::fprintf(stderr, "game: unknown scene '%s'\n", run.scene.c_str());
    return 2;
  }
  std::optional<engine::InputScript> script;
  if (!run.inputFile.empty()) {
    auto loaded = engine::InputScript::Load(run.inputFile, world.GetInput());
    if (auto* bad = std::get_if<std::string>(&loaded)) {
      std::fprintf(stderr, "game: %s\n", bad->c_str());
      return 2;
    }
    script = std::move(std::get<engine::InputScript>(loaded));
  }
  if (run.level) settings->SetInt("CurrentLevel", *run.level);
  world.LoadScene(run.scene);
  return sdl->Run(world, script ? &*script : nullptr);
}

}  // namespace app
