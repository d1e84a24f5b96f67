// The level maps the game ships with: each one builds in the "Game" scene with everything a
// level needs, the map check has nothing to say about it, and its layout keeps the rules the
// camera and the player rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Collider.hpp"
#include "engine/Config.hpp"
#include "engine/Log.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelManager.hpp"
#include "game/level/LevelLoad.hpp"
#include "game/level/MapCheck.hpp"
#include "game/level/MapObjects.hpp"
#include "game/objects/Block.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/player/HiddenObject.hpp"
#include "game/scenes/GameSetup.hpp"
#include "game/scenes/PickupTemplates.hpp"
#include "game/scenes/PlayerTools.hpp"
#include "tests/game/shipped_levels.hpp"
#include "tmx/Loader.hpp"

namespace {

struct Shipped {
  int level;
  const char* tileset;
  bool bonusArea;  // a pipe down into one
  bool boss;       // the level ends with a boss in its arena instead of a castle
};
// What each level of the page is made of: its tileset by its place in the journey (five levels
// to each), whether a pipe leads into a bonus area, and whether a boss ends it.
Shipped Describe(int level) {
  static constexpr const char* kJourney[] = {"Tileset_1.png", "Tileset_2.png", "Tileset_3.png", "Tileset_5.png"};
  static const std::set<int> kBonusAreas = {1, 3, 5, 7, 9, 11, 12, 13, 14, 15, 16, 18, 19};
  return {level, kJourney[std::min((level - 1) / 5, 3)], kBonusAreas.count(level) > 0, level % 10 == 0};
}
std::vector<Shipped> ShippedLevels() {
  std::vector<Shipped> levels;
  for (int level : test::ShippedLevels()) levels.push_back(Describe(level));
  return levels;
}
void PrintTo(const Shipped& s, std::ostream* out) { *out << "Level" << s.level; }

// The camera never moves up or down: it shows 14 of the map's rows, as wide as this, from the
// row of its top edge, which stands over the floor the player starts on (the bottom of the
// start's tile); the HUD along the top covers the first rows of the view, so what there is to
// see lies in the rows below the HUD and above the view's bottom edge.
constexpr int kViewRows = 14;
constexpr float kViewWidth = kViewRows * engine::kViewAspect;
constexpr float kHudRows = 80.0f / engine::kViewHeight * kViewRows;  // its icons reach 80 canvas units down
struct Sight {
  int first, last;  // rows
  explicit Sight(int startRow) {
    namespace tuning = scenes::player_tools_tuning;
    const float viewTop = static_cast<float>(startRow + 1) - tuning::kCameraAboveTheFloor - tuning::kOrthographicSize;
    first = static_cast<int>(viewTop + kHudRows + 0.5f);
    last = static_cast<int>(viewTop) + kViewRows - 1;
  }
};
// Out of a pipe into the bonus area, the view starts this far left of the fall point.
constexpr float kBonusViewLead = 3.8f;

class ShippedLevel : public testing::TestWithParam<Shipped> {};

TEST_P(ShippedLevel, BuildsWithStartFinishAndBothWaysThroughItsPipe) {
  engine::LogCapture log;
  engine::Resources resources{test::ShippedAssets()};
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", GetParam().level);
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  world.LoadScene("Game");
  for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);

  for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
  const LevelLoad& level = *GameManager::Of(world)->_levelLoad;
  EXPECT_EQ(level.mapName, GetParam().tileset);
  const engine::Vec3 start = level.spawnPlayerPosition;
  EXPECT_GT(start.x, 0.0f);
  // Placed at the start; gravity has had a few frames since.
  const engine::Vec3 player = world.FindWithTag("Player")->GetTransform().Position();
  EXPECT_EQ(player.x, start.x);
  EXPECT_NEAR(player.y, start.y, 0.1f);
  EXPECT_EQ(LevelManager::Instance(world)->currentCheckPoint, start);

  int finishes = 0;
  std::vector<HiddenObject::TYPE> markers;
  for (const auto& object : world.Objects()) {
    finishes += object->Name() == "Finish";
    if (const auto* marker = object->GetComponent<HiddenObject>()) markers.push_back(marker->currentType);
  }
  EXPECT_EQ(finishes, GetParam().boss ? 0 : 1);
  if (!GetParam().bonusArea) {
    EXPECT_TRUE(markers.empty());
    return;
  }
  EXPECT_EQ(markers, (std::vector{HiddenObject::TYPE::ENTER, HiddenObject::TYPE::EXIT}));
  EXPECT_GT(level.fallPosition.x, start.x);
  EXPECT_GT(level.spawnPosition.x, start.x);
  EXPECT_GT(level.exitPosition.x, level.fallPosition.x);
}

TEST_P(ShippedLevel, TheMapCheckHasNothingToSay) {
  const auto report = level::CheckMapFile(test::ShippedMap(GetParam().level), {});
  for (const auto& line : report.errors) ADD_FAILURE() << line;
  for (const auto& line : report.warnings) ADD_FAILURE() << line;
}

// The map as cells: what is solid, what kills, and the objects of each layer in file order.
struct Layout {
  int width = 0;
  int height = 0;
  std::set<std::pair<int, int>> solid;    // (column, row) under a "physics" rectangle
  std::set<std::pair<int, int>> support;  // solid, or a block an object can stand on
  std::vector<const tmx::Object*> traps;
  std::vector<std::string> layerOrder;
  std::vector<std::pair<std::string, const tmx::Object*>> objects;
  std::map<const tmx::Object*, int> rows;  // the row each object stands on, as the builder reads it

  explicit Layout(const tmx::Map& map) : width(map.width), height(map.height) {
    for (const level::TileObject& o : level::TileObjects(map)) rows[o.object] = o.tile.row;
    for (const tmx::Layer& layer : map.layers) {
      layerOrder.push_back(layer.name);
      for (const tmx::Object& o : layer.objects) {
        if (layer.name == "physics") {
          for (int c = Cell(o.x); c < Cell(o.x + o.width); ++c) {
            for (int r = Cell(o.y); r < Cell(o.y + o.height); ++r) solid.insert({c, r});
          }
        } else if (layer.name == "trap") {
          traps.push_back(&o);
        } else {
          objects.emplace_back(layer.name, &o);
        }
      }
    }
    support = solid;
    for (const auto& [layer, o] : objects) {
      if (layer == "destroyable_blocks" || layer == "bonus_blocks" || layer == "stand_destroy_blocks") {
        support.insert({Cell(o->x), rows.at(o)});
      }
    }
  }

  static int Cell(double pixels) { return static_cast<int>(pixels) / 32; }
  static std::string Kind(const tmx::Object& o) {
    const tmx::Property* kind = tmx::FindProperty(o.properties, "kind");
    return kind ? kind->value : "";
  }
  std::vector<const tmx::Object*> In(std::string_view layer, std::string_view kind = "") const {
    std::vector<const tmx::Object*> found;
    for (const auto& [name, o] : objects) {
      if (name == layer && (kind.empty() || Kind(*o) == kind)) found.push_back(o);
    }
    return found;
  }
  int Column(std::string_view layer, std::string_view kind = "") const {
    const auto found = In(layer, kind);
    return found.empty() ? -1 : Cell(found.front()->x);
  }
  // The view's right edge stops at the rightmost barrier (a boss's arena has more, which close it).
  int CameraStop() const {
    int stop = -1;
    for (const tmx::Object* o : In("enemies_obstacles")) stop = std::max(stop, Cell(o->x));
    return stop;
  }
  // Where the level ends: its castle, or the boss in its arena.
  int EndColumn(bool boss) const {
    if (!boss) return Column("finish");
    for (const tmx::Object* o : In("enemies")) {
      if (const tmx::Property* mark = tmx::FindProperty(o->properties, "boss"); mark && mark->value == "true") {
        return Cell(o->x);
      }
    }
    return -1;
  }
  bool TrapCoversColumn(int c) const {
    return std::any_of(traps.begin(), traps.end(),
                       [c](const tmx::Object* t) { return t->x <= c * 32.0 && (c + 1) * 32.0 <= t->x + t->width; });
  }
};

tmx::Map LoadShipped(int level) {
  auto map = tmx::LoadMapFile(test::ShippedMap(level));
  if (!map) ADD_FAILURE() << map.Error().message;
  return map ? std::move(map).Value() : tmx::Map{};
}

TEST_P(ShippedLevel, TheCameraStopsAtTheCastleAndTheBonusAreaLiesOutOfSight) {
  const tmx::Map map = LoadShipped(GetParam().level);
  const Layout layout(map);
  const int barrier = layout.CameraStop();
  ASSERT_GT(barrier, 0);
  // The view's right edge stops at the barrier, so the castle (or the boss) must be on the last
  // screen.
  const int finish = layout.EndColumn(GetParam().boss);
  EXPECT_LT(finish, barrier);
  EXPECT_GT(finish, barrier - kViewWidth + 2);
  for (const char* kind : {"enter", "spawn"}) EXPECT_LT(layout.Column("hidden_bonus_level", kind), finish) << kind;
  for (const auto& o : layout.In("checkpoint")) EXPECT_LT(Layout::Cell(o->x), finish);
  if (!GetParam().bonusArea) {
    EXPECT_TRUE(layout.In("hidden_bonus_level").empty());
    return;
  }
  // The bonus area's view starts right of the level's last screen and ends past the exit pipe;
  // the exit must lie right of the barrier or the camera would stop before the castle.
  const int fall = layout.Column("hidden_bonus_level", "fall");
  const int exit = layout.Column("hidden_bonus_level", "exit");
  EXPECT_GE(fall - kBonusViewLead, barrier);
  EXPECT_LT(exit, fall - kBonusViewLead + kViewWidth - 1);
  // The sea is placed from the bonus positions, which the builder only knows once it has read them.
  const auto& order = layout.layerOrder;
  EXPECT_LT(std::find(order.begin(), order.end(), "hidden_bonus_level"),
            std::find(order.begin(), order.end(), "enemies"));
}

TEST_P(ShippedLevel, WhatStandsStandsOnSomethingInSightAndEveryPitKills) {
  const tmx::Map map = LoadShipped(GetParam().level);
  const Layout layout(map);
  ASSERT_FALSE(layout.In("player").empty());
  const Sight sight(layout.rows.at(layout.In("player").back()));
  // Enemies that fly, swim, hang, swing or leap out of a pool stand on nothing.
  const std::set<std::string> unsupported = {"bird", "vbird", "sea_fish", "octopus", "chain", "fireball", "spider"};
  for (const auto& [layer, o] : layout.objects) {
    const bool stands = layer == "player" || layer == "checkpoint" || layer == "finish" || layer == "trampoline" ||
                        (layer == "enemies" && !unsupported.count(Layout::Kind(*o))) ||
                        (layer == "hidden_bonus_level" && Layout::Kind(*o) != "fall");
    const int c = Layout::Cell(o->x);
    const int r = layout.rows.at(o);
    SCOPED_TRACE(layer + " \"" + o->name + "\" at (" + std::to_string(c) + ", " + std::to_string(r) + ")");
    EXPECT_LE(r, sight.last);
    // The player drops into the bonus area from under the HUD.
    if (!(layer == "hidden_bonus_level" && Layout::Kind(*o) == "fall")) {
      EXPECT_GE(r, sight.first);
    }
    // The barrier marks where the view ends and may sit in the cliff that closes the level.
    if (layer != "enemies_obstacles") {
      EXPECT_FALSE(layout.solid.count({c, r}));
    }
    if (stands) {
      EXPECT_TRUE(layout.support.count({c, r + 1}));
    }
  }
  // Where a column has no ground down to the map's bottom, falling in must end on a trap.
  const int barrier = layout.CameraStop();
  for (int c = 0; c < barrier; ++c) {
    if (!layout.solid.count({c, layout.height - 1})) {
      EXPECT_TRUE(layout.TrapCoversColumn(c)) << "column " << c;
    }
  }
}

// A shipped level in the "Game" scene with the player steered directly: its input and the
// enemies are switched off, so that only the ground decides what the player can reach.
struct Steered {
  engine::Resources resources{test::ShippedAssets()};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;
  CharacterBehavior* player = nullptr;
  WicketController* controller = nullptr;

  explicit Steered(int level) {
    settings.SetInt("CurrentLevel", level);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    world->LoadScene("Game");
    Frames(3);  // the map is built in a later frame
    world->FindByName("InputManager")->SetActive(false);
    for (engine::GameObject* enemy : world->FindAllWithTag("Enemy")) enemy->SetActive(false);
    engine::GameObject& object = *world->FindWithTag("Player");
    player = object.GetComponent<CharacterBehavior>();
    controller = object.GetComponent<WicketController>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(engine::kFixedStep);
  }
  std::vector<Block*> PowerUpBlocks() const {
    std::vector<Block*> blocks;
    for (const auto& object : world->Objects()) {
      Block* block = object->GetComponent<Block>();
      if (block && block->currentItemGenerateType != Block::ITEM_GENERATE_TYPE::NONE &&
          block->currentItemGenerateType != Block::ITEM_GENERATE_TYPE::COIN) {
        blocks.push_back(block);
      }
    }
    return blocks;
  }
  /// The player standing at x on the first ground a ray down from (x, fromY) meets, the camera
  /// on it; false when there is none.
  bool StandAt(float x, float fromY) {
    const engine::RaycastHit ground =
        world->GetPhysics().RayCast({x, fromY}, {0.0f, -1.0f}, 30.0f, controller->PlatformMask);
    if (!ground) return false;
    const float half = player->Owner().GetComponent<engine::BoxCollider>()->WorldBounds().Size().y * 0.5f;
    player->GetTransform().SetPosition({x, ground.point.y + half + 0.01f, 0.0f});
    controller->SetForce({0.0f, 0.0f});
    player->SetHorizontalMove(0.0f);
    CameraController& view = *GameManager::Of(*world)->_camera;
    const engine::Vec3 camera = view.GetTransform().Position();
    view.JumpCamera({x, camera.y, camera.z});
    for (int i = 0; i < 50 && !controller->State.IsGrounded(); ++i) Frames(1);
    return controller->State.IsGrounded();
  }
  /// Bumps the block from the ground under it and returns what came out once it can be taken.
  engine::GameObject* Bump(const Block& block, const char* item) {
    const engine::Bounds box = block.Owner().GetComponent<engine::BoxCollider>()->WorldBounds();
    if (!StandAt(box.Center().x, box.min.y - 0.05f)) return nullptr;
    player->JumpStart();
    for (int i = 0; i < 75; ++i) {
      Frames(1);
      for (const auto& object : world->Objects()) {
        const auto* trigger = object->GetComponent<engine::Collider>();
        if (object->Name() == item && object->IsActiveSelf() && trigger && trigger->IsEnabled()) return object.get();
      }
    }
    return nullptr;
  }
};

class EveryLevel : public testing::TestWithParam<int> {};

// Every star, flower and mushroom a block of a shipped level lets out can be taken: the block
// is bumped from the ground under it, then a star or flower (waiting on top of its block) is
// reached by one jump from ground within four tiles beside it, holding toward it, and the
// walking mushroom is caught by walking after it and jumping at walls. A mushroom block may
// hold the flower instead; both are tried. Every level has at least one such block to grow by.
TEST_P(EveryLevel, EveryPowerUpOutOfABlockCanBeTaken) {
  const int level = GetParam();
  const std::size_t blocks = Steered(level).PowerUpBlocks().size();
  EXPECT_GE(blocks, 1u);
  for (std::size_t index = 0; index < blocks; ++index) {
    const Block::ITEM_GENERATE_TYPE content = Steered(level).PowerUpBlocks()[index]->currentItemGenerateType;
    std::vector<const char*> items;
    if (content == Block::ITEM_GENERATE_TYPE::STAR) items = {scenes::kBlockItems[1]};
    if (content == Block::ITEM_GENERATE_TYPE::MUSHROOM) items = {scenes::kBlockItems[2], scenes::kBlockItems[3]};
    if (content == Block::ITEM_GENERATE_TYPE::FLOWER) items = {scenes::kBlockItems[3]};
    for (const char* item : items) {
      const bool walks = std::string(item) == scenes::kBlockItems[2];
      bool taken = false;
      float blockX = 0.0f;
      // The chase starts where the bump leaves the player.
      const std::vector<int> besides = walks ? std::vector{0} : std::vector{-4, -3, -2, -1, 1, 2, 3, 4};
      for (const int dx : besides) {
        if (taken) break;
        Steered s(level);
        Block& block = *s.PowerUpBlocks()[index];
        block.SpawnedObject = item;
        const engine::Bounds box = block.Owner().GetComponent<engine::BoxCollider>()->WorldBounds();
        blockX = box.min.x;
        engine::GameObject* released = s.Bump(block, item);
        ASSERT_NE(released, nullptr) << item << " out of the block at x " << blockX;
        const auto at = [&] { return released->GetTransform().Position(); };
        if (walks) {
          for (int i = 0; i < 750 && released->IsActiveSelf(); ++i) {
            const float toward = at().x - s.player->GetTransform().Position().x;
            const float move = std::abs(toward) < 0.2f ? 0.0f : (toward > 0.0f ? 1.0f : -1.0f);
            s.player->SetHorizontalMove(move);
            const WicketControllerState& state = s.controller->State;
            if (state.IsGrounded() && ((move > 0 && state.IsCollidingRight) || (move < 0 && state.IsCollidingLeft))) {
              s.player->JumpStart();
            }
            s.Frames(1);
          }
        } else {
          // Beside the block's row: not on it (a ray from above meets ground below its top).
          const float x = at().x + static_cast<float>(dx);
          const engine::RaycastHit ground =
              s.world->GetPhysics().RayCast({x, box.max.y + 0.5f}, {0.0f, -1.0f}, 30.0f, s.controller->PlatformMask);
          if (!ground || ground.point.y > box.max.y - 0.5f || !s.StandAt(x, box.max.y + 0.5f)) continue;
          s.player->SetHorizontalMove(dx < 0 ? 1.0f : -1.0f);
          s.player->JumpStart();
          for (int i = 0; i < 150 && released->IsActiveSelf(); ++i) s.Frames(1);
        }
        taken = !released->IsActiveSelf();
        if (taken) {
          EXPECT_TRUE(s.player->hasShield || s.player->currentState != CharacterBehavior::STATE::NORMAL);
        }
      }
      EXPECT_TRUE(taken) << item << " out of the block at x " << blockX;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedLevel, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<Shipped>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });
INSTANTIATE_TEST_SUITE_P(Maps, EveryLevel, testing::ValuesIn(test::ShippedLevels()),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
