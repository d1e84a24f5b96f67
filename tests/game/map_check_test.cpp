#include "game/level/MapCheck.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Fixture(const char* name) { return std::string(GAME_TEST_DATA) + "/level/" + name; }

bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(MapCheck, ACleanMapHasNothingToSay) {
  const auto report = level::CheckMapFile(Fixture("clean.tmx"), {});
  EXPECT_TRUE(report.errors.empty());
  EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
}

TEST(MapCheck, WarnsAboutEverythingTheObjectPassWouldSkip) {
  const auto report = level::CheckMapFile(Fixture("odd.tmx"), {});
  EXPECT_TRUE(report.errors.empty());
  const char* expected[] = {
      "tileset image \"my_tiles.png\" is not one of the game's tilesets",
      "line 7: object of layer \"coins\" skipped: 'x' and 'y' must be whole numbers",
      "object at tile (0, 0) of layer \"enemies\": \"\" is not one of the layer's kinds",
      "object at tile (1, 0) of layer \"enemies\" has the property \"kind\" 4 times",
      "no \"player\" layer",
  };
  for (const char* text : expected) EXPECT_TRUE(AnyContains(report.warnings, text)) << text;
  for (const auto& line : report.warnings) EXPECT_EQ(line.rfind(Fixture("odd.tmx") + ": warning: ", 0), 0u) << line;
  EXPECT_FALSE(AnyContains(report.warnings, "<properties>"))
      << "the map's own properties are read as Tiled writes them";
}

// A pile of objects costs every frame, and an enemy's repeated property spawns once per repeat;
// a second set of properties on one object overrides the first.
TEST(MapCheck, WarnsAboutPilesOfObjectsAndRepeatedProperties) {
  const auto report = level::CheckMapFile(Fixture("piles.tmx"), {});
  EXPECT_TRUE(report.errors.empty());
  const std::vector<std::string> expected = {
      Fixture("piles.tmx") +
          ": warning: tmx: [piles.tmx] line 18: a second <properties> in <object>: it overrides the first's of each "
          "name",
      Fixture("piles.tmx") + ": warning: object at tile (6, -1) of layer \"enemies\" has the property \"kind\" 2 times",
      Fixture("piles.tmx") + ": warning: 5 objects on tile (2, -1), more than 4: a pile costs time in every frame",
  };
  EXPECT_EQ(report.warnings, expected);
}

TEST(MapCheck, AnEnemyValueThatNamesNoKindIsAWarning) {
  const auto report = level::CheckMapFile(Fixture("odd.tmx"), {});
  EXPECT_TRUE(report.errors.empty()) << "the level is built without it";
  const std::pair<const char*, bool> values[] = {
      {"Snail", true}, {"dragon", true}, {"skeleton", false}, {"hedgehog", false}};
  for (const auto& [value, warned] : values) {
    EXPECT_EQ(AnyContains(report.warnings, "object at tile (1, 0) of layer \"enemies\": \"" + std::string(value) +
                                               "\" is not one of the layer's kinds; it spawns nothing"),
              warned)
        << value;
  }
}

TEST(MapCheck, UnreadableOrUnbuildableMapsAreErrors) {
  const auto broken = level::CheckMapFile(Fixture("missing.tmx"), {});
  ASSERT_EQ(broken.errors.size(), 1u);
  EXPECT_NE(broken.errors[0].find(": error: "), std::string::npos);
  const auto iso = level::CheckMapFile(std::string(GAME_TEST_DATA) +
                                           "/tmx/corpus/tiled/util/java/libtiled-java/src/test/resources/"
                                           "isometric_grass_and_water/isometric_grass_and_water.tmx",
                                       {});
  ASSERT_EQ(iso.errors.size(), 1u);
  EXPECT_NE(iso.errors[0].find("only orthogonal maps are built"), std::string::npos);
}

}  // namespace
