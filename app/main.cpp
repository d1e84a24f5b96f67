// The game's entry point: command line, then the window or the headless runner.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/CheckMapCommand.hpp"
#include "app/HeadlessRunner.hpp"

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
  cli.add_option("--frames", run.frames, "Frames to simulate (headless)")->check(CLI::Range(0ULL, 100000000ULL));
  cli.add_option("--dt", run.dt, "Seconds per frame (headless)")->check(CLI::Range(1e-6, 1.0));
  cli.add_option("--seed", run.seed, "Seed of the random source");
  cli.add_option("--input", run.inputFile, "Scripted input file: lines of 'frame name value'")
      ->check(CLI::ExistingFile);
  cli.add_option("--scene", run.scene, "Scene to start in (Home or Game)");
  auto* levelOption = cli.add_option("--level", level, "Level number to play")->check(CLI::Range(1, 9999));
  cli.add_option("--assets", assets, "Folder of the game's assets")->check(CLI::ExistingDirectory);
  cli.add_flag("--debug-draw", run.debugDraw, "Draw debug lines (ray casts) in the view");
  std::vector<std::string> mapsToCheck;
  std::string mapRoot;
  cli.add_option("--check-map", mapsToCheck, "Check map files as the game reads them; exit 0 clean, 1 warnings, 2 errors");
  cli.add_option("--root", mapRoot, "With --check-map: folder the maps' files must stay in (default: each map's folder)")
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
  (void)headless;  // the window front end comes later; until then every run is headless
  return app::RunHeadless(run);
}
