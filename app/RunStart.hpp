#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessRunner.hpp"
#include "engine/InputScript.hpp"
#include "engine/Resources.hpp"

namespace engine {
class SettingsStore;
class World;
}  // namespace engine

namespace app {

/// The name the folder of a --map file is mounted under in the run's resources.
inline constexpr const char* kMapFileFolder = "MapFile";

/// The run's assets folder, with what it plays maps from mounted over it: the checkout's
/// maps over the copies of the build that was made from it (a designer runs the game from the
/// checkout and edits the checkout's maps), the folder of a --map file, and the "levels"
/// folder of `playerFolder` (the player's data folder, when the run has one) for the levels of
/// the player's own.
engine::Resources OpenAssets(const RunOptions& options, const std::filesystem::path& playerFolder);

/// The run's settings: the file in `folder` (`afterSave` as for engine::FileSettingsStore), or
/// memory when it is empty (`notKeptReason` as for engine::MemorySettingsStore). A testing run
/// (--unlock-all, --record) starts from what the folder's file holds but keeps it in memory, so
/// nothing of it is stored; a recording starts without the progress, as its replay does.
std::unique_ptr<engine::SettingsStore> OpenSettings(const RunOptions& options, const std::filesystem::path& folder,
                                                    const std::function<void()>& afterSave = {},
                                                    const std::string& notKeptReason = {});

/// Reads the run's input script (--input) into `script`, if it has one, and takes the seed and
/// the time step it was recorded at into `options`: a run given others is refused. On failure
/// prints one line on stderr and returns false.
bool ReadScript(RunOptions& options, std::optional<engine::InputScript>& script);

/// A run's first scene, ready in the world, with its scripted input if it has one.
struct StartedRun {
  bool ok = false;
  std::optional<engine::InputScript> script;
};

/// Checks the options against a world the game is installed in (the scene exists; the level
/// asked for, or else level 1, has a map; a --map file reads; an --at column has ground and a
/// --checkpoint is in the map; a recording starts with a level), chooses the first scene (the
/// one asked for; else "Game" when a level, a map or a start is given; else the home screen)
/// and, for "Game", the level (the one asked for; else the stored one; else 1), and loads the
/// scene. On bad options prints one line on stderr and returns !ok.
StartedRun StartRun(engine::World& world, const RunOptions& options, std::optional<engine::InputScript> script);

/// The options that play a run again, for a recording's first line: "--level 3 --at 40".
std::string ReplayOptions(engine::World& world, const RunOptions& options);

}  // namespace app
