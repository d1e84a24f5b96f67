// Level1 as it was when recorded (the fixed map of tests/data/levels), played through the Game
// scene's own input: the player bumps blocks and collects coins, and the run's summary counts the
// coins out of blocks with the others and the bricks broken.

#include <gtest/gtest.h>

#include <string>

#include "engine/InputScript.hpp"
#include "engine/JsonLine.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/objects/Block.hpp"
#include "game/objects/Coin.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/game/fixture_levels.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// At 1/60 second each, 800 frames are about 13.3 seconds of play.
constexpr int kFrames = 800;

TEST(Level1Blocks, BumpedBlocksGiveCoinsAndBreakAndTheSummaryCountsThem) {
  const engine::Resources resources = test::FixtureLevels();
  // The world is given pointers to the settings and resources, so both are declared before it and
  // outlive it.
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", 1);
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  auto loaded = engine::InputScript::Load(std::string(GAME_TEST_DATA) + "/blocks/level1_blocks.txt", world.GetInput());
  ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
  engine::InputScript& script = *loaded;
  world.LoadScene("Game");
  for (int frame = 0; frame < kFrames; ++frame) {
    // The script's input for a frame goes in before that frame runs, so the game sees it in the
    // same frame.
    script.Apply(static_cast<std::uint64_t>(frame), world);
    world.Frame(kFrame);
  }

  int mapCoins = 0;
  int blockCoins = 0;
  int powerUps = 0;
  for (const auto& object : world.Objects()) {
    // A collected coin stays among the world's objects but switched off, which is how it is told
    // from one still lying on the map.
    if (object->Name() == "Coin" && object->GetComponent<Coin>() && !object->IsActiveSelf()) ++mapCoins;
    if (object->Name() == "Mushroom" || object->Name() == "Flower") ++powerUps;
    const Block* block = object->GetComponent<Block>();
    if (block && block->currentItemGenerateType == Block::ITEM_GENERATE_TYPE::COIN) {
      // Hits allowed less hits left are the hits taken, one coin each: two boxes hit once each
      // give 1 + 1 = 2.
      blockCoins += block->NumberOfAllowedHits - block->numberOfHitsLeft;
    }
  }
  EXPECT_EQ(blockCoins, 2) << "the boxes at x 22 and 33, once each";
  EXPECT_GT(mapCoins, 0);
  EXPECT_EQ(powerUps, 1) << "out of the box at x 31";
  EXPECT_EQ(GameManager::Of(world)->_gotCoin, mapCoins + blockCoins);
  EXPECT_EQ(GameManager::Of(world)->blocksBroken, 1);

  engine::JsonLine summary;
  scenes::AddSummary(world, summary);
  // The comma closes the number, so a count of 1 is not found inside one of 12.
  const std::string coins = "\"coins\":" + std::to_string(mapCoins + blockCoins) + ",";
  EXPECT_NE(summary.Str().find(coins), std::string::npos) << summary.Str();
  EXPECT_NE(summary.Str().find("\"blocksBroken\":1,"), std::string::npos) << summary.Str();
}

}  // namespace
