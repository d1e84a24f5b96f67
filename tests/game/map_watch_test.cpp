#include "game/level/MapWatch.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/game/fixture_levels.hpp"
#include "tests/game/map_kit_copy.hpp"
#include "engine/Log.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelManager.hpp"
#include "game/level/LevelLoad.hpp"
#include "game/level/LevelStart.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/support/scratch_files.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kShippedMaps = fs::path(GAME_SOURCE_DIR) / "assets" / "Maps";

// Level1 (the fixed one of tests/data/levels, two checkpoints and coins) in a designer's folder
// laid over the game's maps, played in a "Game" scene.
class MapWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = test::MakeScratchFolder("map_watch_test");
    ASSERT_FALSE(_folder.empty());
    ASSERT_TRUE(fs::exists(kShippedMaps / "Tileset_1.png")) << "the build copies the tileset pictures next to the maps";
    fs::copy_file(kShippedMaps / "Tileset_1.png", _folder / "Tileset_1.png");
    test::CopyMapKit(kShippedMaps, _folder);
    _original = test::ReadFile(fs::path(test::FixtureLevelsFolder()) / "Level1.tmx");
    Save(_original);
    _resources.Mount("Maps", _folder);
    _settings.SetInt("CurrentLevel", 1);
    _world = std::make_unique<engine::World>(engine::WorldConfig{&_settings, &_resources, 1});
    scenes::Install(*_world);
    _world->LoadScene(scenes::kGameScene);
    Run(3);
  }
  void TearDown() override {
    _world.reset();
    fs::remove_all(_folder);
  }

  // As Tiled saves: a new file renamed over the old one, a second later than the last save.
  void Save(const std::string& text) {
    const fs::path file = _folder / "Level1.tmx";
    std::ofstream(_folder / "Level1.tmx.new", std::ios::binary) << text;
    fs::rename(_folder / "Level1.tmx.new", file);
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(++_saves));
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) _world->Frame(1.0f / 60.0f);
  }
  engine::GameObject& Player() const { return *_world->FindWithTag("Player"); }
  int Count(std::string_view name) const {
    int count = 0;
    for (const auto& o : _world->Objects()) count += o->Name() == name && !o->IsDestroying();
    return count;
  }

  fs::path _folder;
  std::string _original;
  int _saves = 0;
  engine::Resources _resources{fs::path(GAME_SOURCE_DIR) / "assets"};
  engine::MemorySettingsStore _settings;
  std::unique_ptr<engine::World> _world;
  level::MapWatch _watch;
};

TEST_F(MapWatchTest, ASavedMapRebuildsTheLevelAtTheCheckpointReachedAndABrokenOneKeepsItRunning) {
  _watch.Look(*_world);  // the first look only notes the file
  const int coins = Count("Coin");
  ASSERT_GT(coins, 0);
  const LevelLoad& level = *GameManager::Of(*_world)->_levelLoad;
  const engine::Vec3 second = *level::CheckpointFromLeft(level.CheckPoints(), 2);
  Player().GetTransform().SetPosition(second);  // the player walks onto the second checkpoint
  Run(3);
  ASSERT_EQ(LevelManager::Instance(*_world)->currentCheckPoint, second);

  // One coin fewer, saved: the level is built from the new map, the player at that checkpoint.
  const std::size_t coin = _original.find("<object", _original.find("name=\"coins\""));
  std::string edited = _original;
  edited.erase(coin, edited.find("/>", coin) + 2 - coin);
  Save(edited);
  engine::LogCapture log;
  _watch.Look(*_world);
  EXPECT_EQ(_watch.Reloads(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "saved: the level is built again at checkpoint 2"));
  Run(3);
  EXPECT_EQ(Count("Coin"), coins - 1);
  EXPECT_EQ(Player().GetTransform().Position().x, second.x);
  EXPECT_EQ(_watch.Notice(), "");

  // Saved half-written: the checker's error in the log and on screen, the level plays on.
  Save(edited.substr(0, edited.size() / 2));
  log.Clear();
  _watch.Look(*_world);
  EXPECT_EQ(_watch.Reloads(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level1.tmx: error: line "));
  EXPECT_TRUE(_watch.Notice().starts_with("NOT BUILT AGAIN: ")) << _watch.Notice();
  EXPECT_NE(_watch.Notice().find("Level1.tmx: error: line "), std::string::npos) << _watch.Notice();
  Player().GetTransform().SetPosition(second + engine::Vec3(3, 0, 0));
  Run(30);
  EXPECT_EQ(Count("Coin"), coins - 1);
  EXPECT_EQ(_world->ActiveScene(), "Game");
  _watch.Look(*_world);  // unchanged since: nothing more
  EXPECT_EQ(_watch.Reloads(), 1);

  // Gone for a moment (a save in progress), then the original back: built again.
  fs::remove(_folder / "Level1.tmx");
  _watch.Look(*_world);
  EXPECT_EQ(_watch.Reloads(), 1);
  Save(_original);
  _watch.Look(*_world);
  EXPECT_EQ(_watch.Reloads(), 2) << _watch.Notice();
  EXPECT_EQ(_watch.Notice(), "");
  Run(3);
  EXPECT_EQ(Count("Coin"), coins);

  // A map that reads is built whatever else the checker says of it: a picture it lacks is an
  // error of the checker's, in the log, and the level plays without the picture.
  std::string pictureless = _original;
  pictureless.replace(pictureless.find("Tileset_1.png"), 13, "Missing.png");
  Save(pictureless);
  log.Clear();
  _watch.Look(*_world);
  EXPECT_EQ(_watch.Reloads(), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "image 'Missing.png' not found"));
  EXPECT_EQ(_watch.Notice(), "");
}

TEST_F(MapWatchTest, OnlyALevelRunningIsWatched) {
  _world->LoadScene(scenes::kHomeScene);
  Run(1);
  _watch.Look(*_world);
  Save(_original + " ");
  _watch.Look(*_world);
  EXPECT_EQ(_watch.Reloads(), 0);
  EXPECT_EQ(_world->ActiveScene(), "Home");
}

}  // namespace
