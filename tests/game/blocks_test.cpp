// Blocks bumped from below: what each kind and content does, in every form of the player, how
// the hits count down, which contacts count, and the brick's break.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Animator.hpp"
#include "engine/Audio.hpp"
#include "engine/Collider.hpp"
#include "engine/Renderer.hpp"
#include "game/enemies/GiveDamageToPlayer.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/objects/Block.hpp"
#include "game/scenes/BlockTemplates.hpp"
#include "game/scenes/PickupTemplates.hpp"
#include "player_fixture.hpp"

namespace player_test {
namespace {

using Kind = Block::BLOCK_TYPE;
using Content = Block::ITEM_GENERATE_TYPE;
using STATE = CharacterBehavior::STATE;

// The blocks of tests/data/blocks/blocks.tmx: their tiles' left edges, all with the top at -10.
constexpr float kBrickX[] = {4, 9, 14, 19, 24};    // empty, coin, star, mushroom, flower
constexpr float kBonusX[] = {29, 34, 39, 44, 49};  // the same
constexpr float kBlockTop = -10.0f;
constexpr float kBlockMiddleY = kBlockTop - 0.5f;

struct BlockGround : Playground {
  BlockGround() : Playground("../blocks/blocks.tmx") {}

  Block* At(float x) const {
    for (const auto& o : world->Objects()) {
      Block* block = o->IsDestroying() ? nullptr : o->GetComponent<Block>();
      if (block && o->GetTransform().Position().x == x) return block;
    }
    return nullptr;
  }
  std::vector<GameObject*> Named(const std::string& name) const {
    std::vector<GameObject*> found;
    for (const auto& o : world->Objects()) {
      if (o->Name() == name && !o->IsDestroying()) found.push_back(o.get());
    }
    return found;
  }
  /// The player jumps from the floor right under the block at `x` and is stopped by it.
  void BumpFromBelow(float x) {
    StandAt(x + 0.5f);
    TakeSounds();
    player->JumpStart();
    for (int i = 0; i < 60 && !controller->State.IsCollidingAbove; ++i) Frames(1);
    ASSERT_TRUE(controller->State.IsCollidingAbove) << "the head never met the block at " << x;
  }
  /// A body with a raycast controller (and no CharacterBehavior) at `at`, touching `block`.
  void Touch(Block& block, Vec3 at, bool withController = true) {
    GameObject& hitter = world->CreateObject("Hitter");
    hitter.GetTransform().SetPosition(at);
    auto& box = hitter.AddComponent<engine::BoxCollider>(Vec2(0.5f));
    if (withController) hitter.AddComponent<WicketController>();
    block.OnTriggerEnter(box);
    world->Destroy(hitter);
  }
  /// The effects played since the last call on the two sources that blocks use: those of the
  /// character's source in order, then those of the obstacles' source.
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> names;
    AudioManager* audio = AudioManager::Instance(*world);
    for (engine::AudioSource* source : {audio->characterSound, audio->obstacleSound}) {
      for (const auto& shot : source->TakeOneShots()) {
        if (shot.clip.name != "characterJumpSfx") names.push_back(shot.clip.name);
      }
    }
    return names;
  }
};

// An enemy whose middle is at `at`: a body on the enemies' layer that hurts the player, with a
// "Die" look; with a controller it stands on what is below it.
GameObject& EnemyAt(Playground& p, Vec3 at, bool controller) {
  GameObject& o = p.world->CreateObject("enemy");
  o.SetLayer(physics::kEnemies);
  o.GetTransform().SetPosition(at);
  o.AddComponent<engine::BoxCollider>(Vec2(0.9f)).SetTrigger(true);
  if (controller) o.AddComponent<WicketController>().PlatformMask = physics::kPlatformMask;
  o.AddComponent<engine::SpriteRenderer>();
  o.AddComponent<engine::Animator>().AddParameter("Die", engine::Animator::ParameterType::Bool);
  o.AddComponent<GiveDamageToPlayer>();
  return o;
}
bool KnockedOut(const GameObject& enemy) { return enemy.GetComponent<engine::Animator>()->GetBool("Die"); }

bool Off(const Block& block) { return block.Owner().GetComponentInChildren<engine::Animator>()->GetBool("Off"); }
const engine::Sprite& Shown(const Block& block) {
  return block.Owner().GetComponentInChildren<engine::SpriteRenderer>()->sprite;
}

void TakeForm(Playground& p, STATE form) {
  if (form == STATE::MUSHROOM) p.player->GetMushRoom();
  if (form == STATE::FLOWER) p.player->GetFlower();
  p.Seconds(1.1);  // the body has its size
}

// Every kind and content, bumped once by the player in each form: the form makes no difference.
TEST(BlockBump, EachKindAndContentInEveryForm) {
  struct Case {
    const char* name;
    float x;
    bool breaks;
    int coins;
    std::set<std::string> item;  // what may come out (a mushroom block's draw may give the flower)
    std::vector<std::string> sounds;
  };
  const std::vector<std::string> power = {"mushRoomAppear", "characterHitBlock"};
  const Case cases[] = {
      {"brick", kBrickX[0], true, 0, {}, {"characterDestroyBlockSfx"}},
      {"brick with a coin", kBrickX[1], false, 1, {"BlockCoin"}, {"characterHitCoin", "characterHitBlock"}},
      {"brick with a star", kBrickX[2], false, 0, {"Star"}, power},
      {"brick with a mushroom", kBrickX[3], false, 0, {"Mushroom", "Flower"}, power},
      {"brick with a flower", kBrickX[4], false, 0, {"Flower"}, power},
      {"empty bonus box", kBonusX[0], false, 0, {}, {}},
      {"bonus box with a coin", kBonusX[1], false, 1, {"BlockCoin"}, {"characterHitCoin", "characterHitBlock"}},
      {"bonus box with a star", kBonusX[2], false, 0, {"Star"}, power},
      {"bonus box with a mushroom", kBonusX[3], false, 0, {"Mushroom", "Flower"}, power},
      {"bonus box with a flower", kBonusX[4], false, 0, {"Flower"}, power},
  };
  for (STATE form : {STATE::NORMAL, STATE::MUSHROOM, STATE::FLOWER}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", form " + std::to_string(static_cast<int>(form)));
      BlockGround g;
      TakeForm(g, form);
      Block* block = g.At(c.x);
      ASSERT_NE(block, nullptr);
      const engine::Ref<Block> ref = block;
      const Kind kind = block->currentBlockType;
      const bool content = block->currentItemGenerateType != Content::NONE;
      const int coins = g.Registry()._gotCoin;
      const int broken = g.Registry().blocksBroken;
      g.BumpFromBelow(c.x);
      EXPECT_EQ(g.Registry()._gotCoin, coins + c.coins) << "a block's coin counts at the hit";
      EXPECT_EQ(g.TakeSounds(), c.sounds);
      std::vector<GameObject*> items;
      for (const char* name : {"BlockCoin", "Star", "Mushroom", "Flower"}) {
        for (GameObject* item : g.Named(name)) items.push_back(item);
      }
      ASSERT_EQ(items.size(), c.item.empty() ? 0u : 1u);
      if (!items.empty()) {
        GameObject& item = *items[0];
        EXPECT_TRUE(c.item.count(item.Name())) << item.Name();
        const bool coin = item.Name() == "BlockCoin";
        const engine::Collider& trigger = *item.GetComponent<engine::Collider>();
        if (coin) {
          EXPECT_FALSE(trigger.IsEnabled()) << "a block's coin is never taken: it has been counted";
        } else {
          for (int i = 0; i < 30 && !trigger.IsEnabled(); ++i) g.Frames(1);
          EXPECT_TRUE(trigger.IsEnabled()) << "a power-up can be taken once it has risen";
          EXPECT_NEAR(item.GetTransform().Position().x, c.x + 0.5f, 0.1f);
          EXPECT_NEAR(item.GetTransform().Position().y, kBlockMiddleY + 1.0f, 0.05f) << "on top of the block";
        }
      }
      g.Seconds(0.2);  // a broken brick is gone 0.15 s after the hit

      block = g.world->Resolve(ref);
      EXPECT_EQ(block == nullptr, c.breaks);
      EXPECT_EQ(g.Registry().blocksBroken, broken + (c.breaks ? 1 : 0));
      EXPECT_EQ(g.Named("BlockDebris0").size(), c.breaks ? 1u : 0u);
      if (!block) continue;
      EXPECT_NEAR(block->GetTransform().Position().y, kBlockTop, 1e-5f) << "back in place after the bounce";
      EXPECT_EQ(block->numberOfHitsLeft, content ? 2 : 3);
      if (kind == Kind::BONUS_BLOCK) {
        EXPECT_FALSE(Off(*block));
      } else {
        EXPECT_EQ(Shown(*block), block->blockSpriteOff[0]) << "a brick that gave something shows its used look";
      }
    }
  }
}

// Out of its box the mushroom stands on the box (the box, still up from the bump, lifts it a
// little and never throws it), then walks off the box to the right and down to the floor, at
// any frame rate.
TEST(BlockBump, AMushroomRisesOntoItsBlockAndWalksOffIt) {
  for (const float fps : {30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    BlockGround g;
    g.At(kBonusX[3])->SpawnedObject = scenes::kBlockItems[2];
    g.BumpFromBelow(kBonusX[3]);
    ASSERT_EQ(g.Named("Mushroom").size(), 1u);
    const GameObject& mushroom = *g.Named("Mushroom")[0];
    const auto& walker = *mushroom.GetComponent<WicketController>();
    const auto at = [&] { return mushroom.GetTransform().Position(); };
    float highest = at().y;
    for (int i = 0; i < static_cast<int>(3.0f * fps) && !(walker.State.IsGrounded() && at().y < kBlockTop); ++i) {
      g.world->Frame(1.0f / fps);
      highest = std::max(highest, at().y);
    }
    EXPECT_LT(highest, kBlockMiddleY + 1.0f + 0.4f) << "at most a little above the box";
    EXPECT_NEAR(at().y, kFloorTop + 0.5f, 0.01f) << "down on the floor within 3 s";
    EXPECT_GT(at().x, kBonusX[3] + 1.0f) << "off the box's right side";
  }
}

// Three hits release three items; after that the block is an inert used block (a brick with
// content never breaks, a bonus box shows "Off"), and a further hit does nothing.
TEST(BlockBump, HitsCountDownToAnInertUsedBlock) {
  for (float x : {kBrickX[1], kBonusX[1]}) {
    SCOPED_TRACE(x);
    BlockGround g;
    Block& block = *g.At(x);
    const Vec3 below{x + 0.5f, kBlockMiddleY - 1.0f, 0.0f};
    const int coins = g.Registry()._gotCoin;
    for (int hit = 1; hit <= 4; ++hit) {
      g.Touch(block, below);
      g.Seconds(0.6);
      EXPECT_EQ(g.Registry()._gotCoin, coins + std::min(hit, 3));
      EXPECT_EQ(block.numberOfHitsLeft, std::max(3 - hit, 0));
      if (block.currentBlockType == Kind::BONUS_BLOCK) {
        EXPECT_EQ(Off(block), hit >= 3);
      }
    }
    EXPECT_NE(g.At(x), nullptr) << "never broken";
    EXPECT_TRUE(g.Named("BlockCoin").empty()) << "each block coin is gone after its flight";
  }
}

// Only a body with a raycast controller whose head is at the block's bottom, at most `delta` to
// the side, makes a hit. (The hitter is a 0.5 box; the block's middle is 0.5 above its bottom.)
TEST(BlockBump, WhichContactsCount) {
  struct Case {
    const char* name;
    Vec2 fromMiddle;
    bool withController;
    bool counts;
  };
  const Case cases[] = {
      {"right below", {0.0f, -1.0f}, true, true},
      {"head at the bottom, exactly delta to the right", {1.0f, -0.75f}, true, true},
      {"head at the bottom, exactly delta to the left", {-1.0f, -0.75f}, true, true},
      {"further to the side", {1.01f, -0.75f}, true, false},
      {"at the side, its middle below the block's", {-0.75f, -0.3f}, true, false},
      {"level with the block", {0.5f, 0.0f}, true, false},
      {"from above", {0.0f, 1.0f}, true, false},
      {"without a controller", {0.0f, -1.0f}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlockGround g;
    Block& block = *g.At(kBonusX[1]);
    const int coins = g.Registry()._gotCoin;
    g.Touch(block, Vec3(kBonusX[1] + 0.5f + c.fromMiddle.x, kBlockMiddleY + c.fromMiddle.y, 0.0f), c.withController);
    EXPECT_EQ(g.Registry()._gotCoin, coins + (c.counts ? 1 : 0));
    EXPECT_EQ(block.numberOfHitsLeft, c.counts ? 2 : 3);
  }
}

// A coin box standing on the floor: the player, in both sizes, walks into its side, stops there
// and takes nothing.
TEST(BlockBump, WalkingIntoTheSideOfABoxOnTheFloorIsNoHit) {
  for (STATE form : {STATE::NORMAL, STATE::MUSHROOM}) {
    SCOPED_TRACE(static_cast<int>(form));
    BlockGround g;
    TakeForm(g, form);
    GameObject* object = g.world->Spawn(scenes::kBlock, {8.0f, kFloorTop + 1.0f, 0.0f});
    Block& block = *object->GetComponent<Block>();
    block.currentBlockType = Kind::BONUS_BLOCK;
    block.currentItemGenerateType = Content::COIN;
    g.StandAt(5.0f);
    const int coins = g.Registry()._gotCoin;
    g.player->SetHorizontalMove(1.0f);
    g.Seconds(1.0);
    g.player->SetHorizontalMove(0.0f);
    EXPECT_TRUE(g.controller->State.IsCollidingRight) << "against the box";
    EXPECT_EQ(g.Registry()._gotCoin, coins);
    EXPECT_EQ(block.numberOfHitsLeft, 3);
  }
}

// A block set up with fewer than one hit ignores every contact from the start; a bonus box
// shows its used look at once.
TEST(BlockBump, ABlockWithoutHitsIsInert) {
  for (int hits : {0, -1}) {
    for (Kind kind : {Kind::BONUS_BLOCK, Kind::DESTROYABLE_BLOCK}) {
      for (Content content : {Content::NONE, Content::COIN}) {
        SCOPED_TRACE(std::to_string(hits) + " hits, kind " + std::to_string(static_cast<int>(kind)) + ", content " +
                     std::to_string(static_cast<int>(content)));
        BlockGround g;
        GameObject* object = g.world->Spawn(scenes::kBlock, {60.0f, kBlockTop, 0.0f});
        Block& block = *object->GetComponent<Block>();
        block.NumberOfAllowedHits = hits;
        block.currentBlockType = kind;
        block.currentItemGenerateType = content;
        g.Frames(1);
        if (kind == Kind::BONUS_BLOCK) {
          EXPECT_TRUE(Off(block));
        }
        const int coins = g.Registry()._gotCoin;
        g.Touch(block, {60.5f, kBlockMiddleY - 1.0f, 0.0f});
        g.Seconds(0.3);
        EXPECT_EQ(g.world->Resolve(object->Id()), object) << "not broken";
        EXPECT_EQ(g.Registry()._gotCoin, coins);
        EXPECT_EQ(block.numberOfHitsLeft, hits);
        EXPECT_TRUE(g.Named("BlockCoin").empty());
      }
    }
  }
}

// A mushroom block holds a mushroom, or in one case of four a flower, for its whole life.
TEST(BlockBump, AMushroomBlockReleasesTheSameKindOnEveryHit) {
  BlockGround g;
  std::vector<Block*> blocks;
  for (int i = 0; i < 16; ++i) {
    Block& block =
        *g.world->Spawn(scenes::kBlock, {60.0f + 2.0f * static_cast<float>(i), kBlockTop, 0.0f})->GetComponent<Block>();
    block.currentBlockType = Kind::BONUS_BLOCK;
    block.currentItemGenerateType = Content::MUSHROOM;
    blocks.push_back(&block);
  }
  g.Frames(1);
  std::set<std::string> kinds;
  for (Block* block : blocks) {
    const Vec3 middle = block->GetTransform().Position() + Vec3(0.5f, -0.5f, 0.0f);
    std::set<std::string> released;
    for (int hit = 0; hit < 3; ++hit) {
      g.Touch(*block, middle - Vec3(0.0f, 1.0f, 0.0f));
      g.Frames(8);
      for (GameObject* item : g.Named("Mushroom")) {
        released.insert(item->Name());
        g.world->Destroy(*item);
      }
      for (GameObject* item : g.Named("Flower")) {
        released.insert(item->Name());
        g.world->Destroy(*item);
      }
      g.Frames(1);
    }
    EXPECT_EQ(released.size(), 1u);
    kinds.insert(released.begin(), released.end());
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"Flower", "Mushroom"})) << "both kinds among sixteen blocks";
}

// A bump is one hit: the block ignores contacts until it is back in place, so a body that goes
// on rising after its head met the block (a big player, faster at the bump) and meets it again
// as it comes down takes nothing more.
TEST(BlockBump, AContactWhileTheBlockIsUpFromABumpIsNoSecondHit) {
  BlockGround g;
  Block& block = *g.At(kBonusX[1]);
  const Vec3 below{kBonusX[1] + 0.5f, kBlockMiddleY - 1.0f, 0.0f};
  const int coins = g.Registry()._gotCoin;
  g.Touch(block, below);
  g.Frames(2);
  ASSERT_GT(block.GetTransform().Position().y, kBlockTop + 0.1f) << "up";
  g.Touch(block, below);
  g.Seconds(0.3);
  EXPECT_EQ(block.GetTransform().Position(), Vec3(kBonusX[1], kBlockTop, 0.0f));
  EXPECT_EQ(block.numberOfHitsLeft, 2);
  EXPECT_EQ(g.Registry()._gotCoin, coins + 1);
  g.Touch(block, below);
  EXPECT_EQ(block.numberOfHitsLeft, 1) << "back in place, it takes the next bump";
}

// A brick breaks at once: its sprite hides, its colliders stay 0.15 s, then it is gone. A
// hitter that comes back within that time breaks it again (sound and effect again), but the
// level counts one brick.
TEST(BlockBump, ABrickHitAgainWhileItGoesCountsOnce) {
  BlockGround g;
  Block& block = *g.At(kBrickX[0]);
  const engine::ObjectId id = block.Owner().Id();
  const Vec3 below{kBrickX[0] + 0.5f, kBlockMiddleY - 1.0f, 0.0f};
  const int broken = g.Registry().blocksBroken;
  g.TakeSounds();
  g.Touch(block, below);
  EXPECT_FALSE(block.Owner().GetComponentInChildren<engine::SpriteRenderer>()->visible);
  g.Frames(3);
  ASSERT_NE(g.world->Resolve(id), nullptr);
  EXPECT_TRUE(block.Owner().FindChild("Body")->GetComponent<engine::Collider>()->IsEnabled());
  g.Touch(block, below);
  EXPECT_EQ(g.TakeSounds(), (std::vector<std::string>{"characterDestroyBlockSfx", "characterDestroyBlockSfx"}));
  EXPECT_EQ(g.Named("BlockDebris0").size(), 2u);
  EXPECT_EQ(g.Registry().blocksBroken, broken + 1);
  g.Seconds(0.2);
  EXPECT_EQ(g.world->Resolve(id), nullptr);
}

// Only a breaking brick knocks out an enemy: the nearest one straight above it within 50 units,
// standing on it or not.
TEST(BlockBump, ABreakingBrickKnocksOutTheNearestEnemyAboveIt) {
  {
    SCOPED_TRACE("an enemy standing on a brick the player breaks");
    BlockGround g;
    GameObject& enemy = EnemyAt(g, {kBrickX[0] + 0.5f, kBlockTop + 0.46f, 0.0f}, true);
    g.Seconds(0.3);
    ASSERT_FALSE(KnockedOut(enemy));
    g.BumpFromBelow(kBrickX[0]);
    EXPECT_TRUE(KnockedOut(enemy));
  }
  struct Case {
    const char* name;
    float x;
    float above;  // the enemy's middle above the block's top
    bool knockedOut;
  };
  const Case cases[] = {
      {"standing on a bumped bonus box", kBonusX[0], 0.45f, false},
      {"standing on a brick that gives a coin", kBrickX[1], 0.45f, false},
      {"in the air over a breaking brick", kBrickX[0], 30.0f, true},
      {"beyond the reach over a breaking brick", kBrickX[0], 50.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlockGround g;
    GameObject& enemy = EnemyAt(g, {c.x + 0.5f, kBlockTop + c.above, 0.0f}, false);
    GameObject& higher = EnemyAt(g, {c.x + 0.5f, kBlockTop + c.above + 2.0f, 0.0f}, false);
    g.Frames(1);
    g.Touch(*g.At(c.x), {c.x + 0.5f, kBlockMiddleY - 1.0f, 0.0f});
    EXPECT_EQ(KnockedOut(enemy), c.knockedOut);
    EXPECT_FALSE(KnockedOut(higher)) << "only the nearest";
  }
}

}  // namespace
}  // namespace player_test
