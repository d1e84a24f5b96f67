/*
 * Runs the map check over fixture maps and compares what it reports with the lines a level
 * designer should see. Each call of level::CheckMapFile returns a report with two lists of text,
 * errors and warnings, whose lines begin with the path of the map. Some tests compare a whole
 * list, which also fixes its order and rules out extra lines. Others search for a part of a line
 * with AnyContains, which leaves room for further findings.
 */
#include "game/level/MapCheck.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Fixture(const char* name) { return std::string(GAME_TEST_DATA) + "/level/" + name; }

// Looks for the text anywhere within a single line; it does not match across two lines.
bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(MapCheck, ACleanMapHasNothingToSay) {
  const auto report = level::CheckMapFile(Fixture("clean.tmx"), {});
  EXPECT_TRUE(report.errors.empty());
  // The streamed message is evaluated only when the expectation fails, and then the list has a
  // first element, so front() is valid.
  EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
}

// One map carries many oddities, so most warnings are looked up by a part of their text. The
// errors are few and are compared in full.
TEST(MapCheck, WarnsAboutEverythingTheObjectPassWouldSkip) {
  const auto report = level::CheckMapFile(Fixture("odd.tmx"), {});
  const char* expected[] = {
      "tileset image \"my_tiles.png\" is not one of the game's tilesets",
      "line 8: object at tile (0, 0) of layer \"enemies\": \"\" is not one of the layer's kinds",
      "line 9: object at tile (1, 0) of layer \"enemies\" has the property \"kind\" 4 times",
  };
  for (const char* text : expected) EXPECT_TRUE(AnyContains(report.warnings, text)) << text;
  // rfind with position 0 can match only at the start, so each warning must begin with the file's
  // path and the word "warning".
  for (const auto& line : report.warnings) EXPECT_EQ(line.rfind(Fixture("odd.tmx") + ": warning: ", 0), 0u) << line;
  // These two expect silence: the first about valid properties of the map, the second about a coin
  // that is slightly off the grid.
  EXPECT_FALSE(AnyContains(report.warnings, "<properties>"))
      << "the map's own properties are read as Tiled writes them";
  EXPECT_FALSE(AnyContains(report.warnings, "coins")) << "a coin at a fraction of a pixel stands on its tile";
  // Without a start or a way to finish, the level cannot be played through.
  const std::vector<std::string> errors = {
      Fixture("odd.tmx") +
          ": error: line 2: no \"player\" object: the player would start where the scene puts it, not on "
          "the level",
      Fixture("odd.tmx") +
          ": error: line 2: no \"finish\" object and no enemy marked \"boss\": the level cannot be finished",
  };
  EXPECT_EQ(report.errors, errors);
}

// A pile of objects costs every frame, and an enemy's repeated property spawns once per repeat;
// a second set of properties on one object overrides the first.
TEST(MapCheck, WarnsAboutPilesOfObjectsAndRepeatedProperties) {
  const auto report = level::CheckMapFile(Fixture("piles.tmx"), {});
  EXPECT_TRUE(report.errors.empty());
  // The order is part of the expectation: first what the parser noticed, then the finding about a
  // single object, then the pile on a tile. Five objects are the smallest pile that is reported,
  // as the limit of 4 is itself allowed.
  const std::vector<std::string> expected = {
      Fixture("piles.tmx") +
          ": warning: tmx: [piles.tmx] line 18: a second <properties> in <object>: it overrides the first's of each "
          "name",
      Fixture("piles.tmx") +
          ": warning: line 21: object at tile (6, 1) of layer \"enemies\" has the property \"kind\" 2 times",
      Fixture("piles.tmx") + ": warning: 5 objects on tile (2, 1), more than 4: a pile costs time in every frame",
  };
  EXPECT_EQ(report.warnings, expected);
}

// The check says what the level skips on a tile with more than four things to spawn, as the
// level itself does; colliders take no share of them, though they make a pile.
TEST(MapCheck, SaysWhatTheLevelSkipsOnATileWithTooManyThingsToSpawn) {
  const auto report = level::CheckMapFile(Fixture("spawn_piles.tmx"), {});
  EXPECT_TRUE(report.errors.empty()) << report.errors.front();
  const std::string prefix = Fixture("spawn_piles.tmx") + ": warning: ";
  // The number skipped is the total less 4: 7 gives 3, 6 gives 2, 5 gives 1. The last tile holds 8
  // objects but gets the milder pile warning, as too few of them are things to spawn.
  const std::vector<std::string> expected = {
      prefix + "tile (2, 8) has 7 things to spawn, more than 4: the level builds the first 4 and skips 3",
      prefix + "tile (6, 8) has 6 things to spawn, more than 4: the level builds the first 4 and skips 2",
      prefix + "tile (10, 8) has 5 things to spawn, more than 4: the level builds the first 4 and skips 1",
      prefix + "8 objects on tile (14, 8), more than 4: a pile costs time in every frame",
  };
  EXPECT_EQ(report.warnings, expected);
}

TEST(MapCheck, AnEnemyValueThatNamesNoKindIsAWarning) {
  const auto report = level::CheckMapFile(Fixture("odd.tmx"), {});
  const std::pair<const char*, bool> values[] = {
      {"Snail", true}, {"dragon", true}, {"skeleton", false}, {"hedgehog", false}};
  for (const auto& [value, warned] : values) {
    EXPECT_EQ(
        AnyContains(report.warnings, "line 9: object at tile (1, 0) of layer \"enemies\": \"" + std::string(value) +
                                         "\" is not one of the layer's kinds; it spawns nothing"),
        warned)
        << value;
  }
}

// A file that is not there and a map that reads but is isometric both end as one error in the
// report, not as an exception or an empty report.
TEST(MapCheck, UnreadableOrUnbuildableMapsAreErrors) {
  const auto broken = level::CheckMapFile(Fixture("missing.tmx"), {});
  // ASSERT stops the test here if the list has another size, since the next line reads element 0.
  ASSERT_EQ(broken.errors.size(), 1u);
  EXPECT_NE(broken.errors[0].find(": error: "), std::string::npos);
  // The isometric map is a real Tiled example, so the refusal is for its orientation and not for
  // damage.
  const auto iso = level::CheckMapFile(std::string(GAME_TEST_DATA) +
                                           "/tmx/corpus/tiled/util/java/libtiled-java/src/test/resources/"
                                           "isometric_grass_and_water/isometric_grass_and_water.tmx",
                                       {});
  ASSERT_EQ(iso.errors.size(), 1u);
  EXPECT_NE(iso.errors[0].find("only orthogonal maps are built"), std::string::npos);
}

}  // namespace

namespace {

// Each of these maps reads and builds, and each makes a broken level in its own way: the check
// says what is wrong, where Tiled shows it, with the line of the map file. Errors for a level
// that cannot be finished, warnings for one that is spoiled.
TEST(MapCheck, EveryMistakeThatBreaksALevelHasItsLine) {
  // The castle's gate stands 6 tiles to the right of the finish object. With the pole at tile 2
  // the gate is at 8, so a wall at 5 blocks the way; with the pole at 9 the gate would be at 15,
  // past the map's edge. Both make the level impossible to finish and are errors, while a gap or
  // an invisible wall leaves it playable and is a warning.
  const struct {
    const char* file;
    // 0 for a map without findings, 1 for warnings alone, 2 as soon as there is an error.
    int status;
    const char* line;  // the whole line after "<file>: ", or "" for none
  } cases[] = {
      {"clean.tmx", 0, ""},
      {"boss.tmx", 0, ""},
      {"block_look.tmx", 1,
       "warning: line 23: object at tile (6, 0) of layer \"destroyable_blocks\": look \"7\" (property \"1\") is none "
       "of 0, 1 or 2; the block shows look 0"},
      {"block_content.tmx", 1,
       "warning: line 23: object at tile (6, 0) of layer \"bonus_blocks\": content \"mushroom\" (property \"1\") is "
       "none of coin, star, mush or flower; the block holds nothing"},
      {"no_finish.tmx", 2,
       "error: line 3: no \"finish\" object and no enemy marked \"boss\": the level cannot be finished"},
      {"castle_wall.tmx", 2,
       "error: line 21: object at tile (2, 2) of layer \"finish\": a wall at tile (5, 2) stands between the pole "
       "and its castle's gate: the level cannot be finished"},
      {"castle_outside.tmx", 2,
       "error: line 20: object at tile (9, 2) of layer \"finish\": its castle's gate, 6 tiles to the right at tile "
       "(15, 2), is outside the map: the level cannot be finished"},
      {"no_start.tmx", 2,
       "error: line 3: no \"player\" object: the player would start where the scene puts it, not on the level"},
      {"outside.tmx", 1,
       "warning: line 23: object at tile (15, 1) of layer \"coins\" lies outside the map (14 x 4 tiles)"},
      {"gap.tmx", 1,
       "warning: line 13: columns 10 to 11: a gap in the ground with no \"trap\" below it: whoever falls in falls "
       "until the camera gives up"},
      {"trap_on_ground.tmx", 1,
       "warning: line 7: tile (10, 3): a \"trap\" area over a ground tile: it looks walkable but kills"},
      {"tile_without_box.tmx", 1,
       "warning: line 7: tile (12, 3) of layer \"Front\" is ground with no \"physics\" box under it: the player falls "
       "through it"},
      {"box_without_tile.tmx", 1,
       "warning: line 15: the \"physics\" box covers tile (11, 1), where no ground is drawn in layer \"Front\": an "
       "invisible wall"},
      {"path_into_wall.tmx", 1,
       "warning: line 24: object at tile (10, 2) of layer \"platform_horizontal\": its path runs into a wall at tile "
       "(12, 2)"},
      {"wrong_layer.tmx", 1,
       "warning: line 23: object at tile (6, 2) of layer \"coins\" comes from template 'worm.tx', meant for layer "
       "\"enemies\": here it makes what this layer makes"},
      {"flier_into_ground.tmx", 1,
       "warning: line 23: object at tile (6, 1) of layer \"enemies\": its path runs into a wall at tile (6, 3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = Fixture((std::string("mistakes/") + c.file).c_str());
    const auto report = level::CheckMapFile(file, {});
    // Errors are asked for first, so a map with both errors and warnings counts as 2.
    const int status = !report.errors.empty() ? 2 : report.warnings.empty() ? 0 : 1;
    EXPECT_EQ(status, c.status);
    // An empty expectation marks a map with no findings; its status of 0 has already shown that
    // both lists are empty.
    if (!*c.line) continue;
    const std::string line = file + ": " + c.line;
    // The expected line includes the word "error" or "warning", so searching both lists does not
    // blur the two. Other findings in the same map are allowed as long as the status stays the
    // same.
    EXPECT_TRUE(AnyContains(report.errors, line) || AnyContains(report.warnings, line))
        << line << "\nerrors: " << testing::PrintToString(report.errors)
        << "\nwarnings: " << testing::PrintToString(report.warnings);
  }
}

}  // namespace
