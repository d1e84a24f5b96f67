// The game's entry point: command line, then the window or the headless runner.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/CheckMapCommand.hpp"
#include "app/HeadlessRunner.hpp"
#ifdef GAME_HAS_FRONTEND
#include "app/WindowRunner.hpp"
#endif

namespace {

// Assets sit next to the build's binaries: <build>/assets beside <build>/app/game.
std::filesystem::path DefaultAssetsFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? std::filesystem::path("assets") : exe.parent_path().parent_path() / "assets";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"A side-scrolling platform game. Without a display it runs a short headless demo."};
  app::RunOptions run;
  std::string assets;
  bool headless = false;
  int level = 0;
  cli.add_flag("--headless", headless, "Run the simulation without a window and print a JSON summary");
  auto* framesOption = cli.add_option("--frames", run.frames, "Frames to simulate (in a window: quit after them)")
                           ->check(CLI::Range(0ULL, 100000000ULL));
  auto* dtOption = cli.add_option("--dt", run.dt, "Seconds per frame (in a window: 1 / the game's frame rate)")
                       ->check(CLI::Range(1e-6, 1.0));
  cli.add_option("--seed", run.seed, "Seed of the random source");
  cli.add_option("--input", run.inputFile, "Scripted input file: lines of 'frame name value'")
      ->check(CLI::ExistingFile);
  cli.add_option("--scene", run.scene, "Scene to start in (Home or Game)");
  auto* levelOption = cli.add_option("--level", level, "Level number to play")->check(CLI::Range(1, 9999));
  cli.add_option("--assets", assets, "Folder of the game's assets")->check(CLI::ExistingDirectory);
  cli.add_flag("--debug-draw", run.debugDraw, "Draw debug lines (ray casts) in the view");
#ifdef GAME_HAS_FRONTEND
  app::WindowOptions window;
  std::vector<int> windowSize;
  cli.add_option("--window-size", windowSize, "Window size in screen points, WIDTHxHEIGHT (default 1280x720)")
      ->delimiter('x')
      ->expected(2)
      ->check(CLI::Range(180, 16384));
  auto* shotOption = cli.add_option("--screenshot-after", window.screenshotAfter,
                                    "Render this many frames in a window, save the last as a PNG and quit")
                         ->check(CLI::Range(1ULL, 100000000ULL));
  cli.add_option("--out", window.screenshotFile, "PNG file of --screenshot-after")->needs(shotOption);
  shotOption->needs("--out");
#endif
  std::vector<std::string> mapsToCheck;
  std::string mapRoot;
  cli.add_option("--check-map", mapsToCheck,
                 "Check map files as the game reads them; exit 0 clean, 1 warnings, 2 errors");
  cli.add_option("--root", mapRoot,
                 "With --check-map: folder the maps' files must stay in (default: each map's folder)")
      ->check(CLI::ExistingDirectory);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "game: %s (see --help)\n", e.what());
    return 2;
  }
  if (!mapsToCheck.empty()) return app::CheckMaps(mapsToCheck, mapRoot);
  if (*levelOption) run.level = level;
  run.assets = assets.empty() ? DefaultAssetsFolder() : std::filesystem::path(assets);
#ifdef GAME_HAS_FRONTEND
  if (headless) return app::RunHeadless(run);
  if (*framesOption) window.frameLimit = run.frames;
  if (*dtOption) window.frameSeconds = run.dt;
  if (windowSize.size() == 2) {
    window.width = windowSize[0];
    window.height = windowSize[1];
  }
  return app::RunWindow(run, window);
#else
  (void)headless;  // built without the front end: every run is headless
  (void)framesOption;
  (void)dtOption;
  return app::RunHeadless(run);
#endif
}
