// The walking enemies' templates: what each kind is made of, what one stomp does to it, and the
// look of a stompable kind dead and knocked out.

#include <gtest/gtest.h>

#include "game/player/SimpleBullet.hpp"
#include "game/scenes/WalkingEnemyTemplates.hpp"
#include "tests/game/enemy_fixture.hpp"

namespace {

using namespace enemy_test;

struct Kind {
  const char* name;
  // True for the kinds built on Snail, false for those built on Beetle. It decides which
  // components must be present or absent and how the stomp is checked.
  bool shell;
  int hitPoints;
};
constexpr Kind kKinds[] = {
    {"Beetle", false, 10}, {"Crab", false, 20}, {"Snail", true, 10}, {"Turtle", true, 20}, {"Hedgehog", true, 10},
};

TEST(WalkingEnemyTemplates, EachKindWalksTowardThePlayerAndTakesAStompItsWay) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    Ground p;
    // Spawned a unit above the floor, so the half second that follows has to cover landing as well
    // as the first steps to the left.
    GameObject& enemy = *p.world->Spawn(kind.name, {20.0f, kFloorTop + 1.0f, 0.0f});
    p.Seconds(0.5);
    EXPECT_EQ(enemy.Tag(), "Enemy");
    EXPECT_EQ(enemy.Layer(), physics::kEnemies);
    ASSERT_NE(enemy.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(enemy.GetComponent<engine::BoxCollider>()->IsTrigger());
    EXPECT_TRUE(enemy.GetComponent<WicketController>()->State.IsGrounded());
    EXPECT_LT(enemy.GetTransform().Position().x, 20.0f) << "walks left, toward a player coming from the left";
    EXPECT_EQ(enemy.GetComponent<Snail>() != nullptr, kind.shell);
    EXPECT_EQ(enemy.GetComponent<Beetle>() != nullptr, !kind.shell);
    EXPECT_EQ(enemy.GetComponent<GiveDamageToPlayer>() != nullptr, !kind.shell) << "a shell does its own touch";

    // One stomp.
    const float top = enemy.GetComponent<engine::Collider>()->WorldBounds().max.y;
    // Puts the player's lower edge 0.1 above the enemy's top: half the player's height lifts its
    // centre clear, and the small gap leaves the enemy within reach of a short ray.
    p.player->GetTransform().SetPosition({enemy.GetTransform().Position().x, top + 0.1f + p.Height() * 0.5f, 0.0f});
    // The player must be falling for this to be a stomp. Starting from -5 also means that the
    // upward speed checked at the end can only come from the bounce.
    p.controller->SetForce({0.0f, -5.0f});
    // A stomp sends a shell to sleep without hurting it, so a Turtle keeps its 20. The others lose
    // 10, which leaves a Crab at 10 and a Beetle at 0.
    if (auto* snail = enemy.GetComponent<Snail>()) {
      snail->CastRaysAbove();
      EXPECT_EQ(snail->currentState, Snail::STATE::SLEEPING);
      EXPECT_EQ(snail->CurrentHealth, kind.hitPoints);
    } else {
      enemy.GetComponent<Beetle>()->CastRaysAbove();
      EXPECT_EQ(enemy.GetComponent<Health>()->CurrentHealth(), kind.hitPoints - 10);
    }
    EXPECT_GT(p.Speed().y, 0.0f) << "the stomper bounces";
  }
}

// Shell kinds keep their own health in Snail while the others use Health, so either component may
// be absent; each is tested for null before it is asked.
bool KnockedOut(const GameObject& enemy) {
  const auto* health = enemy.GetComponent<Health>();
  const auto* snail = enemy.GetComponent<Snail>();
  return (health && health->IsDead()) || (snail && snail->IsDead());
}

TEST(WalkingEnemyTemplates, FireballsKnockOutEachKindInAsManyHitsAsItHasTensOfHitPoints) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    Ground p;
    p.Ready(10.0f);
    GameObject& enemy = *p.world->Spawn(kind.name, {16.0f, kFloorTop + 1.0f, 0.0f});
    p.Frames(2);
    int thrown = 0;
    // The cap of 5 lies above the 2 hits that the toughest kinds need. An enemy that never falls
    // therefore ends the loop and fails the count below instead of hanging the test.
    while (!KnockedOut(enemy) && thrown < 5) {
      GameObject* shot = p.world->Spawn("Fireball", p.At() + Vec3(0.5f, 0.0f, 0.0f));
      shot->GetComponent<SimpleBullet>()->Initialize(p.player->Owner(), {1.0f, 0.0f}, {0.0f, 0.0f});
      ++thrown;
      p.Seconds(0.8);  // there, and the hurt flicker over
    }
    EXPECT_EQ(thrown, kind.hitPoints / 10);
    EXPECT_TRUE(KnockedOut(enemy));
  }
}

TEST(WalkingEnemyTemplates, AStompedWormShowsItsDeadPictureAKnockedOutOneItsWalkTurnedOver) {
  for (const bool knockedOut : {false, true}) {
    SCOPED_TRACE(knockedOut ? "knocked out" : "stomped");
    Ground p;
    GameObject& worm = *p.world->Spawn("Beetle", {20.0f, kFloorTop + 1.0f, 0.0f});
    p.Frames(5);
    // Both branches finish the worm, by different routes: Die() on the touch component is the
    // knock-out, while 10 damage uses up all of a Beetle's hit points as a stomp does. The
    // animator state tells the two apart.
    if (knockedOut) {
      worm.GetComponent<GiveDamageToPlayer>()->Die();
    } else {
      worm.GetComponent<Health>()->TakeDamage(10, nullptr);
    }
    p.Frames(2);
    EXPECT_EQ(worm.GetComponent<engine::Animator>()->CurrentState(), knockedOut ? "beetle_walk" : "beetle_dead");
  }
}

}  // namespace
