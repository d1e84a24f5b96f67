// A scripted player meets the walking enemies of tests/data/enemies/walker.tmx through the Game
// scene's own input: stomps the worm, stomps the snail into its shell and kicks it with a second
// landing, and is hit by the shell coming back off a wall.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InputScript.hpp"
#include "engine/JsonLine.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/game/enemy_fixture.hpp"

namespace {

using engine::GameObject;
using SnailState = Snail::STATE;

// Thirteen seconds at the 1/60 s step used below.
constexpr int kFrames = 780;

TEST(EnemyScenario, StompTheWormKickTheSnailAndMeetTheShellAgain) {
  engine::Resources resources{std::string(GAME_TEST_DATA) + "/player"};
  engine::MemorySettingsStore settings;
  // The map goes in under the name of level 91 and the setting selects that level; both have to be
  // in place before the scene is loaded.
  resources.AddText("Level91", player_test::ReadFixture("../enemies/walker.tmx"));
  settings.SetInt("CurrentLevel", 91);
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  auto loaded = engine::InputScript::Load(std::string(GAME_TEST_DATA) + "/enemies/walker_input.txt", world.GetInput());
  ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
  auto& script = *loaded;
  world.LoadScene("Game");
  // Input first, then the step, so an entry for frame n already acts within frame n.
  const auto frame = [&](int n) {
    script.Apply(static_cast<std::uint64_t>(n), world);
    world.Frame(1.0f / 60.0f);
  };
  frame(0);
  frame(1);  // the map is built
  GameObject* worm = world.FindByName("Beetle");
  GameObject* snailObject = world.FindByName("Snail");
  ASSERT_TRUE(worm && snailObject);
  // These references are kept for the whole run, and the worm is still read after the loop: a dead
  // enemy is deactivated, not destroyed.
  const Snail& snail = *snailObject->GetComponent<Snail>();
  const CharacterBehavior& player = *world.FindWithTag("Player")->GetComponent<CharacterBehavior>();

  // -1 stands for "has not happened", so the lower bounds checked after the loop also fail when a
  // death never comes.
  int wormDied = -1;
  int playerDied = -1;
  float shellLeftmost = 1e9f;
  // Holds changes only: a state that lasts many frames is entered once, and a return to an earlier
  // state would add another entry and fail the comparison.
  std::vector<SnailState> states = {snail.currentState};
  // Frames 0 and 1 were spent on building the map, so the script's count goes on from 2.
  for (int n = 2; n < kFrames; ++n) {
    frame(n);
    if (wormDied < 0 && worm->GetComponent<Health>()->IsDead()) wormDied = n;
    if (playerDied < 0 && player.IsDead()) playerDied = n;
    if (snail.currentState != states.back()) states.push_back(snail.currentState);
    shellLeftmost = std::min(shellLeftmost, snail.GetTransform().Position().x);
  }
  EXPECT_GT(wormDied, 200) << "not behind the intro's curtain";
  EXPECT_LT(wormDied, 240) << "stomped at the end of the first jump";
  EXPECT_EQ(states, (std::vector{SnailState::WALKING, SnailState::SLEEPING, SnailState::DASHING}));
  EXPECT_LT(shellLeftmost, 2.0f) << "the shell went to the left wall";
  EXPECT_GT(playerDied, 650) << "and came back to hit the player";
  EXPECT_FALSE(worm->IsActiveSelf()) << "the worm fell out of the level";

  engine::JsonLine summary;
  scenes::AddSummary(world, summary);
  // The shell's hit costs one of the three hearts, and the worm is the one enemy knocked out.
  EXPECT_NE(summary.Str().find("\"state\":\"dead\",\"hearts\":2,\"coins\":0,\"enemies\":1,\"knockedOut\":1"),
            std::string::npos)
      << summary.Str();
}

}  // namespace
