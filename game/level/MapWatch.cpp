#include "game/level/MapWatch.hpp"

#include <system_error>

#include "engine/Log.hpp"
#include "engine/TiledMap.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelManager.hpp"
#include "game/level/LevelChoice.hpp"
#include "game/level/LevelLoad.hpp"
#include "game/level/MapCheck.hpp"
#include "game/level/MapReads.hpp"
#include "game/scenes/SceneNames.hpp"

namespace level {
namespace {

// Checks the map as --check-map does, with its lines in the log; when it does not read, the
// first error.
std::string CheckAndLog(const std::filesystem::path& file, const engine::World& world, const LevelLoad& level) {
  // The files it names are found as the builder finds them, from the map's own folder.
  tmx::LoadOptions options = engine::MapLoadOptions(world.GetResources(), level.MapsPath);
  options.root.clear();
  const MapCheckReport report = CheckMapFile(file, options);
  for (const std::string& line : report.warnings) engine::LogWarning(line);
  for (const std::string& line : report.errors) engine::LogError(line);
  if (report.errors.empty() || MapReads(file, options)) return {};
  return report.errors.empty() ? "the map does not read" : report.errors.front();
}

}  // namespace

std::optional<MapWatch::Stamp> MapWatch::StampOf(const std::filesystem::path& file) {
  std::error_code ec;
  Stamp stamp;
  stamp.written = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  stamp.size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  return stamp;
}

void MapWatch::Look(engine::World& world) {
  const LevelLoad* level = GameManager::Entry(world, &GameManager::_levelLoad);
  if (!level || world.ActiveScene() != scenes::kGameScene) {
    _resource.clear();
    _notice.clear();
    return;
  }
  if (level->MapResource() != _resource) {
    // The file is found once per level: while it is saved it may be missing for a moment, and
    // another file of that name (the build's copy under a checkout's map) must not stand in.
    _resource = level->MapResource();
    const auto file = world.GetResources().FileOf(_resource);
    _file = file.value_or(std::filesystem::path());
    _seen = file ? StampOf(*file) : std::nullopt;
    // A level that could not be built says why from the start.
    _notice = file && !level->Map() ? CheckAndLog(*file, world, *level) : std::string();
    return;
  }
  if (_file.empty()) return;  // a map held in memory
  const std::optional<Stamp> now = StampOf(_file);
  if (!now || now == _seen) return;  // missing for a moment while it is saved, or unchanged
  _seen = now;
  if (std::string error = CheckAndLog(_file, world, *level); !error.empty()) {
    _notice = "NOT BUILT AGAIN: " + error;
    return;
  }
  // The checkpoint reached keeps its number in the new map; with none reached, the level
  // starts where it started before.
  LevelChoice& choice = LevelChoice::Of(world);
  const LevelManager* manager = LevelManager::Instance(world);
  const int checkpoint = manager ? CheckpointNumber(level->CheckPoints(), manager->currentCheckPoint) : 0;
  if (checkpoint > 0) {
    choice.start = LevelStart::Checkpoint(checkpoint);
    choice.startMap = level->MapResource();
  }
  engine::LogInfo("map " + _file.string() + " saved: the level is built again" +
                  (checkpoint > 0 ? " at checkpoint " + std::to_string(checkpoint) : std::string()));
  _notice.clear();
  ++_reloads;
  world.LoadScene(scenes::kGameScene);
}

}  // namespace level
