// The replay bot on a short level (tests/data/replaybot): a walk with a pit to jump and a step to
// climb before the castle gate. What it finds clears the level as the replay test plays it,
// also with every jump three frames early or late; with too few tries it says where it failed.

#include <gtest/gtest.h>

#include <string>

#include "engine/InputScript.hpp"
#include "engine/Resources.hpp"
#include "game/scenes/Playthrough.hpp"
#include "tools/replaybot/ReplaySearch.hpp"

namespace {

const engine::Resources& Level() {
  static const engine::Resources resources{GAME_TEST_DATA "/replaybot"};
  return resources;
}

// How the script plays, as the replay test plays a recorded run.
std::string Replay(const std::string& script) {
  scenes::Playthrough play(Level(), 1);
  auto parsed = engine::InputScript::Parse(script, "found", play.Input());
  if (!parsed) return parsed.Error().ToString();
  play.Play(parsed.Value(), 60 * 60);
  return play.Story();
}

TEST(ReplaySearch, FindsARunThatClearsTheLevelAndForgivesJumpsThreeFramesOff) {
  replaybot::SearchOptions options;
  const replaybot::SearchResult found = replaybot::Search(Level(), options);
  ASSERT_TRUE(found.cleared) << found.story;
  EXPECT_EQ(found.hearts, 3);
  EXPECT_GE(found.rating, 1);
  EXPECT_NE(found.script.find("Jump 1"), std::string::npos) << "the pit wants a jump";
  EXPECT_EQ(Replay(found.script), found.story) << "the script plays as the search saw it";
  for (const int off : {-3, 3}) {
    EXPECT_NE(Replay(scenes::ShiftJumps(found.script, off)).find("cleared"), std::string::npos) << off << " frames off";
  }
}

TEST(ReplaySearch, OutOfTriesItKeepsTheBestRunAndSaysWhereItFailed) {
  replaybot::SearchOptions options;
  options.maxTries = 1;
  const replaybot::SearchResult found = replaybot::Search(Level(), options);
  EXPECT_FALSE(found.cleared);
  EXPECT_EQ(found.tries, 1);
  EXPECT_NE(found.story.find("died at frame"), std::string::npos) << found.story;
  EXPECT_EQ(found.script, "150 Horizontal 1\n") << "walking right from the end of the intro";
}

}  // namespace
