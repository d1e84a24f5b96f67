// An enemy's hit points: the hurt flicker and the end of the player's hit protection, the death
// and what it leaves of the enemy, the boss whose death clears the level.

#include <gtest/gtest.h>

#include "game/core/GameManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/enemies/EnemyRules.hpp"
#include "tests/game/enemy_fixture.hpp"

namespace {

using namespace enemy_test;

// True only while the player's layer ignores both the enemies and their hazards, so a false result
// means at least one of the two can touch the player again.
bool EnemyContactsOff(Playground& p) {
  return p.world->GetPhysics().IsLayerCollisionIgnored(physics::kPlayer, physics::kEnemies) &&
         p.world->GetPhysics().IsLayerCollisionIgnored(physics::kPlayer, physics::kEnemyHazards);
}

TEST(EnemyHealth, AHitFlickersRedForTwoFifthsOfASecondThenLetsThePlayerMeetEnemiesAgain) {
  for (const bool look : {true, false}) {
    SCOPED_TRACE(look ? "with a renderer" : "without a renderer");
    Ground p;
    GameObject& enemy = p.Enemy(10.0f, {.look = look, .hitPoints = 30});
    auto& health = *enemy.GetComponent<Health>();
    p.player->TakeDamage(10, &enemy);  // the player's own protection: 0.5 s without enemy contacts
    ASSERT_TRUE(EnemyContactsOff(p));

    // A blow of 10 out of 30 leaves the enemy alive, so this takes the hurt path and not the
    // death. Without a renderer no frame runs before the last check, so the contacts must be back
    // by the time this call returns.
    health.TakeDamage(10, nullptr);
    EXPECT_EQ(health.CurrentHealth(), 20);
    if (look) {
      const auto& renderer = *enemy.GetComponent<engine::SpriteRenderer>();
      p.Frames(1);
      EXPECT_EQ(renderer.material.color, enemy_rules::kHurtColor);
      p.Frames(1);
      EXPECT_EQ(renderer.material.color, engine::Color::White());
      // A frame is 0.02 s: 1 + 1 + 15 frames make 0.34 s, inside the flicker's 0.4 s, and the next
      // 5 make 0.44 s, past it but short of the player's own 0.5 s. Only the flicker's end can
      // therefore explain contacts that are back by then.
      p.Frames(15);
      EXPECT_TRUE(EnemyContactsOff(p)) << "still flickering at 0.34 s";
      p.Frames(5);
      EXPECT_EQ(renderer.material.color, engine::Color::White());
    }
    // Over, also without a renderer at once, well before the player's own 0.5 s.
    EXPECT_FALSE(EnemyContactsOff(p));
  }
}

TEST(EnemyHealth, DeathStopsTheGamesScriptsTakesTheColliderAndShowsDie) {
  for (const bool fallDown : {false, true}) {
    SCOPED_TRACE(fallDown ? "with a FallDown" : "without one");
    Ground p;
    GameObject& enemy = p.Enemy(10.0f, {.walker = true, .fallDown = fallDown});
    // Taken while the enemy is active, so the last checks can tell a deactivated object, which
    // still resolves, from a destroyed one.
    const engine::ObjectId id = enemy.Id();
    enemy.GetComponent<Health>()->TakeDamage(10, nullptr);
    p.Frames(1);
    EXPECT_EQ(enemy.GetComponent<engine::Collider>(), nullptr);
    EXPECT_TRUE(enemy.GetComponent<engine::Animator>()->GetBool("Die"));
    for (const engine::Component* c : std::initializer_list<const engine::Component*>{
             enemy.GetComponent<Health>(), enemy.GetComponent<Beetle>(), enemy.GetComponent<GiveDamageToPlayer>(),
             enemy.GetComponent<SimpleWalk>(), enemy.GetComponent<WicketController>()}) {
      EXPECT_FALSE(c->IsEnabled());
    }
    EXPECT_TRUE(enemy.GetComponent<engine::Animator>()->IsEnabled());
    EXPECT_TRUE(enemy.GetComponent<engine::SpriteRenderer>()->IsEnabled());
    const float y = enemy.GetTransform().Position().y;
    // Without a FallDown the body is put away about two seconds after the death: 1.9 s still finds
    // it active, 0.2 s more finds it inactive. With one it is already inactive after the 1.9 s.
    p.Seconds(1.9);
    if (fallDown) {  // 10 units a second
      EXPECT_TRUE(enemy.GetComponent<FallDown>()->IsEnabled());
      EXPECT_LT(enemy.GetTransform().Position().y, -25.0f) << "dropped through the floor and out of the level";
    } else {
      EXPECT_EQ(enemy.GetTransform().Position().y, y) << "its controller is off";
      EXPECT_TRUE(enemy.IsActiveSelf());
      p.Seconds(0.2);
    }
    EXPECT_EQ(p.world->Resolve(id), &enemy) << "deactivated, not destroyed";
    EXPECT_FALSE(enemy.IsActiveSelf());
  }
}

TEST(EnemyHealth, TheFirstDeathIsTheOnlyOne) {
  Ground p;
  GameObject& enemy = p.Enemy(10.0f);
  // The circle makes a repeated death visible: one death takes one collider, the enemy's first, so
  // a second run of it would have this one to take.
  enemy.AddComponent<engine::CircleCollider>(0.2f).SetTrigger(true);
  auto& health = *enemy.GetComponent<Health>();
  // Two fireballs in one step: the collider goes only at the end of the frame.
  health.TakeDamage(10, nullptr);
  // The enemy has 10 hit points, so the first blow kills it and this one must change nothing: the
  // count stays at 0 and does not go to -10.
  health.TakeDamage(10, nullptr);
  p.Frames(1);
  EXPECT_EQ(health.CurrentHealth(), 0);
  EXPECT_NE(enemy.GetComponent<engine::CircleCollider>(), nullptr) << "only the first collider goes";
}

TEST(EnemyHealth, ANetChildHidesTheFirstChild) {
  Ground p;
  GameObject& enemy = p.Enemy(10.0f);
  // Creation order matters: the rope is made before the net and so is the first child. No frame
  // runs between the blow and the check, so the hiding happens inside TakeDamage itself.
  GameObject& first = p.world->CreateObject("Rope", &enemy);
  p.world->CreateObject("Net", &enemy);
  enemy.GetComponent<Health>()->TakeDamage(10, nullptr);
  EXPECT_FALSE(first.IsActiveSelf());
}

TEST(EnemyHealth, ABossDeathClearsTheLevelInTheSameFrame) {
  Ground p;
  GameObject& boss = p.Enemy(10.0f, {.hitPoints = 20});
  boss.GetComponent<Health>()->isBoss = true;
  UIManager& hud = *p.Registry()._uiManager;
  boss.GetComponent<Health>()->TakeDamage(10, nullptr);
  // Longer than the one second a clear takes to show, so a clear wrongly started by the first hit,
  // which leaves 10 of 20, would be on screen by now.
  p.Seconds(1.1);
  EXPECT_EQ(hud.ShowingPanel(), "") << "a hit that leaves hit points clears nothing";
  p.world->GetTime().SetTimeScale(1.0f);
  boss.GetComponent<Health>()->TakeDamage(10, nullptr);
  // At 0.02 s a frame this is 52 frames, two more than the one second, which leaves little room
  // for a clear that starts late.
  p.Seconds(1.04);
  EXPECT_EQ(hud.ShowingPanel(), "level clear") << "one second after the death, like the castle gate's";
  EXPECT_EQ(p.settings.GetInt("Star91"), 3);
}

}  // namespace
