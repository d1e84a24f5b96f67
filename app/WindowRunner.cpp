#include "app/WindowRunner.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/RunStart.hpp"
#include "engine/InputRecorder.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/TextFields.hpp"
#include "engine/WindowSettings.hpp"
#include "engine/World.hpp"
#include "game/ads/SimulatedAdSdk.hpp"
#include "game/level/MapWatch.hpp"
#include "game/scenes/GameSetup.hpp"
#include "platform/SdlApp.hpp"
#include "platform/TestCard.hpp"
#ifdef __EMSCRIPTEN__
#include "app/PageStatus.hpp"
#include "platform/BrowserPage.hpp"
#endif

namespace app {
namespace {

// How often the map of the level running is looked at on disk.
constexpr std::chrono::milliseconds kMapLookInterval{500};

#ifndef __EMSCRIPTEN__
// The sizes --window-size accepts, screen points.
constexpr int kMinStoredSize = 180;
constexpr int kMaxStoredSize = 16384;
#endif

int NoDisplay(const RunOptions& run, const WindowOptions& window, const std::string& why) {
  // A picture cannot be taken nor a player recorded without a display; the demo would leave the
  // caller without what was asked for.
  if (window.screenshotAfter > 0 || !run.record.empty()) {
    std::fprintf(stderr, "game: %s needs a display (%s)\n", window.screenshotAfter > 0 ? "--screenshot-after" : "--record",
                 engine::Printable(why).c_str());
    return 1;
  }
  std::fprintf(stderr, "game: no display (%s); running the headless demo instead\n", engine::Printable(why).c_str());
  return RunHeadless(run);
}

}  // namespace

int RunWindow(const RunOptions& given, const WindowOptions& window) {
  if (!platform::DisplayMayExist()) return NoDisplay(given, window, "DISPLAY and WAYLAND_DISPLAY are not set");
  RunOptions run = given;
  std::optional<engine::InputScript> script;
  if (!ReadScript(run, script)) return 2;
  // A recording's frames are all as long, so that its replay steps them as they were.
  const bool recording = !run.record.empty();
  run.dtGiven = run.dtGiven || recording;

  const bool scripted = !run.inputFile.empty() || window.screenshotAfter > 0;
  std::string noPreferences;  // why a player's window has no folder for its progress
  const std::filesystem::path preferences = !run.settings.empty() ? run.settings
                                            : scripted            ? std::filesystem::path()
                                                                  : platform::PreferencesFolder(noPreferences);
  if (preferences.empty() && !noPreferences.empty()) {
    noPreferences = "no preferences folder: " + noPreferences;
    engine::LogWarning("settings: " + noPreferences + "; progress is kept for this session only");
  }
#ifdef __EMSCRIPTEN__
  // The folder lives in the page's memory; every save goes on to the browser's database.
  const std::function<void()> afterSave = platform::SaveToBrowserStorage;
#else
  const std::function<void()> afterSave;
#endif
  const std::unique_ptr<engine::SettingsStore> settings = OpenSettings(run, preferences, afterSave, noPreferences);

  platform::AppConfig config;
  config.fullscreen = window.fullscreen;
  config.width = window.width;
  config.height = window.height;
#ifndef __EMSCRIPTEN__
  // As the window was left (a page's size and full screen are the page's); a size no window can
  // have is not taken from the file.
  config.fullscreen = config.fullscreen || settings->GetInt(engine::window_settings::kFullscreen) != 0;
  if (!window.sizeGiven && settings->HasKey(engine::window_settings::kWidth) &&
      settings->HasKey(engine::window_settings::kHeight)) {
    config.width = std::clamp(settings->GetInt(engine::window_settings::kWidth), kMinStoredSize, kMaxStoredSize);
    config.height = std::clamp(settings->GetInt(engine::window_settings::kHeight), kMinStoredSize, kMaxStoredSize);
  }
#endif
  config.frameLimit = window.frameLimit;
  config.frameSeconds = run.dtGiven ? run.dt : 0.0;
  config.screenshotAfter = window.screenshotAfter;
  config.screenshotFile = window.screenshotFile;
  config.screenshotFolder = (preferences.empty() ? std::filesystem::current_path() : preferences) / "screenshots";
  config.playerFolder = preferences;

#ifdef __EMSCRIPTEN__
  PageStatus page;
  config.afterTurn = [&page](const platform::TurnCost& cost) { page.AfterTurn(cost); };
#endif

  // A level's map saved while it runs builds it again, within a second.
  level::MapWatch watch;
  auto nextLook = std::chrono::steady_clock::now();
  // Not while recording: a replay could not build the level again where the recording did.
  config.beforeTurn = [&watch, &nextLook, recording](engine::World& world) {
    if (const auto now = std::chrono::steady_clock::now(); !recording && now >= nextLook) {
      nextLook = now + kMapLookInterval;
      watch.Look(world);
    }
    return watch.Notice();
  };

#ifdef __EMSCRIPTEN__
  // A page's data folder is the browser's database, where no one can drop a map.
  const engine::Resources resources = OpenAssets(run, {});
#else
  const engine::Resources resources = OpenAssets(run, preferences);
#endif
  std::string error;
  auto sdl = platform::SdlApp::Open(config, resources, error);
  if (!sdl) return NoDisplay(run, window, error);

  // A player's ads answer in real time, as a network's would; scripted and recorded runs count
  // frames, so they repeat.
#ifdef __EMSCRIPTEN__
  // The page has no threads to answer on.
  ads::SimulatedAdSdk::defaultTiming = ads::SimulatedAdSdk::Timing::MainLoopFrames;
#else
  if (!scripted && !recording) ads::SimulatedAdSdk::defaultTiming = ads::SimulatedAdSdk::Timing::RealTime;
#endif
#ifdef __EMSCRIPTEN__
  constexpr bool kBrowserPage = true;
#else
  constexpr bool kBrowserPage = false;
#endif
  engine::World world({settings.get(), &resources, run.seed, kBrowserPage});
  world.GetDebugDraw().SetEnabled(run.debugDraw);
  scenes::Install(world);
  platform::testcard::Register(world);
#ifdef __EMSCRIPTEN__
  platform::SetPageStatus([&page, &world, &sdl] { return page.Describe(world, sdl->ShowsTouchControls()); });
#endif
  StartedRun started = StartRun(world, run, std::move(script));
  if (!started.ok) return 2;
  if (!recording) return sdl->Run(world, started.script ? &*started.script : nullptr);

  auto opened = engine::InputRecorder::Open(run.record, run.seed, run.dt,
                                            "Recorded in a window of the game. Replay it with\n  game " +
                                                ReplayOptions(world, run) + " --input " + run.record.string());
  if (auto* fault = std::get_if<std::string>(&opened)) {
    std::fprintf(stderr, "game: --record: %s\n", engine::Printable(*fault).c_str());
    return 2;
  }
  engine::InputRecorder& recorder = *std::get<std::unique_ptr<engine::InputRecorder>>(opened);
  int status = sdl->Run(world, nullptr, &recorder);
  const std::uint64_t frames = world.GetTime().FrameCount();
  if (!recorder.Finish(frames)) {
    std::fprintf(stderr, "game: --record: %s: could not write all of the recording\n",
                 engine::Printable(run.record.string()).c_str());
    status = 1;
  }
  // What its replay must come to, as a headless run prints it.
  std::printf("%s\n", RunSummary(world).Str().c_str());
  engine::LogInfo("recorded " + std::to_string(frames) + " frames in " + run.record.string());
  return status;
}

}  // namespace app
