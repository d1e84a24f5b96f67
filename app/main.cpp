// The game's entry point: command line, then the window or the headless runner.

#ifdef __EMSCRIPTEN__
#include "app/WindowRunner.hpp"

// A web page has no command line: the game opens on its home screen, with the assets the page
// put into its file system.
int main() {
  app::RunOptions run;
  run.assets = "/assets";
  return app::RunWindow(run, app::WindowOptions{});
}

#else
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/AssetsFolder.hpp"
#include "app/CheckMapCommand.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/NumberOption.hpp"
#include "app/RunStart.hpp"
#include "engine/TextFields.hpp"
#ifdef GAME_HAS_FRONTEND
#include "app/WindowRunner.hpp"
#endif

namespace {

// Reading or writing a FIFO (named pipe) waits for a program at its other end, for ever if none
// comes.
const CLI::Validator kNoFifo(
    [](std::string& path) {
      // The error_code overload keeps a failed lookup from throwing. A path that does not exist
      // yet is no FIFO and passes, so the check also suits files still to be written; options that
      // read a file pair it with ExistingFile.
      std::error_code ec;
      // CLI11 takes an empty string as accepted and other text as the error message.
      return std::filesystem::is_fifo(std::filesystem::status(path, ec)) ? path + ": a FIFO, not a regular file"
                                                                         : std::string();
    },
    "", "NoFifo");

}  // namespace

// Options are bound to locals that the parse fills, and then one of three ends is taken: the map
// check, the headless runner or the window. Bad usage and an unusable settings folder both return
// 2.
int main(int argc, char** argv) {
  CLI::App cli{"A side-scrolling platform game. Without a display it runs a short headless demo."};
  app::RunOptions run;
  std::string assets;
  bool headless = false;
  int level = 0;
  // The option pointers are kept because, after the parse, they tell whether an option was given,
  // which its value cannot: --dt may be given with the very number that is the default.
  auto* headlessOption =
      cli.add_flag("--headless", headless, "Run the simulation without a window and print a JSON summary");
  auto* framesOption = app::AddNumberOption<std::uint64_t>(cli, "--frames", run.frames, 0, 100000000,
                                                           "Frames to simulate (in a window: quit after them)");
  auto* dtOption = app::AddNumberOption(cli, "--dt", run.dt, 1e-6, 1.0,
                                        "Seconds per frame (in a window: 1 / the game's frame rate)");
  auto* seedOption = app::AddNumberOption<std::uint64_t>(
      cli, "--seed", run.seed, 0, std::numeric_limits<std::uint64_t>::max(), "Seed of the random source");
  // ExistingFile refuses folders and missing paths but lets a FIFO through, hence the second
  // check; both must pass.
  auto* inputOption = cli.add_option("--input", run.inputFile, "Scripted input file: lines of 'frame name value'")
                          ->check(CLI::ExistingFile & kNoFifo);
  cli.add_option("--scene", run.scene, "Scene to start in: Home (the default) or Game (the default with --level)");
  auto* levelOption = app::AddNumberOption(cli, "--level", level, 1, 9999, "Level number to play");
  cli.add_option("--map", run.mapFile,
                 "Play this .tmx map instead of the numbered level (the files it names are found from its folder)")
      ->check(CLI::ExistingFile & kNoFifo);
  int column = 0;
  int checkpoint = 0;
  auto* atOption = app::AddNumberOption(cli, "--at", column, 0, 1000000,
                                        "Start the level standing on the highest open ground of this tile column");
  auto* checkpointOption = app::AddNumberOption(cli, "--checkpoint", checkpoint, 1, 9999,
                                                "Start the level at this checkpoint, counted from the left");
  // Both options set run.start, so giving the two together is a parse error, in either order.
  atOption->excludes(checkpointOption);
  cli.add_flag("--unlock-all", run.unlockAll,
               "Every level can be chosen on the home screen; nothing of the run is stored");
  cli.add_option("--assets", assets, "Folder of the game's assets")->check(CLI::ExistingDirectory);
  cli.add_option("--settings", run.settings,
                 "Folder of the settings and progress (created when missing; default: the player's data folder in "
                 "a window, memory in headless and scripted runs)");
  cli.add_flag("--debug-draw", run.debugDraw, "Draw debug lines (ray casts) in the view");
#ifdef GAME_HAS_FRONTEND
  app::WindowOptions window;
  cli.add_option_function<std::string>(
         "--window-size",
         [&window](const std::string& text) {
           // For "1280x720" x is 4: the width is read from the 4 characters before it, the height
           // from position 5 on. The ValidationError thrown without an 'x' is a ParseError, so it
           // ends in the catch below with exit code 2.
           const std::size_t x = text.find('x');
           if (x == std::string::npos)
             throw CLI::ValidationError("--window-size", "'" + text + "' is not WIDTHxHEIGHT");
           window.width = app::ParseOptionNumber("--window-size", std::string_view(text).substr(0, x), 180, 16384);
           window.height = app::ParseOptionNumber("--window-size", std::string_view(text).substr(x + 1), 180, 16384);
           // Reached only once both numbers have been read.
           window.sizeGiven = true;
         },
         "Window size in screen points, WIDTHxHEIGHT (default: the last one, else 1280x720)")
      ->type_name("WIDTHxHEIGHT");
  // The range starts at 1 because the last frame rendered is the one saved.
  auto* shotOption = app::AddNumberOption<std::uint64_t>(
      cli, "--screenshot-after", window.screenshotAfter, 1, 100000000,
      "Render this many frames in a window, save the last as a PNG and quit (needs a display)");
  shotOption->excludes(headlessOption);
  cli.add_option("--out", window.screenshotFile, "PNG file of --screenshot-after")->needs(shotOption)->check(kNoFifo);
  // With the needs() above, this ties the two options both ways: either one alone is a parse
  // error. It looks --out up by name, so it must come after that option is added.
  shotOption->needs("--out");
  cli.add_option("--record", run.record,
                 "Write what the player does in the window as an input script that --input plays again")
      ->check(kNoFifo)
      ->excludes(headlessOption)
      ->excludes(inputOption)
      ->excludes(shotOption);
#endif
  std::vector<std::string> mapsToCheck;
  std::string mapRoot;
  // The maps may follow --check-map directly or come after its other options
  // ("--check-map --root DIR FILE..."): then they land in the trailing list.
  auto* checkOption = cli.add_option("--check-map", mapsToCheck,
                                     "Check map files as the game reads them; exit 0 clean, 1 warnings, 2 errors")
                          ->expected(0, CLI::detail::expected_max_vector_size);
  // Without --check-map, a stray file name on the command line is an error.
  cli.add_option("maps", mapsToCheck, "With --check-map: the map files")->needs(checkOption);
  cli.add_option("--root", mapRoot,
                 "With --check-map: folder the maps' files must stay in (default: each map's folder)")
      ->check(CLI::ExistingDirectory);

  try {
    // The locals bound above get their values here; nothing before this may read them as the
    // user's choice.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it has to be caught first, or --help would be
    // reported as an error with code 2. Here exit() prints the help and gives 0.
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "game: %s (see --help)\n", engine::Printable(e.what()).c_str());
    return 2;
  }
  // A map check returns before the settings block below, so this function creates no settings
  // folder for it.
  if (*checkOption) {
    std::erase(mapsToCheck, std::string());  // what a bare --check-map leaves in the list
    if (mapsToCheck.empty()) {
      std::fprintf(stderr, "game: --check-map needs at least one map file (see --help)\n");
      return 2;
    }
    // OpenAssets is handed run, so the folder must be set before that call.
    run.assets = assets.empty() ? app::DefaultAssetsFolder(GAME_INSTALLED_ASSETS) : std::filesystem::path(assets);
    return app::CheckMaps(mapsToCheck, mapRoot, app::OpenAssets(run, {}).Resolve("Maps").value_or(""));
  }
  // Without --level the local 0, which is outside the option's range, never reaches run.
  if (*levelOption) run.level = level;
  run.dtGiven = static_cast<bool>(*dtOption);
  run.seedGiven = static_cast<bool>(*seedOption);
  // The option is tested and not the number, since column 0 is a valid start.
  if (*atOption) run.start = LevelStart::Column(column);
  if (*checkpointOption) run.start = LevelStart::Checkpoint(checkpoint);
  if (!run.settings.empty()) {
    // The store would start from defaults in a folder it cannot use; a scripted run asked for
    // this one and must not go on without it.
    std::error_code ec;
    std::filesystem::create_directories(run.settings, ec);
    // If creating failed, the test stops at ec and keeps that error for the message. Otherwise
    // is_directory writes its own result to ec, and "not a folder" is printed when it found no
    // error.
    if (ec || !std::filesystem::is_directory(run.settings, ec)) {
      std::fprintf(stderr, "game: --settings: cannot use the folder %s: %s\n",
                   engine::Printable(run.settings.string()).c_str(),
                   engine::Printable(ec ? ec.message() : "not a folder").c_str());
      return 2;
    }
  }
  run.assets = assets.empty() ? app::DefaultAssetsFolder(GAME_INSTALLED_ASSETS) : std::filesystem::path(assets);
#ifdef GAME_HAS_FRONTEND
  // Window options that do not exclude --headless, such as --window-size, have no effect here.
  if (headless) return app::RunHeadless(run);
  // run.frames holds a value even when --frames is absent; copying it then would give the window a
  // limit nobody asked for.
  if (*framesOption) window.frameLimit = run.frames;
  return app::RunWindow(run, window);
#else
  (void)headless;  // built without the front end: every run is headless
  (void)headlessOption;
  (void)framesOption;
  (void)inputOption;
  return app::RunHeadless(run);
#endif
}
#endif
