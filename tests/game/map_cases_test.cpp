// Damaged and odd maps, each through the map check and through building the level: the check
// says what the game will do, and the game does it without crashing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/LevelLoad.hpp"
#include "game/level/MapCheck.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/support/scratch_files.hpp"

namespace {

namespace fs = std::filesystem;

fs::path Fixture(const std::string& name) { return fs::path(GAME_TEST_DATA) / "level" / name; }

// What `game --check-map` exits with for this report.
int Status(const level::MapCheckReport& report) {
  if (!report.errors.empty()) return 2;
  return report.warnings.empty() ? 0 : 1;
}

bool AnyContains(const std::vector<std::string>& lines, std::string_view text) {
  for (const auto& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Builds the "Game" scene from the resources' map "Level3", runs a few frames and returns the
// level's tileset image name (empty: no map was built, and the game went back home).
std::string BuildLevel(engine::Resources& resources) {
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", 3);
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  world.LoadScene("Game");
  for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60.0f);
  if (world.ActiveScene() != scenes::kGameScene) return {};
  return GameManager::Of(world)->_levelLoad->mapName;
}

struct MapCase {
  const char* file;
  int status;                // of the check: 0 clean, 1 warnings, 2 errors
  const char* checkSays;     // part of one of its lines; "" for a clean map
  engine::LogLevel builder;  // the level of the builder's line about it
  const char* builderSays;   // part of that line; "" when the builder has nothing to say
};

void PrintTo(const MapCase& c, std::ostream* out) { *out << c.file; }

class MapCases : public testing::TestWithParam<MapCase> {};

TEST_P(MapCases, TheCheckSaysWhatBuildingTheLevelDoes) {
  const MapCase& c = GetParam();
  const level::MapCheckReport report = level::CheckMapFile(Fixture(c.file), {});
  EXPECT_EQ(Status(report), c.status);
  if (*c.checkSays) {
    EXPECT_TRUE(AnyContains(report.errors, c.checkSays) || AnyContains(report.warnings, c.checkSays)) << c.checkSays;
  }

  engine::LogCapture log;
  engine::Resources resources{Fixture("")};
  resources.AddText("Level3", test::ReadFile(Fixture(c.file)));
  const std::string tileset = BuildLevel(resources);
  EXPECT_EQ(tileset.empty(), c.status == 2 && c.builder == engine::LogLevel::Error);  // built unless refused
  if (*c.builderSays) {
    EXPECT_TRUE(log.Contains(c.builder, c.builderSays)) << c.builderSays;
  } else {
    for (const auto& line : log.Lines()) {
      if (line.text.find("no object layer \"trap\"") == std::string::npos) {
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
      }
    }
  }
}

constexpr const char* kFarObject = "object 2 (line 9) of layer \"physics\" skipped: x is 1e+39 pixels";
constexpr const char* kHugeTiles = "tileset \"huge\" (firstgid 65) skipped: its tile 99999 reaches pixel 6553600000";
constexpr const char* kBadOpacity = "layer \"ground\" (line 6) skipped with everything in it: opacity 2";
using enum engine::LogLevel;

INSTANTIATE_TEST_SUITE_P(Maps, MapCases,
                         testing::Values(MapCase{"clean.tmx", 0, "", Info, ""},
                                         MapCase{"far_object.tmx", 1, kFarObject, Warning, kFarObject},
                                         MapCase{"huge_tiles.tmx", 1, kHugeTiles, Warning, kHugeTiles},
                                         MapCase{"bad_opacity.tmx", 1, kBadOpacity, Warning, kBadOpacity},
                                         // Tiles past the map's edge are built; the camera and bounds keep to the map.
                                         MapCase{"wide_layer.tmx", 1,
                                                 "'ground' is 8 x 2 tiles, larger than its map (4 x 2)", Info, ""},
                                         // The game draws tiles of a missing picture in a warning colour.
                                         MapCase{"missing_image.tmx", 2, "image 'gone.png' not found", Info, ""},
                                         MapCase{"broken.tmx", 2, "XML error", Error, "Level3"}));

TEST(MapCases, AMapOverTheSizeLimitIsRefusedByTheCheckAndTheGameAlike) {
  const fs::path folder = fs::path(testing::TempDir()) / ("map_cases_big." + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string clean = test::ReadFile(Fixture("clean.tmx"));
  const std::string comment = "<!--" + std::string(engine::Resources::kMaxFileBytes, '-') + "-->\n";
  const std::size_t afterProlog = clean.find('\n') + 1;
  std::ofstream(folder / "Level3.tmx", std::ios::binary)
      << clean.substr(0, afterProlog) << comment << clean.substr(afterProlog);
  fs::copy_file(Fixture("Tileset_5.png"), folder / "Tileset_5.png", fs::copy_options::overwrite_existing);

  const level::MapCheckReport report = level::CheckMapFile(folder / "Level3.tmx", {});
  EXPECT_EQ(Status(report), 2);
  EXPECT_TRUE(AnyContains(report.errors, "larger than 16777216 bytes")) << testing::PrintToString(report.errors);

  engine::LogCapture log;
  engine::Resources resources{folder};
  EXPECT_EQ(BuildLevel(resources), "");
  EXPECT_TRUE(log.Contains(Error, "no map resource \"Level3\""));
  fs::remove_all(folder);
}

TEST(MapCases, WarningsOfOneKindAreCappedWithALineCountingTheRest) {
  const fs::path file = fs::path(testing::TempDir()) / ("map_cases_outside." + std::to_string(::getpid()) + ".tmx");
  std::string objects;
  for (int i = 0; i < 500; ++i) objects += "<object x=\"" + std::to_string(-32 * (i + 1)) + "\" y=\"0\"/>\n";
  std::ofstream(file)
      << "<map orientation=\"orthogonal\" width=\"4\" height=\"2\" tilewidth=\"32\" tileheight=\"32\">\n"
         "<objectgroup name=\"player\"><object x=\"0\" y=\"0\"/></objectgroup>\n"
         "<objectgroup name=\"coins\">\n"
      << objects << "</objectgroup>\n<objectgroup name=\"checkpoint\">\n"
      << objects << "</objectgroup>\n</map>\n";
  const level::MapCheckReport report = level::CheckMapFile(file, {});
  // Both layers' objects are one kind: 20 lines, then one counting the other 980.
  ASSERT_EQ(report.warnings.size(), 21u);
  EXPECT_NE(report.warnings[0].find("line 4: object at tile (-1, 0) of layer \"coins\" lies outside the map"),
            std::string::npos)
      << report.warnings[0];
  EXPECT_NE(report.warnings[20].find("980 more like: line 4: object at tile (-1, 0) of layer \"coins\""),
            std::string::npos)
      << report.warnings[20];
  fs::remove(file);
}

}  // namespace
