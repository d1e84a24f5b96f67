#include "app/RunStart.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>

#include "engine/Input.hpp"
#include "engine/JsonLine.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/TextFields.hpp"
#include "engine/TiledMap.hpp"
#include "engine/World.hpp"
#include "game/level/LevelChoice.hpp"
#include "game/menu/OptionsPanel.hpp"
#include "game/menu/OwnLevels.hpp"
#include "game/scenes/GameSetup.hpp"
#include "game/scenes/HomeScene.hpp"
#include "tmx/Loader.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// Checks that the level's map has what --at or --checkpoint ask for; returns what is wrong.
std::string CheckStart(const engine::World& world, const RunOptions& options, const std::string& resource,
                       const std::string& text) {
  if (options.start.kind == LevelStart::Kind::MapStart) return {};
  const engine::Resources& resources = world.GetResources();
  const auto file = LevelChoice::PlayedFile(world);
  const std::string name = file ? file->name : resource;
  const auto map = tmx::ParseMap(text, name + ".tmx", engine::MapLoadOptions(resources, file ? file->folder : "Maps"));
  if (!map) return "map \"" + resource + "\": " + map.Error().ToString();
  const int value = options.start.value;
  if (options.start.kind == LevelStart::Kind::Column) {
    if (level::StandingPoint(*map, value)) return {};
    return "--at: no ground to stand on in column " + std::to_string(value) + " of \"" + resource + "\" (columns 0 to " +
           std::to_string(map->width - 1) + ")";
  }
  const tmx::Layer* checkpoints = map->FindLayer("checkpoint");
  const std::size_t count = checkpoints ? checkpoints->objects.size() : 0;
  if (static_cast<std::size_t>(value) <= count) return {};
  return "--checkpoint: \"" + resource + "\" has " + std::to_string(count) + " checkpoint" + (count == 1 ? "" : "s");
}

}  // namespace

engine::Resources OpenAssets(const RunOptions& options, const fs::path& playerFolder) {
  engine::Resources resources(options.assets);
#ifdef GAME_BUILD_ASSETS
  // A build made from a checkout plays the checkout's maps, which a designer edits, rather than
  // the copies the build made of them.
  std::error_code ec;
  if (fs::equivalent(options.assets, GAME_BUILD_ASSETS, ec) && fs::is_directory(GAME_SOURCE_MAPS, ec)) {
    resources.Mount("Maps", GAME_SOURCE_MAPS);
  }
#endif
  // A map saved anywhere finds what it names and its folder lacks (the kit's templates and
  // pictures, the tilesets) among the game's own maps.
  if (!options.mapFile.empty()) resources.Mount(kMapFileFolder, fs::absolute(options.mapFile).parent_path(), "Maps");
  if (!playerFolder.empty()) resources.Mount(kOwnLevelsFolder, playerFolder / "levels", "Maps");
  return resources;
}

std::unique_ptr<engine::SettingsStore> OpenSettings(const RunOptions& options, const fs::path& folder,
                                                    const std::function<void()>& afterSave,
                                                    const std::string& notKeptReason) {
  if (folder.empty()) return std::make_unique<engine::MemorySettingsStore>(notKeptReason);
  const bool recording = !options.record.empty();
  if (!options.unlockAll && !recording) return std::make_unique<engine::FileSettingsStore>(folder, afterSave);
  auto memory = std::make_unique<engine::MemorySettingsStore>(recording ? "a recording (--record)"
                                                                        : "a testing run (--unlock-all)");
  std::ifstream in(folder / engine::FileSettingsStore::kFileName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A damaged or missing file starts the run from nothing, as the game itself would.
  for (const auto& [key, value] : engine::ParseSettingsText(text.str()).values) memory->SetInt(key, value);
  if (recording) EraseProgress(*memory);
  return memory;
}

bool ReadScript(RunOptions& options, std::optional<engine::InputScript>& script) {
  if (options.inputFile.empty()) return true;
  engine::Input declared;
  scenes::DeclareInput(declared);
  auto loaded = engine::InputScript::Load(options.inputFile, declared);
  if (!loaded) {
    std::fprintf(stderr, "game: %s\n", engine::Printable(loaded.Error().ToString()).c_str());
    return false;
  }
  script = std::move(loaded).Value();
  // The same frames from the same start, or the replay would go elsewhere. The game steps
  // single-precision frames: times that round to the same one are the same.
  const auto refuse = [&](const std::string& what) {
    std::fprintf(stderr, "game: %s: %s\n", engine::Printable(options.inputFile).c_str(), what.c_str());
    return false;
  };
  if (const auto seconds = script->FrameTime()) {
    if (options.dtGiven && static_cast<float>(*seconds) != static_cast<float>(options.dt)) {
      return refuse("recorded at a frame time of " + engine::JsonNumber(*seconds) + " s; --dt " +
                    engine::JsonNumber(options.dt) + " would play it otherwise");
    }
    options.dt = *seconds;
    options.dtGiven = true;
  }
  if (const auto seed = script->Seed()) {
    if (options.seedGiven && *seed != options.seed) {
      return refuse("recorded with seed " + std::to_string(*seed) + "; --seed " + std::to_string(options.seed) +
                    " would play it otherwise");
    }
    options.seed = *seed;
    options.seedGiven = true;
  }
  return true;
}

StartedRun StartRun(engine::World& world, const RunOptions& options, std::optional<engine::InputScript> script) {
  StartedRun run;
  const bool playsLevel = options.level || !options.mapFile.empty() || options.start.kind != LevelStart::Kind::MapStart;
  const std::string scene = !options.scene.empty() ? options.scene
                            : playsLevel           ? scenes::kGameScene
                                                   : scenes::kHomeScene;
  if (!world.HasScene(scene)) {
    std::fprintf(stderr, "game: unknown scene '%s'\n", engine::Printable(scene).c_str());
    return run;
  }
  if (!options.record.empty() && scene != scenes::kGameScene) {
    std::fprintf(stderr, "game: --record: a recording starts with a level: give --level or --map\n");
    return run;
  }
  if (!options.mapFile.empty()) {
    const fs::path file = options.mapFile.filename();
    if (file.extension() != ".tmx") {
      std::fprintf(stderr, "game: --map: %s is not a .tmx map\n", engine::Printable(options.mapFile.string()).c_str());
      return run;
    }
    LevelChoice::Of(world).mapFile = LevelChoice::MapFile{kMapFileFolder, file.stem().string()};
  }
  // The level "Game" plays: the one asked for, else the stored one, else (a first launch) the
  // first; the home screen's level select writes the level itself.
  engine::SettingsStore& settings = world.GetSettings();
  const int stored = settings.GetInt("CurrentLevel");
  const int level = options.level ? *options.level : stored < 1 ? 1 : stored;
  // Without its map the level builder would leave the level empty and the run would look like
  // it played. The level played must have one; a run from the home screen needs the first
  // level, so that a folder without the game's maps is refused too (a stored level past the
  // last map is the game's business).
  const std::string map = LevelChoice::PlayedFile(world)
                              ? LevelChoice::MapResource(world)
                              : LevelChoice::MapResourceName(playsLevel ? level : options.level.value_or(1));
  const std::optional<std::string> text = world.GetResources().LoadText(map);
  if (!text) {
    if (!options.mapFile.empty()) {
      std::fprintf(stderr, "game: --map: cannot read %s\n", engine::Printable(options.mapFile.string()).c_str());
    } else {
      std::fprintf(stderr, "game: %sno map \"%s\" in the assets folder %s\n", options.level ? "--level: " : "",
                   map.c_str(), engine::Printable(world.GetResources().Root().string()).c_str());
    }
    return run;
  }
  if (const std::string wrong = CheckStart(world, options, map, *text); !wrong.empty()) {
    std::fprintf(stderr, "game: %s\n", engine::Printable(wrong).c_str());
    return run;
  }
  run.script = std::move(script);
  if (options.level || scene == scenes::kGameScene) settings.SetInt("CurrentLevel", level);
  if (options.start.kind != LevelStart::Kind::MapStart) {
    LevelChoice& choice = LevelChoice::Of(world);
    choice.start = options.start;
    choice.startMap = map;
  }
  if (options.unlockAll) {
    settings.SetInt("Level", std::max(settings.GetInt("Level"), scenes::CountLevelMaps(world.GetResources())));
  }
  world.LoadScene(scene);
  run.ok = true;
  return run;
}

std::string ReplayOptions(engine::World& world, const RunOptions& options) {
  std::string replay = !options.mapFile.empty() ? "--map " + options.mapFile.string() : std::string();
  if (options.mapFile.empty() || options.level) {
    replay += (replay.empty() ? "" : " ") + std::string("--level ") +
              std::to_string(world.GetSettings().GetInt("CurrentLevel"));
  }
  if (options.start.kind == LevelStart::Kind::Column) replay += " --at " + std::to_string(options.start.value);
  if (options.start.kind == LevelStart::Kind::Checkpoint) {
    replay += " --checkpoint " + std::to_string(options.start.value);
  }
  return replay;
}

}  // namespace app
