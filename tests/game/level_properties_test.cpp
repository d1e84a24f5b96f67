// What a map says of its level in its own properties: its name (under the intro's title), its
// countdown (the HUD's budget, which the rating goes by) and its song. Values the game cannot use
// count as none, and the map check says so.

#include "game/level/LevelProperties.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/Ui.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/MapCheck.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tmx/Loader.hpp"

namespace {

// Flat ground 80 tiles wide, the start at (2, -11), and the map's own properties.
std::string MapWith(const std::string& properties) {
  // The ground starts at 384 / 32 = row 12 and is 4 rows deep, down to the map's last row. The
  // player starts on row 11, right on top of it, so a long run does not end in a fall. Without
  // properties the whole element is left out, not written empty.
  return R"(<map version="1.10" orientation="orthogonal" width="80" height="16" tilewidth="32" tileheight="32">)" +
         (properties.empty() ? std::string() : "<properties>" + properties + "</properties>") +
         R"(<objectgroup name="physics"><object x="0" y="384" width="2560" height="128"/></objectgroup>
            <objectgroup name="player"><object x="64" y="352" width="32" height="32"/></objectgroup></map>)";
}

// The map check warns of each value the game cannot use, with what the level does instead.
TEST(LevelProperties, TheMapCheckSaysWhatTheGameCannotUse) {
  // The process id keeps test processes running at the same time from writing to one another's
  // file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("level_properties_" + std::to_string(::getpid()) + ".tmx");
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the check reads it.
  std::ofstream(file) << MapWith(R"(<property name="countdown" value="fast"/><property name="music" value="jazz"/>)");
  const auto report = level::CheckMapFile(file, {});
  // Removed before the assertions, because a failing ASSERT returns at once and would leave the
  // file behind.
  std::filesystem::remove(file);
  ASSERT_EQ(report.warnings.size(), 2u);
  EXPECT_NE(
      report.warnings[0].find("\"countdown\" \"fast\" is no number of seconds from 10 to 999; the level counts down "
                              "from 200"),
      std::string::npos)
      << report.warnings[0];
  EXPECT_NE(report.warnings[1].find("\"music\" \"jazz\" is none of"), std::string::npos) << report.warnings[1];
}

TEST(LevelProperties, WhatTheMapSaysAndWhatItCannotSay) {
  struct Case {
    const char* name;
    std::string properties;
    std::string levelName;
    // Empty when the map gives no usable countdown; the reader does not fill in the game's default
    // itself.
    std::optional<float> countdown;
    LevelMusic music;
    // A property that is absent is no problem; one that is present but unusable counts as one and
    // leaves the default in place.
    std::size_t problems;
  };
  // Longer than level::kLongestName, so the name is cut to that length and reported, not dropped
  // as a bad countdown is.
  const std::string longName(30, 'A');
  // 5 and 5000 lie on either side of the accepted 10 to 999 seconds. A number counts whether its
  // property is typed int, float or not at all, while the song must match in case: "boss" is read
  // and "Boss" is refused.
  const Case cases[] = {
      {"none", "", "", std::nullopt, LevelMusic::Main, 0},
      {"all three",
       R"(<property name="name" value="DUNE SEA"/><property name="countdown" type="int" value="90"/>
          <property name="music" value="boss"/>)",
       "DUNE SEA", 90.0f, LevelMusic::Boss, 0},
      {"a countdown with a fraction", R"(<property name="countdown" type="float" value="120.5"/>)", "", 120.5f,
       LevelMusic::Main, 0},
      {"a countdown written as text",
       R"(<property name="countdown" value="150"/><property name="music" value="bonus"/>)", "", 150.0f,
       LevelMusic::Bonus, 0},
      {"a countdown that is no number", R"(<property name="countdown" value="fast"/>)", "", std::nullopt,
       LevelMusic::Main, 1},
      {"a countdown too short", R"(<property name="countdown" type="int" value="5"/>)", "", std::nullopt,
       LevelMusic::Main, 1},
      {"a countdown too long", R"(<property name="countdown" type="int" value="5000"/>)", "", std::nullopt,
       LevelMusic::Main, 1},
      {"a song the game has not", R"(<property name="music" value="jazz"/>)", "", std::nullopt, LevelMusic::Main, 1},
      {"a song named in capitals", R"(<property name="music" value="Boss"/>)", "", std::nullopt, LevelMusic::Main, 1},
      {"a name too long to show", R"(<property name="name" value=")" + longName + R"("/>)",
       std::string(level::kLongestName, 'A'), std::nullopt, LevelMusic::Main, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto map = tmx::ParseMap(MapWith(c.properties), "Level1.tmx");
    ASSERT_TRUE(map) << map.Error().ToString();
    // New for each case, so that problems of an earlier case are not counted again.
    std::vector<std::string> problems;
    const level::LevelProperties read = level::ReadLevelProperties(map.Value(), &problems);
    EXPECT_EQ(read.name, c.levelName);
    EXPECT_EQ(read.countdown, c.countdown);
    EXPECT_EQ(read.music, c.music);
    EXPECT_EQ(problems.size(), c.problems);
  }
}

// Level 1 of a map with its name, a countdown of 40 s and the bonus song.
struct NamedLevel {
  // Declared before the world, which holds pointers to both and must be destroyed before them.
  engine::Resources resources{""};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;

  explicit NamedLevel(const std::string& properties) {
    resources.AddText("Level1", MapWith(properties));
    settings.SetInt("CurrentLevel", 1);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    world->LoadScene("Game");
    // These 6 frames already count against the level's time: a countdown of 40 s stands at 39.9
    // when a test begins.
    Run(0.1);  // the map built
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) world->Frame(1.0f / 60.0f);
  }
  UIManager& Hud() const { return *GameManager::Of(*world)->_uiManager; }
  // The label has to exist, as the result of the search is used unchecked. A level without a name
  // still has its "Name" label, with empty text.
  std::string Shown(const char* label) const { return world->FindByName(label)->GetComponent<engine::Label>()->text; }
};

TEST(LevelProperties, TheIntroShowsTheNameAndTheHudCountsTheLevelsOwnTime) {
  NamedLevel level(R"(<property name="name" value="DUNE SEA"/><property name="countdown" type="int" value="40"/>
                      <property name="music" value="bonus"/>)");
  EXPECT_EQ(level.Shown("Title"), "LEVEL 1 READY!!!");
  EXPECT_EQ(level.Shown("Name"), "DUNE SEA");
  // The map's countdown replaces the whole budget, not just the time left, because the rating is
  // worked out as a share of it.
  EXPECT_EQ(level.Hud().timeMax, 40.0f);
  EXPECT_NEAR(level.Hud().TimeLeft(), 39.9f, 0.02f) << "the time counted before the map was built stays counted";
  const AudioManager& audio = *AudioManager::Instance(*level.world);
  EXPECT_EQ(audio.mainMusic->clip, audio.bonusMusicMfx);
  // The stars by the level's own time: 3 with three quarters of its 40 s left, 2 with half.
  level.Run(12.0);
  // About 27 s are left, between half of 40 (20) and three quarters (30), which gives 2 stars.
  // Measured against the default 200 s the same time would fall short of half, so the result shows
  // which budget is used.
  level.Hud().LevelClear();
  level.Run(1.1);
  EXPECT_EQ(level.Hud().ClearedRating(), 2) << "26.9 s of 40 left";
  // The rating is also stored in the settings, under "Star" and the level's number.
  EXPECT_EQ(level.settings.GetInt("Star1"), 2);
}

TEST(LevelProperties, WithoutThemTheLevelHasNoNameTheGamesTimeAndTheMainSong) {
  NamedLevel level("");
  EXPECT_EQ(level.Shown("Name"), "");
  // The same 200 s that the map check names as the fallback for a countdown it cannot use.
  EXPECT_EQ(level.Hud().timeMax, 200.0f);
  const AudioManager& audio = *AudioManager::Instance(*level.world);
  EXPECT_EQ(audio.mainMusic->clip, audio.mainMusicMfx);
}

}  // namespace
