// Every enemy template that can be defeated, spawned on the floor of tests/data/enemies/ground.tmx
// with the player dropped onto it: a stomp bounces the player and takes 10 hit points; at 0 the
// enemy shows its death and drops out of the level.

#include <gtest/gtest.h>

#include "engine/Animator.hpp"
#include "game/enemies/Health.hpp"
#include "tests/game/enemy_fixture.hpp"

namespace {

using enemy_test::Ground;
using enemy_test::kFloorTop;

// Spawn returns the template's spot, while the enemy itself is a child of it. Finds the first
// direct child that has a Health; deeper descendants are not searched, and the result is null when
// no child has one.
engine::GameObject* BodyOf(const engine::GameObject& spot) {
  for (const engine::Transform* child : spot.GetTransform().Children()) {
    if (child->Owner().GetComponent<Health>()) return &child->Owner();
  }
  return nullptr;
}

// Each row runs in its own level, and the hit points decide how far it goes: 10 - 10 = 0 is a
// death, followed down to the enemy being put away, while 20 - 10 = 10 leaves the enemy alive and
// ends the row early.
TEST(EnemyTemplates, AStompTakesTenHitPointsAndAtNoneTheEnemyDropsOutOfTheLevel) {
  struct Case {
    const char* name;
    int hitPoints;
    const char* deathLook;
  };
  const Case cases[] = {
      {"Frog", 10, "frog_dead"},           {"FlyingFish", 10, "ffish_dead"},    {"Bird", 10, "bird_dead"},
      {"VerticalBird", 10, "vbird_dead"},  {"SeaFish", 10, "seafish_dead"},     {"Cactus", 10, "cactus_dead"},
      {"Octopus", 10, "octopus_dead"},     {"Skeleton1", 10, "skeleton_dead"},  {"Skeleton2", 10, "skeleton2_dead"},
      {"Skeleton3", 20, "skeleton3_dead"}, {"Skeleton4", 20, "skeleton4_dead"}, {"Spider", 10, "spider_dead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ground g;
    engine::GameObject* spot = g.world->Spawn(c.name, {20.0f, kFloorTop + 1.0f, 0.0f});
    ASSERT_NE(spot, nullptr);
    engine::GameObject* body = BodyOf(*spot);
    ASSERT_NE(body, nullptr);
    g.Frames(1);
    // From a tile and a half above its middle: down in well under half a second.
    g.player->GetTransform().SetPosition(body->GetTransform().Position() + engine::Vec3(0.0f, 1.5f, 0.0f));
    bool bounced = false;
    // Stops at the first bounce, so that a second landing cannot take another 10 hit points before
    // they are checked. A falling player has a negative vertical speed, so only a push upward gets
    // past 5.
    for (int i = 0; i < 30 && !bounced; ++i) {
      g.Frames(1);
      bounced = g.Speed().y > 5.0f;
    }
    EXPECT_TRUE(bounced);
    EXPECT_EQ(g.player->Health, g.Parameters().MaxHealth) << "a stomp does not hurt";
    const Health& health = *body->GetComponent<Health>();
    EXPECT_EQ(health.CurrentHealth(), c.hitPoints - 10);
    EXPECT_EQ(health.IsDead(), c.hitPoints <= 10);
    // An enemy with hit points left has no death look to show and stays in the level.
    if (!health.IsDead()) continue;
    g.Frames(2);
    EXPECT_EQ(body->GetComponent<engine::Animator>()->CurrentState(), c.deathLook);
    g.Seconds(4.0);
    EXPECT_FALSE(body->IsActiveSelf()) << "fell below the level and was put away";
  }
}

TEST(EnemyTemplates, AShieldedPlayerKnocksOutAnEnemyABodyTurnedOverShowsItsLivingPictureUpsideDown) {
  struct Case {
    const char* name;
    bool turnsOver;  // it has a controller
    const char* look;
  };
  const Case cases[] = {
      {"Frog", true, "frog_idle"},
      {"Skeleton1", true, "skeleton_walk"},
      {"Cactus", false, "cactus_dead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ground g;
    engine::GameObject* body = BodyOf(*g.world->Spawn(c.name, {6.0f, kFloorTop + 1.0f, 0.0f}));
    g.Frames(1);
    g.player->hasShield = true;
    g.player->SetHorizontalMove(1.0f);
    // The player walks right from its start toward the enemy at x 6; the loop ends as soon as
    // contact sets "Die", or after 100 frames, in which case the check below fails.
    for (int i = 0; i < 100 && body->GetComponent<engine::Animator>()->GetBool("Die") == false; ++i) g.Frames(1);
    g.Frames(2);
    EXPECT_TRUE(body->GetComponent<engine::Animator>()->GetBool("Die"));
    // The two outcomes exclude each other: a body with a controller is turned over and keeps its
    // living state, while the cactus stays upright and goes to its death state.
    EXPECT_EQ(enemy_test::TurnedOver(*body), c.turnsOver);
    EXPECT_EQ(body->GetComponent<engine::Animator>()->CurrentState(), c.look);
    EXPECT_EQ(g.player->Health, g.Parameters().MaxHealth);
  }
}

}  // namespace
