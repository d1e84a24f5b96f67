// replaybot: searches for an input script that clears a level, headless, and writes it with the
// rating and hearts it earns, as tests/replays keeps them (see ReplaySearch.hpp for how).
//
//   replaybot --level 2 --out tests/replays        # writes Level2.txt and Level2.expect
//   replaybot --level 7 --from start.txt --run     # goes on from a recording of the start

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Resources.hpp"
#include "tools/replaybot/ReplaySearch.hpp"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Searches for an input script that clears a level, played headless (--dt 0.016666)."};
  replaybot::SearchOptions options;
  std::string assets = GAME_ASSETS_DIR;
  std::string out;
  std::string from;
  cli.add_option("--level", options.level, "Level number to clear")->required()->check(CLI::Range(1, 9999));
  cli.add_option("--assets", assets, "Folder of the game's assets (default: the build's)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--out", out,
                 "Folder to write Level<N>.txt and Level<N>.expect in, once cleared (default, and a run that does "
                 "not clear: print the script)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--from", from, "An input script whose lines come first (a recording of the level's start)")
      ->check(CLI::ExistingFile);
  cli.add_flag("--run", options.run, "Hold Run while walking");
  cli.add_option("--tries", options.maxTries, "Most runs of the level to play")->check(CLI::Range(1, 1000000));
  cli.add_option("--seed", options.seed, "Seed of the random source");
  cli.add_option("--forgive", options.forgiveness, "Frames a jump or a wait may come early or late (default 3)")
      ->check(CLI::Range(0, 30));
  CLI11_PARSE(cli, argc, argv);

  if (!from.empty()) {
    std::ifstream file(from);
    std::stringstream text;
    text << file.rdbuf();
    options.base = text.str();
  }
  engine::Resources resources(assets);
  // The build's maps are copies made when it was built: search the checkout's, which the
  // designer has just edited, as the game run from a checkout plays them.
  std::error_code ec;
  if (std::filesystem::equivalent(assets, GAME_ASSETS_DIR, ec) && std::filesystem::is_directory(GAME_SOURCE_MAPS, ec)) {
    resources.Mount("Maps", GAME_SOURCE_MAPS);
  }
  if (!resources.Has("Level" + std::to_string(options.level))) {
    std::fprintf(stderr, "replaybot: no map \"Level%d\" in %s\n", options.level, assets.c_str());
    return 2;
  }
  const replaybot::SearchResult result = replaybot::Search(
      resources, options, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  const std::string name = "Level" + std::to_string(options.level);
  const std::string header = "# " + name + ": " + (result.cleared ? "cleared" : "not cleared") +
                             " by a run found by tools/replaybot in " + std::to_string(result.tries) +
                             " tries, played headless from the level's first frame: " + result.story + "\n";
  const std::string script = header + result.script;
  if (out.empty() || !result.cleared) {
    std::fputs(script.c_str(), stdout);
  } else {
    const std::filesystem::path folder(out);
    const std::string expect = "# What the run " + name +
                               ".txt earns: stars of the level clear and hearts left.\nrating " +
                               std::to_string(result.rating) + "\nhearts " + std::to_string(result.hearts) + "\n";
    if (!WriteFile(folder / (name + ".txt"), script) || !WriteFile(folder / (name + ".expect"), expect)) {
      std::fprintf(stderr, "replaybot: cannot write in %s\n", out.c_str());
      return 2;
    }
  }
  std::fprintf(stderr, "replaybot: %s %s (%d tries)\n", name.c_str(), result.cleared ? "cleared" : "not cleared",
               result.tries);
  return result.cleared ? 0 : 1;
}
