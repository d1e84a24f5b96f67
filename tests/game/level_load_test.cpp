#include "game/level/LevelLoad.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/Log.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelManager.hpp"
#include "game/objects/Block.hpp"
#include "game/player/HiddenObject.hpp"
#include "game/scenes/GameSetup.hpp"

namespace {

// A file that cannot be opened gives an empty string and no error here, so it shows up only as
// failed expectations in the test that asked for it.
std::string ReadFixture(const char* name) {
  std::ifstream file(std::string(GAME_TEST_DATA) + "/level/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A "Game" scene built from a map given as the text resource "Level<level>".
struct LevelFixture {
  // The world is given pointers to the resources and settings. Both are declared before it so that
  // they are destroyed after it.
  engine::Resources resources{std::string(GAME_TEST_DATA) + "/level"};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;

  explicit LevelFixture(const std::string& mapText, int level = 3) {
    // The number in the resource name and the stored current level must agree, and both must be in
    // place before the scene is loaded.
    resources.AddText("Level" + std::to_string(level), mapText);
    settings.SetInt("CurrentLevel", level);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    world->LoadScene("Game");
    for (int i = 0; i < 3; ++i) world->Frame(1.0f / 60.0f);
  }

  std::vector<engine::GameObject*> Named(std::string_view name) const {
    std::vector<engine::GameObject*> found;
    for (const auto& o : world->Objects()) {
      if (o->Name() == name) found.push_back(o.get());
    }
    return found;
  }
  LevelLoad& Level() const { return *GameManager::Of(*world)->_levelLoad; }
};

engine::Vec3 At(const engine::GameObject* o) { return o->GetTransform().Position(); }

TEST(LevelLoad, SpawnsFurnitureAtWholeTilesTruncatingTowardZero) {
  LevelFixture f(ReadFixture("furniture.tmx"));
  const auto coins = f.Named("Coin");
  ASSERT_EQ(coins.size(), 3u);  // the "Coins" layer is not ours, the layer's properties spawn nothing
  EXPECT_EQ(At(coins[0]), engine::Vec3(0, 0, 0));   // 31, 31
  // Rounding down would give -1 here, since -10 pixels is about -0.3 of a tile.
  EXPECT_EQ(At(coins[1]), engine::Vec3(0, -2, 0));  // -10 truncates to 0
  EXPECT_EQ(At(coins[2]), engine::Vec3(3, -2, 0));
  ASSERT_EQ(f.Named("CheckPoint").size(), 1u);
  EXPECT_EQ(At(f.Named("CheckPoint")[0]), engine::Vec3(20, -8, 0));
}

// What the map means is what Tiled shows: an object layer inside groups takes their offsets, a
// tile object stands on the tile its picture covers (above its bottom-left anchor), and a
// position off the grid takes the tile its anchor lies in.
TEST(LevelLoad, ObjectsStandOnTheTilesTiledDrawsThemOn) {
  LevelFixture f(ReadFixture("Maps/placement.tmx"));
  const auto coins = f.Named("Coin");
  ASSERT_EQ(coins.size(), 3u);
  EXPECT_EQ(At(coins[0]), engine::Vec3(2, -2, 0));  // (0, 0) in groups shifted by (64, 32) and (0, 32)
  EXPECT_EQ(At(coins[1]), engine::Vec3(3, -2, 0));  // (100.7, 64.2)
  EXPECT_EQ(At(coins[2]), engine::Vec3(9, -2, 0));  // a tile whose bottom is at 95.5
  ASSERT_EQ(f.Named("CheckPoint").size(), 1u);
  EXPECT_EQ(At(f.Named("CheckPoint")[0]), engine::Vec3(5, -2, 0));  // a tile standing on row 3's top
  ASSERT_EQ(f.Named("Snail").size(), 1u);
  EXPECT_NEAR(At(f.Named("Snail")[0]).x, 7.0f, 0.1f);  // a template's tile object, its kind from the template; it walks
}

TEST(LevelLoad, TheLastPlayerObjectIsTheStartAndTheFirstCheckpoint) {
  LevelFixture f(ReadFixture("furniture.tmx"));
  const engine::Vec3 start(2, -8, 0);  // the second object: 70, 260
  EXPECT_EQ(f.Level().spawnPlayerPosition, start);
  EXPECT_EQ(LevelManager::Instance(*f.world)->currentCheckPoint, start);
  // Placed at the start; gravity has had a few frames since.
  const engine::Vec3 player = At(f.world->FindWithTag("Player"));
  EXPECT_EQ(player.x, start.x);
  EXPECT_NEAR(player.y, start.y, 0.1f);
}

TEST(LevelLoad, BlocksTakeKindLookAndContentFromTheirProperties) {
  LevelFixture f(ReadFixture("furniture.tmx"));
  using B = Block;
  struct Expected {
    engine::Vec3 at;
    B::BLOCK_TYPE type;
    B::BLOCK_SPRITE_TYPE look;
    B::ITEM_GENERATE_TYPE content;
  };
  // In the order the map spawns them, since the loop below pairs blocks and rows by index.
  const Expected expected[] = {
      {{10, -5, 0}, B::BLOCK_TYPE::DESTROYABLE_BLOCK, B::BLOCK_SPRITE_TYPE::TYPE_2, B::ITEM_GENERATE_TYPE::STAR},
      {{11, -5, 0}, B::BLOCK_TYPE::DESTROYABLE_BLOCK, B::BLOCK_SPRITE_TYPE::TYPE_0, B::ITEM_GENERATE_TYPE::NONE},
      {{13, -5, 0}, B::BLOCK_TYPE::BONUS_BLOCK, B::BLOCK_SPRITE_TYPE::TYPE_0, B::ITEM_GENERATE_TYPE::MUSHROOM},
      {{14, -5, 0}, B::BLOCK_TYPE::BONUS_BLOCK, B::BLOCK_SPRITE_TYPE::TYPE_0, B::ITEM_GENERATE_TYPE::NONE},
  };
  const auto blocks = f.Named("Block");  // the block without properties spawned nothing
  // Has to stop the test on a mismatch: the loop indexes the table by the number of blocks found.
  ASSERT_EQ(blocks.size(), std::size(expected));
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    const Block* block = blocks[i]->GetComponent<Block>();
    EXPECT_EQ(At(blocks[i]), expected[i].at);
    EXPECT_EQ(block->currentBlockType, expected[i].type);
    EXPECT_EQ(block->currentBlockSpriteType, expected[i].look);
    EXPECT_EQ(block->currentItemGenerateType, expected[i].content);
  }
}

TEST(LevelLoad, BarriersRecordTheRightmostFirstOfEqualX) {
  LevelFixture f(ReadFixture("furniture.tmx"));
  EXPECT_EQ(f.Named("EnemyObstacle").size(), 4u);
  // Despite its name, the field holds the barrier with the largest x, not the first one in the
  // map.
  EXPECT_EQ(f.Level().firstEnemyObstacle, engine::Vec3(50, -8, 0));
  EXPECT_EQ(f.world->FindAllWithTag("EnemyObstacle").size(), 4u);
}

TEST(LevelLoad, PipeMarkersAndBonusAreaPositions) {
  LevelFixture f(ReadFixture("furniture.tmx"));
  const auto markers = f.Named("PipeMarker");
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0]->GetComponent<HiddenObject>()->currentType, HiddenObject::TYPE::ENTER);
  EXPECT_EQ(markers[1]->GetComponent<HiddenObject>()->currentType, HiddenObject::TYPE::EXIT);
  EXPECT_EQ(f.Level().fallPosition, engine::Vec3(10, 0, 0));
  EXPECT_EQ(f.Level().exitPosition, engine::Vec3(50, -2, 0));
  // Coming back from the bonus area uses the same point as its exit.
  EXPECT_EQ(f.Level().spawnPosition, engine::Vec3(50, -2, 0));
}

TEST(LevelLoad, EnemiesByValueAndOneSeaAtTheFirstSeaFish) {
  LevelFixture f(ReadFixture("furniture.tmx"));
  EXPECT_EQ(f.Named("Snail").size(), 1u);  // "Snail" with a capital spawns nothing
  EXPECT_EQ(f.Named("Frog").size(), 1u);
  // At the same place; the snail has walked and fallen for the three frames since.
  EXPECT_LT(glm::distance(At(f.Named("Frog")[0]), At(f.Named("Snail")[0])), 0.1f);
  EXPECT_EQ(f.Named("Skeleton1").size(), 1u);  // level 3
  EXPECT_EQ(f.Named("SeaFish").size(), 2u);
  const auto water = f.Named("Water");
  // Two sea fish, yet one water: only the first of them brings it.
  ASSERT_EQ(water.size(), 1u);
  EXPECT_TRUE(f.Level().isSea);
  EXPECT_FLOAT_EQ(At(water[0]).x, 30.0f);  // midway from the fall (10) to the exit (50)
  EXPECT_EQ(water[0]->GetTransform().LocalScale(), engine::Vec3(47, 60, 0));
}

TEST(LevelLoad, MapNameIsTheLastTilesetImageOnceTheMapIsBuilt) {
  LevelFixture f(ReadFixture("furniture.tmx"));
  EXPECT_EQ(f.Level().mapName, "Tileset_2.png");
}

TEST(LevelLoad, TheLevelsTilesetIsTheEmbeddedOneNeverAnObjectOrTemplateTileset) {
  LevelFixture f(ReadFixture("Maps/pictures.tmx"));
  ASSERT_NE(f.Level().Map(), nullptr);
  EXPECT_EQ(f.Level().Map()->Map().tilesets.size(), 3u);  // the map's two and the template's
  EXPECT_EQ(f.Level().mapName, "Tileset_1.png");
  EXPECT_EQ(f.Named("Coin").size(), 1u);   // a tile object drawn from the object pictures
  EXPECT_EQ(f.Named("Snail").size(), 1u);  // its kind comes from its template
}

TEST(LevelLoad, ARepeatedPropertyNameCountsLastOnABlockAndEveryTimeOnALayerOfKinds) {
  LevelFixture f(ReadFixture("repeated.tmx"));
  const auto blocks = f.Named("Block");
  ASSERT_EQ(blocks.size(), 2u);  // one block per object, however many properties
  const Block* brick = blocks[0]->GetComponent<Block>();
  EXPECT_EQ(brick->currentBlockSpriteType, Block::BLOCK_SPRITE_TYPE::TYPE_2);
  EXPECT_EQ(brick->currentItemGenerateType, Block::ITEM_GENERATE_TYPE::STAR);
  EXPECT_EQ(blocks[1]->GetComponent<Block>()->currentItemGenerateType, Block::ITEM_GENERATE_TYPE::MUSHROOM);

  EXPECT_EQ(f.Level().exitPosition, engine::Vec3(40, -2, 0));
  EXPECT_EQ(f.Level().spawnPosition, engine::Vec3(40, -2, 0));
  const auto markers = f.Named("PipeMarker");
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->GetComponent<HiddenObject>()->currentType, HiddenObject::TYPE::EXIT);

  for (const char* kind : {"Snail", "Frog", "SeaFish"}) EXPECT_EQ(f.Named(kind).size(), 1u) << kind;
  const auto water = f.Named("Water");
  ASSERT_EQ(water.size(), 1u);
  EXPECT_FLOAT_EQ(At(water[0]).x, 25.0f);  // midway from the fall (10) to the exit (40)
}

std::vector<std::string> WarningsWith(const engine::LogCapture& log, std::string_view text) {
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) {
    if (line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos) lines.push_back(line.text);
  }
  return lines;
}

// However much a map piles on one tile, the level builds a few things there, the first in map
// order, so a pile of bodies that all touch each other costs no more than a few; points that
// spawn nothing and colliders take no share.
TEST(LevelLoad, BuildsAtMostFourThingsOnATileAndSaysWhatItSkipped) {
  engine::LogCapture log;
  LevelFixture f(ReadFixture("spawn_piles.tmx"));
  EXPECT_EQ(f.Named("Frog").size(), 4u);   // of one object's seven
  EXPECT_EQ(f.Named("Snail").size(), 2u);  // before the coins of their tile
  std::map<float, int> coinsByColumn;
  for (const engine::GameObject* coin : f.Named("Coin")) ++coinsByColumn[At(coin).x];
  EXPECT_EQ(coinsByColumn, (std::map<float, int>{{6.0f, 4}, {10.0f, 2}, {14.0f, 4}}));
  EXPECT_EQ(f.Level().fallPosition, engine::Vec3(10, -8, 0));
  const std::vector<std::string> expected = {
      "map Level3: tile (2, 8) has 7 things to spawn, more than 4: the level builds the first 4 and skips 3",
      "map Level3: tile (6, 8) has 6 things to spawn, more than 4: the level builds the first 4 and skips 2",
      "map Level3: tile (10, 8) has 5 things to spawn, more than 4: the level builds the first 4 and skips 1",
  };
  EXPECT_EQ(WarningsWith(log, "things to spawn"), expected);
}

TEST(LevelLoad, PilesOnManyTilesLogTwentyLinesAndCountTheRest) {
  std::string coins;
  for (int tile = 0; tile < 25; ++tile) {
    for (int i = 0; i < 5; ++i) coins += "<object x=\"" + std::to_string(32 * tile + i) + "\" y=\"256\"/>";
  }
  engine::LogCapture log;
  LevelFixture f(
      "<map version=\"1.10\" orientation=\"orthogonal\" width=\"30\" height=\"10\" tilewidth=\"32\" "
      "tileheight=\"32\"><objectgroup name=\"coins\">" +
      coins + "</objectgroup></map>");
  EXPECT_EQ(f.Named("Coin").size(), 100u);
  const std::vector<std::string> lines = WarningsWith(log, "things to spawn");
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[19], "map Level3: tile (19, 8) has 5 things to spawn, more than 4: the level builds the first 4 and skips 1");
  EXPECT_EQ(lines[20], "map Level3: 5 more tiles with more than 4 things to spawn, each built up to 4");
}

TEST(LevelLoad, AMissingMapLeavesTheLevelEmptyWithOneErrorLine) {
  engine::LogCapture log;
  engine::Resources resources{""};
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", 7);
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  world.LoadScene("Game");
  world.Frame(1.0f / 60.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level7"));
  const LevelLoad& level = *GameManager::Of(world)->_levelLoad;
  EXPECT_TRUE(level.mapName.empty());
  EXPECT_EQ(level.LevelIndex(), 7);
}

TEST(LevelLoad, ABrokenMapLeavesTheLevelEmptyWithOneErrorLineNamingIt) {
  engine::LogCapture log;
  // The text ends inside its first tag, so it cannot be parsed at all.
  LevelFixture f("<map orientation='orthogonal' width='2'");
  // Counts lines of every level, so an extra warning or information line fails this too.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("Level3"), std::string::npos) << log.Lines()[0].text;
  EXPECT_TRUE(f.Named("Coin").empty());
}

}  // namespace
