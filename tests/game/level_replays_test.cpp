// Every shipped level is cleared by its recorded run, tests/replays/Level<N>.txt (an input script
// played headless from the level's first frame, at the seed and frame time it was recorded at,
// else at the runner's --dt 0.016666 and --seed 1), with
// the rating and the hearts left that Level<N>.expect gives ("rating 3", "hearts 3"). A change to
// physics, templates or a map that breaks a level fails here, naming the level and what went
// wrong first: where the player died, or where it was when the time ran out or the run ended.
// The first five levels forgive: their runs clear them with every Jump press 3 frames early or
// late.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/InputScript.hpp"
#include "engine/Resources.hpp"
#include "game/scenes/HomeScene.hpp"
#include "game/scenes/Playthrough.hpp"
#include "tests/game/shipped_levels.hpp"

namespace {

namespace fs = std::filesystem;

fs::path Assets() { return fs::path(GAME_SOURCE_DIR) / "assets"; }
fs::path Replay(int level, const char* ending) {
  return fs::path(GAME_SOURCE_DIR) / "tests" / "replays" / ("Level" + std::to_string(level) + ending);
}

using test::ShippedLevels;

std::optional<std::string> ReadText(const fs::path& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// "key value" lines; '#' starts a comment.
std::map<std::string, int> ReadExpect(const std::string& text) {
  std::map<std::string, int> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string key;
    int value = 0;
    if (words >> key >> value) values[key] = value;
  }
  return values;
}

// The frame of the script's last change, and a minute more for the level to end after it.
std::uint64_t PlayFor(const engine::InputScript& script) {
  const auto& changes = script.Changes();
  return (changes.empty() ? 0 : changes.back().frame) + 60 * 60;
}

struct Outcome {
  std::string error;
  bool cleared = false;
  int rating = 0;
  int hearts = 0;
  std::string story;
};

Outcome Play(int level, const std::string& scriptText, const std::string& scriptName) {
  Outcome run;
  const engine::Resources resources{Assets()};
  // At the seed and frame time it was recorded at, as the headless runner plays it.
  const scenes::Playthrough::Clock clock = scenes::Playthrough::ClockOf(scriptText, scriptName);
  scenes::Playthrough play(resources, level, clock.seed);
  auto script = engine::InputScript::Parse(scriptText, scriptName, play.Input());
  if (!script) {
    run.error = script.Error().ToString();
    return run;
  }
  play.Play(script.Value(), PlayFor(script.Value()), clock.frameTime);
  run.cleared = play.Cleared();
  run.rating = play.Rating();
  run.hearts = play.Hearts();
  run.story = play.Story();
  return run;
}

class LevelReplay : public testing::TestWithParam<int> {};

TEST_P(LevelReplay, ClearsTheLevelWithTheRatingAndHeartsItExpects) {
  const int level = GetParam();
  const auto script = ReadText(Replay(level, ".txt"));
  const auto expect = ReadText(Replay(level, ".expect"));
  ASSERT_TRUE(script) << "Level" << level << " has no recorded run " << Replay(level, ".txt");
  ASSERT_TRUE(expect) << "Level" << level << " has no " << Replay(level, ".expect");
  const auto expected = ReadExpect(*expect);
  ASSERT_TRUE(expected.count("rating") && expected.count("hearts"))
      << Replay(level, ".expect") << ": rating and hearts";

  const Outcome run = Play(level, *script, Replay(level, ".txt").string());
  ASSERT_TRUE(run.error.empty()) << run.error;
  EXPECT_TRUE(run.cleared) << "Level" << level << ": " << run.story;
  EXPECT_EQ(run.rating, expected.at("rating")) << "Level" << level << ": " << run.story;
  EXPECT_EQ(run.hearts, expected.at("hearts")) << "Level" << level << ": " << run.story;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST(LevelReplays, TheFirstFiveLevelsAreClearedWithEveryJumpThreeFramesEarlyOrLate) {
  const std::vector<int> levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  for (const int level : levels) {
    if (level > 5) break;
    const auto script = ReadText(Replay(level, ".txt"));
    ASSERT_TRUE(script) << "Level" << level << " has no recorded run";
    for (const int offset : {-3, 3}) {
      const Outcome run = Play(level, scenes::ShiftJumps(*script, offset), Replay(level, ".txt").string());
      ASSERT_TRUE(run.error.empty()) << run.error;
      EXPECT_TRUE(run.cleared) << "Level" << level << " with every jump " << (offset < 0 ? -offset : offset)
                               << " frames " << (offset < 0 ? "early" : "late") << ": " << run.story;
    }
  }
}

}  // namespace
