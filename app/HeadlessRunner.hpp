#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/JsonLine.hpp"
#include "game/level/LevelStart.hpp"

namespace engine {
class World;
}

namespace app {

struct RunOptions {
  std::uint64_t frames = 600;
  double dt = 1.0 / 60.0;
  std::uint64_t seed = 1;
  bool dtGiven = false;  // --dt, or a recorded script's frame time: a window's frames take it
  bool seedGiven = false;
  std::string inputFile;     // empty: no scripted input
  /// --record: the input script a window writes of what the player does.
  std::filesystem::path record;
  std::string scene;         // empty: "Game" when a level is given, else "Home"
  std::optional<int> level;  // written to "CurrentLevel" before the scene loads
  std::filesystem::path assets;
  /// The folder of the settings file. Empty: headless and scripted runs keep their settings in
  /// memory, a player's window keeps them in the player's data folder.
  std::filesystem::path settings;
  bool debugDraw = false;
  /// --map: a .tmx file played instead of the numbered level, with the files it names found
  /// from its own folder.
  std::filesystem::path mapFile;
  /// --at, --checkpoint: where the level's player starts.
  LevelStart start;
  /// --unlock-all: every level can be chosen, and the run keeps its settings in memory.
  bool unlockAll = false;
};

/// What a run has come to: frames, simulated time, scene, and what the game adds (the player,
/// the HUD, the stored progress). The last line of a headless run.
engine::JsonLine RunSummary(engine::World& world);

/// Runs the simulation without a window and prints the one-line JSON summary on stdout.
/// Returns the process exit status; bad options or input print one line on stderr.
int RunHeadless(const RunOptions& options);

}  // namespace app
