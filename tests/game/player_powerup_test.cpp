// Power-up forms and their one-second changes, the star shield, damage with its short
// invulnerability, traps, death and respawn, and the barriers.

#include <gtest/gtest.h>

#include "engine/Animator.hpp"
#include "engine/Audio.hpp"
#include "engine/Renderer.hpp"
#include "game/core/LevelManager.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/scenes/PlayerTemplate.hpp"
#include "player_fixture.hpp"

namespace player_test {
namespace {

using STATE = CharacterBehavior::STATE;

// The colours are compared exactly, so both tints are written as the same divisions by 255 rather
// than as rounded decimals.
constexpr engine::Color kRed{1, 20.0f / 255.0f, 20.0f / 255.0f, 1};
constexpr engine::Color kPale{1, 1, 1, 50.0f / 255.0f};

engine::Animator& AnimatorOf(const Playground& p) { return *p.player->Owner().GetComponent<engine::Animator>(); }
// The flicker tints the material, so the colour is read from there.
engine::Color ColorOf(const Playground& p) {
  return p.player->Owner().GetComponent<engine::SpriteRenderer>()->material.color;
}

// Reaches a form the way the game does, through the player's own methods, so that the timed change
// runs as well; setting currentState directly would skip it.
void Take(CharacterBehavior& player, STATE form) {
  switch (form) {
    case STATE::NORMAL:
      player.RevertToNormal();
      break;
    case STATE::MUSHROOM:
      player.GetMushRoom();
      break;
    case STATE::FLOWER:
      player.GetFlower();
      break;
  }
}

// The form is set at once; the look (animator bools, the body's size) follows a second later,
// and damage sources leave the player alone meanwhile (hidenState).
TEST(PlayerForms, EachChangeTakesOneSecond) {
  // Each row is one change. The two bools are the animator flags expected after it, and at most
  // one of them is set.
  struct Case {
    const char* name;
    STATE from;
    STATE to;
    bool mushroom;
    bool flower;
    const char* look;  // the animator state the player shows standing still afterwards
  };
  const Case cases[] = {
      {"mushroom", STATE::NORMAL, STATE::MUSHROOM, true, false, "big_idle"},
      {"flower", STATE::NORMAL, STATE::FLOWER, false, true, "fire_idle"},
      {"flower while big", STATE::MUSHROOM, STATE::FLOWER, false, true, "fire_idle"},
      {"mushroom while fiery", STATE::FLOWER, STATE::MUSHROOM, true, false, "big_idle"},
      {"flower back to normal", STATE::FLOWER, STATE::NORMAL, false, false, "small_idle"},
      {"mushroom back to normal", STATE::MUSHROOM, STATE::NORMAL, false, false, "small_idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Playground p;
    if (c.from != STATE::NORMAL) {
      Take(*p.player, c.from);
      // Lets the first change run out, 1.2 s against its 1 s, so that the one measured below
      // starts from a finished look.
      p.Seconds(1.2);
    }
    const bool wasBig = c.from != STATE::NORMAL;
    const float feet = p.Feet();
    Take(*p.player, c.to);
    EXPECT_EQ(p.player->currentState, c.to);
    EXPECT_TRUE(p.player->hidenState);
    // 0.96 s and then 0.08 s bracket the end of the change: at 48 frames of 0.02 s it is still
    // running, at 52 it is over.
    p.Seconds(0.96);
    EXPECT_TRUE(p.player->hidenState);
    EXPECT_EQ(AnimatorOf(p).GetBool("Mushroom"), c.from == STATE::MUSHROOM) << "the old look still shows";
    EXPECT_EQ(AnimatorOf(p).GetBool("Flower"), c.from == STATE::FLOWER);
    EXPECT_NEAR(p.Height(), wasBig ? 1.9f : 0.95f, 1e-4f);
    p.Seconds(0.08);
    EXPECT_FALSE(p.player->hidenState);
    EXPECT_EQ(AnimatorOf(p).GetBool("Mushroom"), c.mushroom);
    EXPECT_EQ(AnimatorOf(p).GetBool("Flower"), c.flower);
    // The flags have just changed; the animator's state and the body's height are given two frames
    // to follow them.
    p.Frames(2);
    EXPECT_EQ(AnimatorOf(p).CurrentState(), c.look);
    EXPECT_NEAR(p.Height(), c.to != STATE::NORMAL ? 1.9f : 0.95f, 1e-4f);
    EXPECT_NEAR(p.Feet(), feet, 1e-3f) << "the body grows or shrinks about its feet";
    EXPECT_EQ(ColorOf(p), engine::Color::White()) << "the flicker ends on the initial colour";
  }
}

TEST(PlayerForms, TheChangeFlickersPaleInTenthsOfASecond) {
  Playground p;
  p.player->GetMushRoom();
  EXPECT_EQ(ColorOf(p), engine::Color::White());
  // The samples at 0.12 s and 0.22 s each lie one frame behind a switch: initial colour up to 0.1,
  // pale up to 0.2, then the initial colour again.
  p.Seconds(0.12);
  EXPECT_EQ(ColorOf(p), kPale);
  p.Seconds(0.1);
  EXPECT_EQ(ColorOf(p), engine::Color::White());
}

// The mushroom's change runs from 0 to 1.0 s and the flower's from 0.5 to 1.5 s. At 1.04 s the
// first has applied its look and cleared hidenState, although currentState is already FLOWER; at
// 1.54 s the second replaces that look.
TEST(PlayerForms, OfTwoOverlappingChangesTheLastToEndDecidesTheLook) {
  Playground p;
  p.player->GetMushRoom();
  p.Seconds(0.5);
  p.player->GetFlower();
  EXPECT_EQ(p.player->currentState, STATE::FLOWER);
  p.Seconds(0.54);  // the mushroom's change has ended
  EXPECT_FALSE(p.player->hidenState);
  EXPECT_TRUE(AnimatorOf(p).GetBool("Mushroom"));
  p.Seconds(0.5);
  EXPECT_TRUE(AnimatorOf(p).GetBool("Flower"));
  EXPECT_FALSE(AnimatorOf(p).GetBool("Mushroom"));
}

TEST(PlayerShield, LastsTwentySecondsFromTheFirstStar) {
  Playground p;
  p.player->GetShield();
  EXPECT_TRUE(p.player->hasShield);
  p.Seconds(0.14);
  EXPECT_EQ(ColorOf(p), kRed);
  p.Seconds(10.0);
  p.player->GetShield();  // a second star does not extend the first
  // The second star comes at 10.14 s. This wait leads to 19.94 s, where the shield still holds,
  // and the next to 20.04 s, where it is gone; had the second star restarted the time, it would
  // last beyond 30 s.
  p.Seconds(9.8);
  EXPECT_TRUE(p.player->hasShield);
  p.Seconds(0.1);
  EXPECT_FALSE(p.player->hasShield);
  EXPECT_EQ(p.player->currentState, STATE::NORMAL) << "the shield is no form";
}

// An enemy body the player stands in, counting the contacts it is told of.
struct Toucher : engine::Component {
  // Counts beginnings of contact, not frames of touching, so a second count proves that the
  // contact was broken and made anew.
  int enters = 0;
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.Owner().CompareTag("Player")) ++enters;
  }
};

TEST(PlayerDamage, AHitCostsHealthAndKeepsEnemiesOffForHalfASecond) {
  Playground p;
  // HurtEffect names a template, so one has to be registered under that name before the hit. The
  // object it makes carries the same name, by which it is found below.
  p.world->RegisterTemplate("Hurt", [](engine::World& w) -> GameObject& { return w.CreateObject("Hurt"); });
  p.player->HurtEffect = "Hurt";
  GameObject& enemy = p.Box({2.5f, -14.0f}, {3.5f, -13.0f}, physics::kEnemies, "enemy");
  auto& toucher = enemy.AddComponent<Toucher>();
  // Same place as the enemy but on the hazard layer: the invulnerability has to cover both layers,
  // and each box shows it for its own.
  GameObject& shot = p.Box({2.5f, -14.0f}, {3.5f, -13.0f}, physics::kEnemyHazards, "shot");
  auto& shotToucher = shot.AddComponent<Toucher>();
  // Contacts are reported by a frame of the world, so both counters need one before the hit.
  p.Frames(1);
  ASSERT_EQ(toucher.enters, 1);
  ASSERT_EQ(shotToucher.enters, 1);

  p.player->TakeDamage(30, &enemy);
  EXPECT_EQ(p.player->Health, 70);
  EXPECT_FALSE(p.player->IsDead());
  GameObject* hurt = p.world->FindByName("Hurt");
  ASSERT_NE(hurt, nullptr);
  EXPECT_EQ(hurt->GetTransform().Position(), p.At());
  engine::Physics& physics = p.world->GetPhysics();
  EXPECT_TRUE(physics.IsLayerCollisionIgnored(physics::kPlayer, physics::kEnemies));
  EXPECT_TRUE(physics.IsLayerCollisionIgnored(physics::kPlayer, physics::kEnemyHazards));
  // The ground must stay solid, or the player would drop through the floor for as long as the
  // invulnerability lasts.
  EXPECT_FALSE(physics.IsLayerCollisionIgnored(physics::kPlayer, physics::kPlatforms));
  p.Frames(2);
  EXPECT_EQ(ColorOf(p), engine::Color::White());
  p.Frames(2);
  EXPECT_EQ(ColorOf(p), kRed) << "a red flicker in phases of 0.05 s";
  // Four frames have passed, so this leads to 0.48 s, just inside the half second; the next 0.1 s
  // leads to 0.58 s, just outside.
  p.Seconds(0.4);
  EXPECT_TRUE(physics.IsLayerCollisionIgnored(physics::kPlayer, physics::kEnemies));
  EXPECT_EQ(toucher.enters, 1);
  p.Seconds(0.1);
  EXPECT_FALSE(physics.IsLayerCollisionIgnored(physics::kPlayer, physics::kEnemies));
  EXPECT_FALSE(physics.IsLayerCollisionIgnored(physics::kPlayer, physics::kEnemyHazards));
  // Lifting the ignore reports nothing by itself; the renewed contact shows after the next frame.
  p.Frames(1);
  EXPECT_EQ(toucher.enters, 2) << "the enemy meets the player again";
  EXPECT_EQ(shotToucher.enters, 2);
  EXPECT_EQ(ColorOf(p), engine::Color::White());
}

TEST(PlayerDamage, HealthUsedUpAsksTheLevelManagerForTheDeath) {
  Playground p;
  // 100 - 60 leaves 40, which costs no heart. The second hit brings health to exactly 0, and that
  // already counts as death.
  p.player->TakeDamage(60, nullptr);
  EXPECT_EQ(p.Registry()._heart, 3);
  p.player->TakeDamage(40, nullptr);
  EXPECT_EQ(p.Registry()._heart, 2);
  EXPECT_TRUE(p.player->IsDead());
  EXPECT_EQ(p.player->Health, 0);
  p.player->GiveHealth(500, nullptr);
  EXPECT_EQ(p.player->Health, scenes::player_tuning::kMaxHealth) << "never above the maximum";
}

TEST(PlayerDamage, SpikesKillEvenThroughTheShield) {
  Playground p;
  p.player->GetShield();
  p.StandAt(78.0f);
  p.player->SetHorizontalMove(1.0f);
  // At walking speed half a second covers a little under 4 units, enough to reach the spikes from
  // x = 78.
  p.Seconds(0.5);
  EXPECT_TRUE(p.player->IsDead());
  EXPECT_TRUE(p.player->hasShield);
  EXPECT_EQ(p.Registry()._heart, 2);
}

TEST(PlayerDeath, PopsUpAndFallsThroughTheLevelThenRespawnsSmallAtTheCheckpoint) {
  Playground p;
  // Big, fiery and facing left: each differs from what the respawn should restore, so the checks
  // at the end cannot pass by leaving things as they were.
  p.player->GetFlower();
  p.Seconds(1.1);
  p.player->SetHorizontalMove(-1.0f);
  p.Frames(2);
  ASSERT_FALSE(p.player->IsFacingRight());
  // Letting go keeps the facing but removes the request, which would otherwise walk the player off
  // the checkpoint after the respawn.
  p.player->SetHorizontalMove(0.0f);
  AudioManager* audio = AudioManager::Instance(*p.world);
  audio->characterSound->TakeOneShots();
  const Vec3 before = p.At();

  LevelManager::Instance(*p.world)->KillPlayer();
  EXPECT_TRUE(p.player->IsDead());
  EXPECT_TRUE(audio->mainMusic->mute);
  ASSERT_FALSE(audio->characterSound->PendingOneShots().empty());
  EXPECT_EQ(audio->characterSound->PendingOneShots().back().clip, audio->outOfTime);
  // Both have to go for the fall through the level: the empty mask stops the controller from
  // finding ground, and the disabled collider ends the contacts of the body.
  EXPECT_TRUE(p.controller->PlatformMask.IsEmpty());
  EXPECT_FALSE(p.player->Owner().GetComponent<engine::BoxCollider>()->IsEnabled());
  // Set by the kill itself, before any frame: no sideways speed, and 20 upwards for the pop.
  EXPECT_EQ(p.Speed(), Vec2(0.0f, 20.0f));
  p.Frames(2);
  EXPECT_TRUE(AnimatorOf(p).GetBool("Die"));
  // The form is kept until the respawn, so the death shown is the fiery one.
  EXPECT_EQ(AnimatorOf(p).CurrentState(), "fire_death");
  p.Seconds(0.5);
  EXPECT_GT(p.At().y, before.y + 3.0f) << "pops up";
  EXPECT_EQ(p.Speed().x, 0.0f) << "no walking while dead";
  p.Seconds(1.3);
  EXPECT_LT(p.Speed().y, 0.0f) << "then falls";
  EXPECT_FALSE(p.controller->State.IsGrounded());

  // 0.04 + 0.5 + 1.3 + 0.3 = 2.14 s since the kill, so the respawn at two seconds is just over.
  p.Seconds(0.3);  // two seconds after the death
  EXPECT_FALSE(p.player->IsDead());
  EXPECT_TRUE(p.player->IsFacingRight());
  EXPECT_EQ(p.player->Health, scenes::player_tuning::kMaxHealth);
  EXPECT_EQ(p.player->currentState, STATE::NORMAL);
  // The return to the small form is an ordinary one-second change, so currentState is NORMAL at
  // once while hidenState holds until the 1.1 s below have passed.
  EXPECT_TRUE(p.player->hidenState);
  EXPECT_TRUE(p.player->Owner().GetComponent<engine::BoxCollider>()->IsEnabled());
  EXPECT_TRUE(p.controller->PlatformMask.Contains(physics::kPlatforms));
  EXPECT_FALSE(AnimatorOf(p).GetBool("Die"));
  p.Seconds(1.1);
  EXPECT_FALSE(p.player->hidenState);
  EXPECT_TRUE(p.controller->State.IsGrounded()) << "back on the floor at the checkpoint";
  EXPECT_NEAR(p.At().x, LevelManager::Instance(*p.world)->currentCheckPoint.x, 1e-4f);
  EXPECT_NEAR(p.Feet(), kFloorTop, 1e-3f);
}

TEST(PlayerDeath, BarriersGoToDefaultOnDeathAndBecomeGroundOncePassed) {
  Playground p;
  GameObject* barrier = p.world->FindWithTag("EnemyObstacle");
  ASSERT_NE(barrier, nullptr);
  ASSERT_GT(p.Level().firstEnemyObstacle.x, 0.0f);
  p.StandAt(193.0f);
  p.player->SetHorizontalMove(1.0f);
  // 30 frames at up to 8 units a second, less the build-up of speed, give about 4.6 units: from
  // 193 to roughly 197.6.
  p.Seconds(0.6);
  ASSERT_GT(p.At().x, 196.5f);
  EXPECT_EQ(barrier->Layer(), physics::kPlatforms) << "passed";
  LevelManager::Instance(*p.world)->KillPlayer();
  // Checked without a frame in between, so the kill itself has to reset the layer. The barrier
  // stops being ground and can be passed again after the respawn.
  EXPECT_EQ(barrier->Layer(), physics::kDefault);
}

}  // namespace
}  // namespace player_test
