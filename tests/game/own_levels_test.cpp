#include "game/menu/OwnLevels.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/game/fixture_levels.hpp"
#include "engine/Ui.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/LevelChoice.hpp"
#include "game/level/LevelLoad.hpp"
#include "game/menu/HomeManager.hpp"
#include "game/menu/LevelPanel.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/support/scratch_files.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(GAME_SOURCE_DIR) / "assets";
// The first level as it was when these tests were written (tests/data/levels).
const fs::path kFirstLevel = fs::path(test::FixtureLevelsFolder()) / "Level1.tmx";

// The home screen of a player whose data folder has a "levels" folder, mounted as a run
// mounts it: what its maps name and it lacks comes from the game's own maps.
class OwnLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path scratch = test::MakeScratchFolder("own_levels_test");
    ASSERT_FALSE(scratch.empty());
    _levels = scratch / "levels";
    fs::create_directories(_levels);
    _resources.Mount(kOwnLevelsFolder, _levels, "Maps");
  }
  void TearDown() override {
    _world.reset();
    fs::remove_all(_levels.parent_path());
  }

  // A copy of the first level, named `name`, dropped in alone: its tileset picture and the
  // kit's pictures are the game's.
  void AddGoodLevel(const std::string& name) {
    ASSERT_TRUE(fs::exists(kAssets / "Maps" / "Tileset_1.png"))
        << "the build copies the tileset pictures next to the maps";
    std::ofstream(_levels / (name + ".tmx"), std::ios::binary) << test::ReadFile(kFirstLevel);
  }
  void Run(int frames = 1) {
    for (int i = 0; i < frames; ++i) _world->Frame(1.0f / 60.0f);
  }
  // The level select, turned to its first page of the player's own levels.
  LevelPanel& OpenOwnPage() {
    _world = std::make_unique<engine::World>(engine::WorldConfig{&_settings, &_resources, 1});
    scenes::Install(*_world);
    _world->LoadScene(scenes::kHomeScene);
    Run();
    _world->FindByName("HomeManager")->GetComponent<HomeManager>()->ShowLevelPanel();
    Run();
    auto* panel = _world->FindByName("LevelPanel")->GetComponent<LevelPanel>();
    for (int page = 0; page <= panel->maxPanelIndex; ++page) panel->NextPanel();
    Run();
    return *panel;
  }
  std::string Text(const char* object) const {
    const engine::GameObject* found = _world->FindByName(object);
    return found ? found->GetComponent<engine::Label>()->text : "(hidden)";
  }
  engine::GameObject& Row(int number) const {
    for (const auto& o : _world->Objects()) {
      if (o->Name() == "Own" + std::to_string(number)) return *o;
    }
    throw std::runtime_error("no row");
  }
  std::string RowText(int number, const char* label) const {
    return Row(number).FindChild(label)->GetComponent<engine::Label>()->text;
  }

  fs::path _levels;
  engine::Resources _resources{kAssets};
  engine::MemorySettingsStore _settings;
  std::unique_ptr<engine::World> _world;
};

TEST_F(OwnLevelsTest, AGoodMapIsPlayedFromItsPageAndABrokenOneShowsItsFirstError) {
  AddGoodLevel("Meadow");
  std::ofstream(_levels / "Broken.tmx", std::ios::binary) << "<map version=\"1.10\" orientation=\"orthogonal\"";
  std::ofstream(_levels / "notes.txt") << "not a map";
  // Reads, though the checker misses its picture: it plays, without the picture.
  std::string pictureless = test::ReadFile(kFirstLevel);
  pictureless.replace(pictureless.find("Tileset_1.png"), 13, "Missing.png");
  std::ofstream(_levels / "Pictureless.tmx", std::ios::binary) << pictureless;
  LevelPanel& panel = OpenOwnPage();
  EXPECT_EQ(Text("Header"), "MY LEVELS");
  EXPECT_EQ(Text("Page"), std::to_string(panel.maxPanelIndex + 2) + "/" + std::to_string(panel.maxPanelIndex + 2));
  EXPECT_EQ(Text("Level1"), "(hidden)");  // the game's own buttons are hidden here

  // In name order: the broken one first, with the reader's line, and not to be pressed.
  EXPECT_TRUE(Row(1).IsActiveSelf());
  EXPECT_EQ(RowText(1, "Name"), "Broken");
  EXPECT_TRUE(RowText(1, "Problem").starts_with("line 1: ")) << RowText(1, "Problem");
  EXPECT_FALSE(Row(1).GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(RowText(2, "Name"), "Meadow");
  EXPECT_EQ(RowText(2, "Problem"), "");
  EXPECT_EQ(RowText(3, "Name"), "Pictureless");
  EXPECT_EQ(RowText(3, "Problem"), "");
  EXPECT_TRUE(Row(3).GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(Row(4).IsActiveSelf());
  panel.LoadOwnLevel(0);
  Run();
  EXPECT_EQ(_world->ActiveScene(), "Home");

  // The good one plays as a level of its own name.
  Row(2).GetComponent<engine::Button>()->Click();
  Run(3);
  ASSERT_EQ(_world->ActiveScene(), "Game");
  ASSERT_NE(GameManager::Entry(*_world, &GameManager::_levelLoad), nullptr);
  EXPECT_EQ(GameManager::Of(*_world)->_levelLoad->MapResource(), "OwnLevels/Meadow");
  EXPECT_NE(GameManager::Of(*_world)->_levelLoad->Map(), nullptr);
  EXPECT_EQ(_resources.Resolve("OwnLevels/Tileset_1.png"), kAssets / "Maps" / "Tileset_1.png");
  EXPECT_EQ(LevelChoice::Title(*_world), "MEADOW");

  // Back home, a level of the game's is the game's again.
  _world->LoadScene(scenes::kHomeScene);
  Run();
  _world->FindByName("HomeManager")->GetComponent<HomeManager>()->ShowLevelPanel();
  Run();
  _world->FindByName("LevelPanel")->GetComponent<LevelPanel>()->LoadLevel(1);
  Run(3);
  EXPECT_EQ(GameManager::Of(*_world)->_levelLoad->MapResource(), "Level1");
}

TEST_F(OwnLevelsTest, WithoutMapsThePageSaysWhereToPutThem) {
  OpenOwnPage();
  EXPECT_EQ(Text("Header"), "MY LEVELS");
  EXPECT_NE(Text("OwnHint").find(_levels.filename().string()), std::string::npos) << Text("OwnHint");
  EXPECT_FALSE(Row(1).IsActiveSelf());
}

TEST(OwnLevels, ARunWithoutAFolderForThemHasNoPageOfThem) {
  engine::Resources resources(kAssets);
  engine::MemorySettingsStore settings;
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  world.LoadScene(scenes::kHomeScene);
  world.Frame(1.0f / 60.0f);
  world.FindByName("HomeManager")->GetComponent<HomeManager>()->ShowLevelPanel();
  world.Frame(1.0f / 60.0f);
  auto* panel = world.FindByName("LevelPanel")->GetComponent<LevelPanel>();
  for (int page = 0; page <= panel->maxPanelIndex + 1; ++page) panel->NextPanel();
  EXPECT_EQ(panel->PanelIndex(), panel->maxPanelIndex);
  EXPECT_TRUE(FindOwnLevels(resources).empty());
}

}  // namespace
