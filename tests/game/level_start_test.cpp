/*
 * Checks where a level begins when a start other than the map's own is asked for. The first tests
 * call level::StandingPoint directly on parsed maps. The later ones build the whole "Game" scene
 * through StartedLevel, which sets the level number and the LevelChoice before the scene loads,
 * then runs frames. Positions are in tiles with y pointing up, so row 10 of a map is y = -10.
 */
#include "game/level/LevelStart.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelManager.hpp"
#include "game/level/LevelChoice.hpp"
#include "game/player/CameraController.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tmx/Loader.hpp"

namespace {

const std::string kFolder = std::string(GAME_TEST_DATA) + "/start";

// Gives the fixture as text, so the same map can be parsed directly or registered under several
// level names. A file that cannot be opened gives an empty string here.
std::string MapText() {
  std::ifstream file(kFolder + "/columns.tmx");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(LevelStart, AColumnsStartStandsOnItsHighestGroundWithRoomAbove) {
  const auto map = tmx::ParseMap(MapText(), "columns.tmx");
  ASSERT_TRUE(map) << map.Error().ToString();
  struct Case {
    int column;
    // Empty when the column offers no place to stand, which includes columns outside the map.
    std::optional<engine::Vec3> at;
    const char* what;
  };
  const Case cases[] = {
      {0, engine::Vec3(0, -10, 0), "the ground's top tile is row 11: the player stands in row 10"},
      {8, engine::Vec3(8, -6, 0), "a ledge is the highest ground"},
      {10, engine::Vec3(10, -10, 0), "a roof at the map's top edge leaves no room on it"},
      {12, std::nullopt, "a tile of room under each ceiling is too little"},
      {14, engine::Vec3(14, -9, 0), "a slope's height at the column's middle, the tile above it"},
      {16, engine::Vec3(16, -10, 0), "a NoCollider box is no ground"},
      {18, engine::Vec3(18, -10, 0), "nor is a hidden one"},
      {79, engine::Vec3(79, -10, 0), "the last column"},
      {80, std::nullopt, "past the map"},
      {-1, std::nullopt, "before it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(level::StandingPoint(*map, c.column), c.at);
  }
}

// The box's own position is tile (0, 11). The group moves it by 32 and -64 pixels, so its top is
// at 352 - 64 = 288, which is row 9 of column 1. The player stands in row 8, and column 0 is left
// without ground.
TEST(LevelStart, TheGroundStandsWhereItsGroupsPutIt) {
  const auto map = tmx::ParseMap(R"(<map version="1.10" orientation="orthogonal" width="4" height="16"
      tilewidth="32" tileheight="32"><group offsetx="32" offsety="-64"><objectgroup name="physics">
      <object x="0" y="352" width="32" height="32"/></objectgroup></group></map>)",
                                 "grouped.tmx");
  ASSERT_TRUE(map) << map.Error().ToString();
  EXPECT_EQ(level::StandingPoint(*map, 0), std::nullopt);
  EXPECT_EQ(level::StandingPoint(*map, 1), engine::Vec3(1, -8, 0));
}

// The level scene of the fixture map as level 3, with a start asked for.
struct StartedLevel {
  // The world is handed pointers to the resources and the settings, so both are declared before it
  // and are destroyed after it.
  engine::Resources resources{kFolder};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;

  // The default map name matches the CurrentLevel set below, so the start applies. Both names hold
  // the same map, which leaves the name as the one difference when "Level4" is passed.
  StartedLevel(LevelStart start, const std::string& startMap = "Level3") {
    resources.AddText("Level3", MapText());
    resources.AddText("Level4", MapText());
    settings.SetInt("CurrentLevel", 3);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    LevelChoice& choice = LevelChoice::Of(*world);
    choice.start = start;
    choice.startMap = startMap;
    world->LoadScene("Game");
    Run(3);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame(1.0f / 60.0f);
  }
  engine::Vec3 Player() const { return world->FindWithTag("Player")->GetTransform().Position(); }
  float CameraX() const { return world->FindWithTag("MainCamera")->GetTransform().Position().x; }
  // Where a respawn at `x` puts the camera: the view's left edge 2.4 tiles left of it.
  float RespawnCameraX(float x) const {
    return x + 0.5f * GameManager::Of(*world)->_camera->CameraBounds.Size().x - 2.4f;
  }
};

// Checkpoint(1) is expected at column 30 although the map lists column 50 first, so checkpoints
// count from left to right.
TEST(LevelStart, TheLevelStartsThereWithTheCameraAsAtARespawnAndRespawnsThereToo) {
  struct Case {
    LevelStart start;
    engine::Vec3 at;
  };
  // The checkpoints stand at columns 50 and 30 in the map's order.
  for (const Case& c : {Case{LevelStart::Column(8), {8, -6, 0}}, Case{LevelStart::Checkpoint(1), {30, -10, 0}},
                        Case{LevelStart::Checkpoint(2), {50, -10, 0}}}) {
    SCOPED_TRACE(c.at.x);
    StartedLevel level(c.start);
    EXPECT_EQ(LevelManager::Instance(*level.world)->currentCheckPoint, c.at);
    EXPECT_EQ(level.Player().x, c.at.x);
    // The body may settle a little on the ground, so y has a tolerance, but one below a whole
    // tile: a wrong row still fails.
    EXPECT_NEAR(level.Player().y, c.at.y, 0.6f);
    EXPECT_FLOAT_EQ(level.CameraX(), level.RespawnCameraX(c.at.x));

    level.Run(60);  // standing, not falling
    EXPECT_NEAR(level.Player().y, c.at.y, 0.6f);
    LevelManager::Instance(*level.world)->KillPlayer();
    // 150 frames are 2.5 seconds, time for the death to play out and the player to return.
    level.Run(150);
    EXPECT_EQ(level.Player().x, c.at.x);
    // The position alone would also match if the player had never died, so the hearts are checked
    // too.
    EXPECT_EQ(GameManager::Of(*level.world)->_heart, 2);
  }
}

// The level played is 3 while the start names "Level4", so the player and the first checkpoint
// keep the map's own start at column 2.
TEST(LevelStart, OnlyTheLevelItWasAskedForStartsThere) {
  StartedLevel level(LevelStart::Column(8), "Level4");
  EXPECT_EQ(level.Player().x, 2.0f);
  EXPECT_EQ(LevelManager::Instance(*level.world)->currentCheckPoint, engine::Vec3(2, -10, 0));
}

}  // namespace
