// Pickups: what the player gets from each, that nothing but the player collects them, and the
// walking mushroom's turns at walls and ledges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/Collider.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/objects/Mushroom.hpp"
#include "game/scenes/PickupTemplates.hpp"
#include "player_fixture.hpp"

namespace player_test {
namespace {

using STATE = CharacterBehavior::STATE;

// tests/data/blocks/blocks.tmx: a wall over x 70-71, a ledge 2 units high over x 80-86.
constexpr float kWallLeft = 70.0f;
constexpr float kLedgeLeft = 80.0f;
constexpr float kLedgeRight = 86.0f;
constexpr float kLedgeTop = -12.0f;
constexpr float kPlayerX = 60.0f;

Playground Ground() { return Playground("../blocks/blocks.tmx"); }

// The template spawned so that its trigger's middle is at `middle`: a map coin sits at the
// top-left corner of its tile, what blocks release at its own middle.
GameObject& SpawnAround(Playground& p, const char* name, Vec3 middle) {
  const bool tileAnchored = std::string(name) == scenes::kCoin;
  return *p.world->Spawn(name, tileAnchored ? middle + Vec3(-0.5f, 0.5f, 0.0f) : middle);
}

// A walking body that is not the player (a raycast controller, no CharacterBehavior).
GameObject& Walker(Playground& p, Vec3 at) {
  GameObject& o = p.world->CreateObject("walker");
  o.SetLayer(physics::kEnemies);
  o.GetTransform().SetPosition(at);
  o.AddComponent<engine::BoxCollider>(Vec2(0.9f)).SetTrigger(true);
  o.AddComponent<WicketController>().PlatformMask = physics::kPlatformMask;
  return o;
}

TEST(Pickups, ThePlayerTakesEachAndOtherBodiesNone) {
  struct Case {
    const char* name;
    int coins;
    STATE form;
    bool shield;
    const char* sound;
  };
  const Case cases[] = {
      {scenes::kCoin, 1, STATE::NORMAL, false, "characterHitCoin"},
      {"Star", 0, STATE::NORMAL, true, "characterHitMushroom"},
      {"Flower", 0, STATE::FLOWER, false, "characterHitMushroom"},
      {"Mushroom", 0, STATE::MUSHROOM, false, "characterHitMushroom"},
  };
  for (const Case& c : cases) {
    for (bool byPlayer : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (byPlayer ? " by the player" : " by another body"));
      Playground p = Ground();
      p.StandAt(kPlayerX);
      const Vec3 at = byPlayer ? p.At() : Vec3(kPlayerX + 10.0f, kFloorTop + 0.46f, 0.0f);
      if (!byPlayer) Walker(p, at);
      const int coins = p.Registry()._gotCoin;
      engine::AudioSource& sound = *AudioManager::Instance(*p.world)->characterSound;
      sound.TakeOneShots();
      GameObject& pickup = SpawnAround(p, c.name, at);
      p.Frames(2);
      EXPECT_EQ(pickup.IsActiveSelf(), !byPlayer) << "taken, it is gone for the rest of the level";
      EXPECT_EQ(p.Registry()._gotCoin, coins + (byPlayer ? c.coins : 0));
      EXPECT_EQ(p.player->currentState, byPlayer ? c.form : STATE::NORMAL);
      EXPECT_EQ(p.player->hasShield, byPlayer && c.shield);
      std::vector<std::string> played;
      for (const auto& shot : sound.TakeOneShots()) played.push_back(shot.clip.name);
      EXPECT_EQ(played, byPlayer ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    }
  }
}

// Each coin that the player touches counts, two in one step as well; a coin counts once.
TEST(Pickups, TwoCoinsTouchedAtOnceBothCountOnce) {
  Playground p = Ground();
  p.StandAt(kPlayerX);
  const int coins = p.Registry()._gotCoin;
  SpawnAround(p, scenes::kCoin, p.At() + Vec3(0.1f, 0.0f, 0.0f));
  SpawnAround(p, scenes::kCoin, p.At() - Vec3(0.1f, 0.0f, 0.0f));
  p.Frames(1);
  EXPECT_EQ(p.Registry()._gotCoin, coins + 2);
  p.Seconds(0.5);
  EXPECT_EQ(p.Registry()._gotCoin, coins + 2);
}

float Facing(const GameObject& o) { return o.GetTransform().LocalScale().x; }

// The mushroom walks right at its speed and turns at a wall, its picture mirrored.
TEST(MushroomWalk, WalksRightAndTurnsAtAWall) {
  Playground p = Ground();
  GameObject& mushroom = *p.world->Spawn("Mushroom", {kWallLeft - 4.0f, kFloorTop + 0.5f, 0.0f});
  p.Seconds(0.5);
  EXPECT_NEAR(mushroom.GetTransform().Position().x, kWallLeft - 4.0f + 0.5f * scenes::pickup_tuning::kMushroomSpeed,
              0.1f);
  EXPECT_GT(Facing(mushroom), 0.0f);
  float rightmost = 0.0f;
  for (int i = 0; i < 60; ++i) {
    p.Frames(1);
    rightmost = std::max(rightmost, mushroom.GetTransform().Position().x);
  }
  const float halfWidth = scenes::pickup_tuning::kMushroomBody.x * 0.5f;
  EXPECT_NEAR(rightmost, kWallLeft - halfWidth, 0.05f) << "up to the wall";
  EXPECT_LT(Facing(mushroom), 0.0f);
  const float x = mushroom.GetTransform().Position().x;
  p.Seconds(0.5);
  EXPECT_NEAR(mushroom.GetTransform().Position().x, x - 0.5f * scenes::pickup_tuning::kMushroomSpeed, 0.1f)
      << "walking left";
  EXPECT_NEAR(mushroom.GetTransform().Position().y, kFloorTop + 0.5f, 1e-3f);
}

// Asked to avoid falling, the mushroom turns back at the ledge's ends; otherwise it walks off.
TEST(MushroomWalk, TurnsAtLedgesOnlyWhenAskedTo) {
  for (bool avoidFalling : {true, false}) {
    SCOPED_TRACE(avoidFalling ? "avoids falling" : "falls");
    Playground p = Ground();
    GameObject& mushroom = *p.world->Spawn("Mushroom", {kLedgeRight - 1.5f, kLedgeTop + 0.5f, 0.0f});
    mushroom.GetComponent<Mushroom>()->AvoidFalling = avoidFalling;
    bool turned = false;
    for (int i = 0; i < 150; ++i) {
      p.Frames(1);
      turned = turned || Facing(mushroom) < 0.0f;
    }
    const Vec3 at = mushroom.GetTransform().Position();
    EXPECT_EQ(turned, avoidFalling);
    if (avoidFalling) {
      EXPECT_NEAR(at.y, kLedgeTop + 0.5f, 1e-3f) << "still on the ledge";
      EXPECT_GT(at.x, kLedgeLeft);
      EXPECT_LT(at.x, kLedgeRight);
    } else {
      EXPECT_NEAR(at.y, kFloorTop + 0.5f, 1e-3f) << "down on the floor";
      EXPECT_GT(at.x, kLedgeRight);
    }
  }
}

}  // namespace
}  // namespace player_test
