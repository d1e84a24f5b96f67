// Stomping: the rays above an enemy, the boundary between a stomp and a side touch, the bounce,
// the boss's sideways push, and an enemy without hit points.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemy_fixture.hpp"

namespace {

using namespace enemy_test;

// Puts the player's box bottom `gap` above the enemy's box top (exactly on it for 0), falling
// or rising at `vy`, with no frame run: the rays see it where it is put.
void Hover(Ground& p, const GameObject& enemy, float gap, float vy, float dx = 0.0f) {
  const float top = enemy.GetComponent<engine::Collider>()->WorldBounds().max.y;
  const Vec3 at = enemy.GetTransform().Position();
  float y = top + gap + p.Height() * 0.5f;
  p.player->GetTransform().SetPosition({at.x + dx, y, 0.0f});
  if (gap == 0.0f) {  // land the bottom on the top exactly, whatever the rounding
    while (p.Body().WorldBounds().min.y < top)
      p.player->GetTransform().SetPosition({at.x + dx, y = std::nextafter(y, 1e9f), 0.0f});
    while (p.Body().WorldBounds().min.y > top)
      p.player->GetTransform().SetPosition({at.x + dx, y = std::nextafter(y, -1e9f), 0.0f});
  }
  p.controller->SetForce({0.0f, vy});
}

TEST(EnemyStomp, CountsForAFallingPlayerWhollyAboveTheTopWithinHalfAUnit) {
  struct Case {
    float gap;
    float vy;
    bool stomp;
  };
  const Case cases[] = {
      {0.2f, -5.0f, true},    {0.0f, -5.0f, true},   // on the top is not below it
      {-0.05f, -5.0f, false},                        // reaching below the top: a side touch
      {0.45f, -5.0f, true},   {0.6f, -5.0f, false},  // beyond the rays
      {0.2f, 2.0f, false},    {0.2f, 0.0f, false},   // not falling
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap << ", vy " << c.vy);
    Ground p;
    GameObject& enemy = p.Enemy(20.0f, {.hitPoints = 30});
    Hover(p, enemy, c.gap, c.vy);
    enemy.GetComponent<Beetle>()->CastRaysAbove();
    EXPECT_FLOAT_EQ(p.Speed().y, c.stomp ? c.vy + 15.0f : c.vy);
    EXPECT_EQ(enemy.GetComponent<Health>()->CurrentHealth(), c.stomp ? 20 : 30);
  }
}

TEST(EnemyStomp, TheLeftmostRayThatHitsDecidesAlone) {
  Ground p;
  GameObject& enemy = p.Enemy(20.0f, {.hitPoints = 30});
  const engine::Bounds body = enemy.GetComponent<engine::Collider>()->WorldBounds();
  // Something on the player's layer over the left corner, reaching below the top...
  p.Box({body.min.x - 0.05f, body.max.y - 0.1f}, {body.min.x + 0.05f, body.max.y + 0.1f}, physics::kPlayer);
  p.Frames(1);
  // ...and the player falling onto the right end.
  Hover(p, enemy, 0.1f, -5.0f, 0.4f);
  enemy.GetComponent<Beetle>()->CastRaysAbove();
  EXPECT_FLOAT_EQ(p.Speed().y, -5.0f);
  EXPECT_EQ(enemy.GetComponent<Health>()->CurrentHealth(), 30);
}

TEST(EnemyStomp, ABossPushesTheStomperAwayAgainstTheWayItFaces) {
  for (const float facing : {1.0f, -1.0f}) {
    Ground p;
    GameObject& boss = p.Enemy(20.0f, {.hitPoints = 30});
    boss.GetComponent<Health>()->isBoss = true;
    boss.GetTransform().SetLocalScale({facing, 1.0f, 1.0f});
    Hover(p, boss, 0.1f, -5.0f);
    boss.GetComponent<Beetle>()->CastRaysAbove();
    EXPECT_FLOAT_EQ(p.Speed().x, -15.0f * facing);
    EXPECT_FLOAT_EQ(p.Speed().y, 10.0f);
  }
}

TEST(EnemyStomp, AnEnemyWithoutHitPointsStillBouncesTheStomper) {
  Ground p;
  GameObject& enemy = p.Enemy(20.0f, {.health = false});
  Hover(p, enemy, 0.1f, -5.0f);
  enemy.GetComponent<Beetle>()->CastRaysAbove();
  EXPECT_FLOAT_EQ(p.Speed().y, 10.0f);
}

TEST(EnemyStomp, AKnockedOutBodyIsNoGroundToBounceOff) {
  for (const bool shell : {false, true}) {
    SCOPED_TRACE(shell ? "a snail" : "a worm");
    Ground p;
    GameObject& enemy = shell ? p.SnailAt(20.0f).Owner() : p.Enemy(20.0f);
    if (shell) {
      enemy.GetComponent<Snail>()->Die();
    } else {
      enemy.GetComponent<GiveDamageToPlayer>()->Die();
    }
    Hover(p, enemy, 0.1f, -5.0f);
    if (shell) {
      enemy.GetComponent<Snail>()->CastRaysAbove();
      EXPECT_EQ(enemy.GetComponent<Snail>()->currentState, Snail::STATE::WALKING);
    } else {
      enemy.GetComponent<Beetle>()->CastRaysAbove();
      EXPECT_EQ(enemy.GetComponent<Health>()->CurrentHealth(), 10);
    }
    EXPECT_FLOAT_EQ(p.Speed().y, -5.0f);
  }
}

TEST(EnemyStomp, AFallingPlayerBouncesOffAWalkerThatDiesOfIt) {
  Ground p;
  p.Ready(10.0f);
  GameObject& enemy = p.Enemy(14.0f, {.walker = true});
  p.player->GetTransform().SetPosition({13.0f, kFloorTop + 3.0f, 0.0f});
  float highest = -1e9f;
  bool bounced = false;
  for (int i = 0; i < 60; ++i) {
    p.Frames(1);
    bounced = bounced || p.Speed().y > 0.0f;
    if (bounced) highest = std::max(highest, p.Feet());
  }
  EXPECT_TRUE(bounced);
  EXPECT_GT(highest, kFloorTop + 1.5f) << "bounced well clear of the enemy";
  EXPECT_TRUE(enemy.GetComponent<Health>()->IsDead());
  EXPECT_EQ(p.player->Health, 100);
}

}  // namespace
