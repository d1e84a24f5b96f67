// Touching an enemy: what each form of the player suffers or does, the push-back of a small
// player, an airborne player's touch, and the knock-out.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemy_fixture.hpp"

namespace {

using namespace enemy_test;
using STATE = CharacterBehavior::STATE;

// PrintTo casts a value of this to an index, so the order here and the order of its names must
// stay the same. Shielded and Changing are not states of the player: both start as NORMAL and get
// their difference from a call once the scene is running.
enum class Form { Small, Big, Flower, Shielded, Changing };

struct SideTouch {
  Form form;
  int health;         // the player's afterwards
  STATE state;        // the player's afterwards
  bool enemyKnocked;  // the enemy turned over and falling
};

// The name of each case in the test's name.
void PrintTo(const SideTouch& c, std::ostream* out) {
  // Indexed by the value of Form. A form added to the enum without a name at the same place here
  // would be misnamed or read past the end of the array.
  constexpr const char* kForms[] = {"Small", "Big", "Flower", "Shielded", "Changing"};
  *out << kForms[static_cast<int>(c.form)];
}

class EnemySideTouch : public testing::TestWithParam<SideTouch> {};

// One walk into a standing enemy per form. The shield or the change is given after the first two
// frames and just before the walk, so that it is still in force when the bodies meet.
TEST_P(EnemySideTouch, WalkingIntoAStandingEnemy) {
  const SideTouch& c = GetParam();
  Ground p;
  // Shielded and Changing fall through to NORMAL here.
  const STATE start = c.form == Form::Big ? STATE::MUSHROOM : c.form == Form::Flower ? STATE::FLOWER : STATE::NORMAL;
  p.Ready(10.0f, start);
  GameObject& enemy = p.Enemy(12.0f);
  p.Frames(2);
  if (c.form == Form::Shielded) p.player->GetShield();
  if (c.form == Form::Changing) p.player->RevertToNormal();  // 1 s of hidenState
  p.player->SetHorizontalMove(1.0f);
  p.Frames(12);  // into the enemy at walking speed
  EXPECT_EQ(p.player->Health, c.health);
  EXPECT_EQ(p.player->currentState, c.state);
  EXPECT_EQ(TurnedOver(enemy), c.enemyKnocked);
  // A knock-out shows in three places at once: the body turned over, the collider off and "Die"
  // set. The same flag is expected of all three, so a half-done knock-out fails in each row.
  EXPECT_EQ(enemy.GetComponent<engine::Collider>()->IsEnabled(), !c.enemyKnocked);
  EXPECT_EQ(enemy.GetComponent<engine::Animator>()->GetBool("Die"), c.enemyKnocked);
}

// Only the small form pays with health, 100 down to 90. Big and Flower pay with their form
// instead, and Flower drops straight to NORMAL without stopping at MUSHROOM. Changing loses
// nothing, and Shielded is the one row in which the enemy goes down.
INSTANTIATE_TEST_SUITE_P(Forms, EnemySideTouch,
                         testing::Values(SideTouch{Form::Small, 90, STATE::NORMAL, false},
                                         SideTouch{Form::Big, 100, STATE::NORMAL, false},
                                         SideTouch{Form::Flower, 100, STATE::NORMAL, false},
                                         SideTouch{Form::Shielded, 100, STATE::NORMAL, true},
                                         SideTouch{Form::Changing, 100, STATE::NORMAL, false}));

TEST(EnemyTouch, ASmallPlayerIsPushedBackAgainstItsMotionRelativeToTheEnemy) {
  struct Case {
    Vec2 playerSpeed;
    Vec2 push;
  };
  // The push is worked out per axis. Sideways it is five times the relative speed, held between 10
  // and 20: 3 gives 15, 1 would give 5 and is raised to 10, 9 would give 45 and is cut to 20.
  // Upward it is twice the falling speed, at most 15: -5 gives 10, -12 would give 24 and is cut. A
  // rising player at 2 is sent down at 4, so the vertical push has no lower clamp.
  const Case cases[] = {
      {{0.0f, 0.0f}, {-10.0f, 0.0f}},  // no relative motion: to the left at the lower clamp
      {{1.0f, 0.0f}, {-10.0f, 0.0f}},    {{3.0f, 0.0f}, {-15.0f, 0.0f}},  {{4.0f, 0.0f}, {-20.0f, 0.0f}},
      {{9.0f, 0.0f}, {-20.0f, 0.0f}},    {{-3.0f, 0.0f}, {15.0f, 0.0f}},  {{-0.5f, -5.0f}, {10.0f, 10.0f}},
      {{0.0f, -12.0f}, {-10.0f, 15.0f}}, {{0.0f, 2.0f}, {-10.0f, -4.0f}},
  };
  Ground p;
  p.Ready(10.0f);
  GameObject& enemy = p.Enemy(20.0f, {.controller = false});
  p.Frames(2);  // the enemy's velocity is measured from its second physics step on
  auto& touch = *enemy.GetComponent<GiveDamageToPlayer>();
  // One player takes all nine touches, so the expected health is carried from row to row, from 100
  // down to 10. A tenth row would bring it to 0.
  int health = p.player->Health;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player speed " << c.playerSpeed.x << ", " << c.playerSpeed.y);
    // Set again for each row, because a touch in the air takes the stomping path and pushes
    // nobody. No frame runs between here and the touch, so the speed set below is exactly the one
    // the push is computed from.
    p.controller->State.IsCollidingBelow = true;
    p.controller->SetForce(c.playerSpeed);
    touch.OnTriggerEnter(p.Body());
    EXPECT_FLOAT_EQ(p.Speed().x, c.push.x);
    EXPECT_FLOAT_EQ(p.Speed().y, c.push.y);
    EXPECT_EQ(p.player->Health, health -= 10);
  }
}

TEST(EnemyTouch, TheEnemysOwnMotionCounts) {
  Ground p;
  p.Ready(10.0f);
  GameObject& enemy = p.Enemy(20.0f, {.walker = true});  // walking left at 2
  // The enemy's velocity is measured from its physics steps, so it has to walk for some frames
  // before the touch.
  p.Frames(10);
  p.controller->SetForce({1.0f, 0.0f});
  enemy.GetComponent<GiveDamageToPlayer>()->OnTriggerEnter(p.Body());
  // Relative speed is 1 - (-2) = 3, and five times that is 15. The player's own speed of 1 would
  // give only the lower clamp of 10, so the result tells the two apart.
  EXPECT_NEAR(p.Speed().x, -15.0f, 1e-3f) << "the player closes in at 3";
}

TEST(EnemyTouch, AnAirbornePlayerHurtsOnlyWhatCanBeStompedAndOnlyWhatHasHitPoints) {
  struct Case {
    const char* name;
    Parts parts;
    int enemyHealthAfter;  // -1: the enemy has none
  };
  // A stomp takes 10 hit points, 30 down to 20. With beetle off the enemy keeps its 30, and the
  // player is unhurt all the same.
  const Case cases[] = {
      {"stompable", {.hitPoints = 30}, 20},
      {"stompable without hit points", {.health = false}, -1},
      {"not stompable", {.beetle = false, .hitPoints = 30}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ground p;
    p.Ready(10.0f);
    GameObject& enemy = p.Enemy(20.0f, c.parts);
    p.controller->State.IsCollidingBelow = false;
    enemy.GetComponent<GiveDamageToPlayer>()->OnTriggerEnter(p.Body());
    EXPECT_EQ(p.player->Health, 100);
    // The row without a Health component has nothing to read; it checks that the touch copes with
    // that and spares the player.
    if (c.enemyHealthAfter >= 0) {
      EXPECT_EQ(enemy.GetComponent<Health>()->CurrentHealth(), c.enemyHealthAfter);
    }
  }
}

// Saws, flames and shots cannot be stomped: jumping into one hurts as walking into it does.
TEST(EnemyTouch, WhatHurtsInTheAirHurtsAnAirbornePlayer) {
  for (const bool hurtsInTheAir : {false, true}) {
    SCOPED_TRACE(hurtsInTheAir ? "hurts in the air" : "an ordinary enemy");
    Ground p;
    p.Ready(10.0f);
    // Not stompable in both rounds, so HurtsInTheAir alone decides whether the player is hurt.
    GameObject& enemy = p.Enemy(20.0f, {.beetle = false, .hitPoints = 30});
    auto& touch = *enemy.GetComponent<GiveDamageToPlayer>();
    touch.HurtsInTheAir = hurtsInTheAir;
    p.controller->State.IsCollidingBelow = false;
    touch.OnTriggerEnter(p.Body());
    EXPECT_EQ(p.player->Health, hurtsInTheAir ? 100 - touch.DamageToGive : 100);
    EXPECT_EQ(enemy.GetComponent<Health>()->CurrentHealth(), 30);
  }
}

TEST(EnemyKnockOut, WhatDieLeavesOfEachKindOfEnemy) {
  struct Case {
    const char* name;
    Parts parts;
    bool turned;   // upside down, landing on nothing, hopping, its collider off
    bool active;   // the object stays active
    bool falling;  // its FallDown was asked to fall
  };
  // Without a controller the enemy is neither turned nor put away. Without a Die look it is turned
  // over and also deactivated at once.
  const Case cases[] = {
      {"walking body", {.walker = true}, true, true, false},
      {"body with a FallDown", {.walker = true, .fallDown = true}, true, true, true},
      {"no controller", {.controller = false}, false, true, false},
      {"no Die look", {.look = false}, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ground p;
    GameObject& enemy = p.Enemy(20.0f, c.parts);
    auto* controller = enemy.GetComponent<WicketController>();
    // Read before Die, since the hop is added to the speed the body already has. The second Die
    // must add nothing: the gain is 15, not 30.
    const float vy = controller ? controller->Speed().y : 0.0f;
    enemy.GetComponent<GiveDamageToPlayer>()->Die();
    enemy.GetComponent<GiveDamageToPlayer>()->Die();  // a block and a shell in one step: one knock-out
    EXPECT_EQ(TurnedOver(enemy), c.turned);
    EXPECT_EQ(enemy.GetComponent<engine::Collider>()->IsEnabled(), !c.turned);
    if (controller) {
      EXPECT_EQ(controller->PlatformMask, engine::LayerMask::Of(physics::kNothing));
      EXPECT_FLOAT_EQ(controller->Speed().y, vy + 15.0f);
    }
    if (auto* walker = enemy.GetComponent<SimpleWalk>()) {
      EXPECT_FALSE(walker->IsEnabled());
    }
    EXPECT_EQ(enemy.IsActiveSelf(), c.active);
    // Only the row with a FallDown gets here; in the others the falling column is not checked.
    if (auto* fall = enemy.GetComponent<FallDown>()) {
      EXPECT_EQ(fall->IsFalling(), c.falling);
    }
    EXPECT_TRUE(enemy.GetComponent<GiveDamageToPlayer>()->IsEnabled()) << "its scripts stay on";
  }
}

TEST(EnemyKnockOut, AKnockedOutBodyFallsThroughTheFloorAndOutOfTheLevel) {
  Ground p;
  GameObject& enemy = p.Enemy(20.0f, {.walker = true, .fallDown = true});
  p.Frames(5);
  const float standing = enemy.GetTransform().Position().y;
  enemy.GetComponent<GiveDamageToPlayer>()->Die();
  p.Frames(20);
  EXPECT_GT(enemy.GetTransform().Position().y, standing) << "the hop";
  float lowest = standing;
  // Ends at deactivation, or after 250 frames if that never comes. The lowest height is kept on
  // the way, so the floor check does not depend on where the body is at the end.
  for (int i = 0; i < 250 && enemy.IsActiveSelf(); ++i) {
    p.Frames(1);
    lowest = std::min(lowest, enemy.GetTransform().Position().y);
  }
  EXPECT_LT(lowest, kFloorTop - 10.0f) << "through the floor";
  EXPECT_FALSE(enemy.IsActiveSelf()) << "deactivated below the level";
}

}  // namespace
