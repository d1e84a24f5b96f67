// A recorded run through Level1 as it was when recorded (the fixed map of tests/data/levels),
// from the start to the castle gate, played through the Game scene's own input: the level is
// cleared, rated and stored, and the level select at home shows the rating and the next level
// open.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/InputScript.hpp"
#include "engine/JsonLine.hpp"
#include "engine/Ui.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/menu/LevelPanel.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/game/fixture_levels.hpp"

namespace {

// As recorded: the headless runner with --dt 0.016666.
constexpr float kFrame = 0.016666f;
constexpr int kFrames = 2400;

struct Playthrough {
  std::string error;
  std::string summaryAtClear;
  int clearedAtFrame = -1;
  int lowestHearts = 3;
  // At home, the level select's first two items.
  bool firstShowsThreeStars = false;
  bool secondOpen = false;
};

Playthrough Play(engine::MemorySettingsStore& settings) {
  Playthrough run;
  const engine::Resources resources = test::FixtureLevels();
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  auto loaded = engine::InputScript::Load(std::string(GAME_TEST_DATA) + "/gadgets/level1_clear.txt", world.GetInput());
  if (!loaded) {
    run.error = loaded.Error().ToString();
    return run;
  }
  engine::InputScript& script = *loaded;
  world.LoadScene("Game");
  for (int frame = 0; frame < kFrames; ++frame) {
    script.Apply(static_cast<std::uint64_t>(frame), world);
    world.Frame(kFrame);
    if (world.ActiveScene() != "Game") continue;
    const GameManager& registry = *GameManager::Of(world);
    run.lowestHearts = std::min(run.lowestHearts, registry._heart);
    const UIManager* hud = registry._uiManager;
    if (run.clearedAtFrame < 0 && hud && hud->ClearedRating() > 0) {
      run.clearedAtFrame = frame;
      engine::JsonLine summary;
      scenes::AddSummary(world, summary);
      run.summaryAtClear = summary.Str();
    }
  }
  for (const auto& object : world.Objects()) {
    const auto* panel = object->GetComponent<LevelPanel>();
    if (!panel || !object->IsActiveInHierarchy() || panel->_itemList.size() < 2) continue;
    const engine::GameObject* first = world.Resolve(panel->_itemList[0]);
    const engine::GameObject* second = world.Resolve(panel->_itemList[1]);
    const engine::GameObject* star = first ? first->FindChild("Star") : nullptr;
    run.firstShowsThreeStars =
        star && star->IsActiveSelf() && star->GetComponent<engine::Image>()->sprite == panel->starBg[2];
    run.secondOpen = second && second->GetComponent<engine::Button>()->sprite == panel->openBg;
  }
  return run;
}

TEST(Level1Clear, ARecordedRunFromTheStartToTheCastleGateClearsLevel1WithThreeStars) {
  engine::MemorySettingsStore settings;
  // As the home screen leaves them before the first level is played.
  settings.SetInt("Level", 1);
  settings.SetInt("CurrentLevel", 1);
  const Playthrough run = Play(settings);
  ASSERT_TRUE(run.error.empty()) << run.error;
  ASSERT_GE(run.clearedAtFrame, 0) << "the level was not cleared";
  EXPECT_EQ(run.lowestHearts, 3) << "no heart lost on the way";
  EXPECT_NE(run.summaryAtClear.find("\"state\":\"finished\""), std::string::npos) << run.summaryAtClear;
  EXPECT_NE(run.summaryAtClear.find("\"cleared\":true,\"rating\":3"), std::string::npos) << run.summaryAtClear;

  EXPECT_EQ(settings.GetInt("Star1"), 3);
  EXPECT_EQ(settings.GetInt("Level"), 2) << "level 2 unlocked";
  EXPECT_EQ(settings.GetInt("CurrentLevel"), 2);
  EXPECT_TRUE(run.firstShowsThreeStars) << "the level select at home shows the rating";
  EXPECT_TRUE(run.secondOpen);

  engine::MemorySettingsStore again;
  again.SetInt("Level", 1);
  again.SetInt("CurrentLevel", 1);
  EXPECT_EQ(Play(again).summaryAtClear, run.summaryAtClear) << "the same run every time";
}

}  // namespace
