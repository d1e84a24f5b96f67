// The snail: asleep in its shell after a stomp, awake again after its sleep time unless touched,
// kicked into a dash by a stomp or a touch, the dashing shell knocking out what it meets.

#include <gtest/gtest.h>

#include "game/player/SimpleBullet.hpp"
#include "tests/game/enemy_fixture.hpp"

namespace {

using namespace enemy_test;
using SnailState = Snail::STATE;

// Puts the player just above the snail's shell, `dx` right of its middle, falling, and runs its
// stomp rays.
void StompOn(Ground& p, Snail& snail, float dx = 0.0f) {
  // The player's feet end up 0.1 above the top of the shell, within reach of the rays and not
  // below the top, which would make it a side touch. No frame runs, so neither body moves before
  // the rays are cast.
  const float top = snail.Owner().GetComponent<engine::Collider>()->WorldBounds().max.y;
  p.player->GetTransform().SetPosition({snail.GetTransform().Position().x + dx, top + 0.1f + p.Height() * 0.5f, 0.0f});
  p.controller->SetForce({0.0f, -5.0f});
  snail.CastRaysAbove();
}

SimpleWalk& WalkerOf(const Snail& snail) { return *snail.Owner().GetComponent<SimpleWalk>(); }
bool Idle(const Snail& snail) { return snail.Owner().GetComponent<engine::Animator>()->GetBool("Idle"); }

TEST(Snail, AStompPutsAWalkingSnailToSleepAndAnotherKicksTheShellAwayFromThePlayer) {
  Ground p;
  Snail& snail = p.SnailAt(20.0f);
  StompOn(p, snail);
  // The bounce adds 15 to the fall of -5.
  EXPECT_FLOAT_EQ(p.Speed().y, 10.0f) << "bounced";
  EXPECT_EQ(snail.currentState, SnailState::SLEEPING);
  EXPECT_EQ(WalkerOf(snail).currentSpeed, 0.0f);
  EXPECT_TRUE(Idle(snail));

  // The player is still where the stomp put it but now moves up at 10, and only a falling player
  // counts as a stomp. Without that rule one landing could put the snail to sleep and kick it at
  // once.
  snail.CastRaysAbove();  // the rays find the player rising: nothing
  EXPECT_EQ(snail.currentState, SnailState::SLEEPING);

  // Kicked from a little to the right of its middle: off to the left, over ledges.
  StompOn(p, snail, 0.2f);
  EXPECT_EQ(snail.currentState, SnailState::DASHING);
  EXPECT_EQ(WalkerOf(snail).currentSpeed, 10.0f);
  EXPECT_EQ(WalkerOf(snail)._direction.x, -1.0f);
  EXPECT_FALSE(WalkerOf(snail).AvoidFalling);

  // The speed is set back to -5 first, so the 10 expected next comes from a new bounce and is not
  // left over from the kick.
  StompOn(p, snail);
  EXPECT_FLOAT_EQ(p.Speed().y, 10.0f) << "a dashing shell only bounces the stomper";
  EXPECT_EQ(snail.currentState, SnailState::DASHING);
}

TEST(Snail, WakesAfterItsSleepTimeUnlessSomethingKeepsTouchingIt) {
  for (const bool touched : {false, true}) {
    SCOPED_TRACE(touched ? "touched every second" : "left alone");
    Ground p;
    p.Ready(10.0f);
    Snail& snail = p.SnailAt(20.0f);
    snail.Sleep();
    for (int second = 0; second < 6; ++second) {
      p.Seconds(1.0);
      // The touch is handed straight to the callback, with a new box each second, so no physics
      // contact is needed. Each one starts the sleep time afresh: it is longer than the second
      // between touches but shorter than the six seconds that wake an untouched snail.
      if (touched) snail.OnTriggerEnter(*p.Box({30, -20}, {31, -19}).GetComponent<engine::Collider>());
    }
    EXPECT_EQ(snail.currentState, touched ? SnailState::SLEEPING : SnailState::WALKING);
    EXPECT_EQ(Idle(snail), touched);
    // Sleep stops the walk by setting its speed to 0; waking has to restore the walking speed of
    // 2.
    EXPECT_EQ(WalkerOf(snail).currentSpeed, touched ? 0.0f : 2.0f);
  }
}

// ShieldedChanging is a player who holds a shield while the change back to the normal form is
// still under way.
enum class Form { Small, Big, Shielded, ShieldedChanging };

// One row of the table: the snail's state and the player's form before the touch, then what both
// must be afterwards. When `dead` is set the snail must keep the state it had, and `after` is not
// compared.
struct Touch {
  SnailState state;
  Form form;
  SnailState after;  // DASHING with `dead` when knocked out
  int health;
  CharacterBehavior::STATE formAfter;
  bool dead = false;
};

// The name of each case in the test's name: the snail's state, then the player's form.
void PrintTo(const Touch& c, std::ostream* out) {
  // Both lists are indexed by the enum's value, so their order must follow Snail::STATE and Form;
  // a new enumerator needs its name at the same place.
  constexpr const char* kStates[] = {"Walking", "Sleeping", "Dashing"};
  constexpr const char* kForms[] = {"Small", "Big", "Shielded", "ShieldedChanging"};
  *out << kStates[static_cast<int>(c.state)] << "_" << kForms[static_cast<int>(c.form)];
}

class SnailTouch : public testing::TestWithParam<Touch> {};

// Each case builds its own level, brings the snail and the player into the wanted state through
// their own methods, and then delivers a single touch by calling the callback.
TEST_P(SnailTouch, WhatAPlayerTouchDoes) {
  const Touch& c = GetParam();
  using F = CharacterBehavior::STATE;
  Ground p;
  p.Ready(10.0f, c.form == Form::Big ? F::MUSHROOM : F::NORMAL);
  Snail& snail = p.SnailAt(30.0f);
  if (c.form == Form::Shielded || c.form == Form::ShieldedChanging) p.player->GetShield();
  // Has to come after the shield is given and with no frame run before the touch, so that the form
  // change is still going on when the snail looks.
  if (c.form == Form::ShieldedChanging) p.player->RevertToNormal();
  if (c.state != SnailState::WALKING) snail.Sleep();
  // A dash is reached only by way of sleep here: the stomp kicks a sleeping shell, while a walking
  // snail would merely fall asleep.
  if (c.state == SnailState::DASHING) StompOn(p, snail);
  ASSERT_EQ(snail.currentState, c.state);
  // The stomp left the player above the snail at x 30. Standing at 10 again, it gives the snail no
  // other contact than the one made by hand.
  p.StandAt(10.0f);
  snail.OnTriggerEnter(p.Body());
  EXPECT_EQ(snail.currentState, c.dead ? c.state : c.after);
  EXPECT_EQ(p.player->Health, c.health);
  EXPECT_EQ(p.player->currentState, c.formAfter);
  EXPECT_EQ(TurnedOver(snail.Owner()), c.dead);
  EXPECT_EQ(WalkerOf(snail).IsEnabled(), !c.dead);
}

using S = SnailState;
using P = CharacterBehavior::STATE;
// Walking or dashing, the snail costs a small player 10 of 100 health and a big one the mushroom
// form but no health. A sleeping shell is kicked and does no harm. A shield knocks the walking
// snail out, unless a form change is under way: then neither is hurt.
INSTANTIATE_TEST_SUITE_P(StatesAndForms, SnailTouch,
                         testing::Values(Touch{S::WALKING, Form::Small, S::WALKING, 90, P::NORMAL},
                                         Touch{S::WALKING, Form::Big, S::WALKING, 100, P::NORMAL},
                                         Touch{S::WALKING, Form::Shielded, S::WALKING, 100, P::NORMAL, true},
                                         // The snail looks at the form change before the shield.
                                         Touch{S::WALKING, Form::ShieldedChanging, S::WALKING, 100, P::NORMAL},
                                         Touch{S::SLEEPING, Form::Small, S::DASHING, 100, P::NORMAL},
                                         Touch{S::SLEEPING, Form::Big, S::DASHING, 100, P::MUSHROOM},
                                         Touch{S::DASHING, Form::Small, S::DASHING, 90, P::NORMAL},
                                         Touch{S::DASHING, Form::Big, S::DASHING, 100, P::NORMAL}));

TEST(Snail, AFireballKnocksItOutAndItFallsThroughTheFloor) {
  Ground p;
  Snail& snail = p.SnailAt(16.0f);
  p.Ready(10.0f);
  // Starts half a unit in front of the player and flies right, towards the snail set down at x 16;
  // 40 frames give it 0.8 s to get there.
  GameObject* shot = p.world->Spawn("Fireball", p.At() + Vec3(0.5f, 0.0f, 0.0f));
  shot->GetComponent<SimpleBullet>()->Initialize(p.player->Owner(), {1.0f, 0.0f}, {0.0f, 0.0f});
  p.Frames(40);
  EXPECT_TRUE(TurnedOver(snail.Owner()));
  EXPECT_LE(snail.CurrentHealth, 0);
  // Stops as soon as the body is two units below the floor's top, with a limit of 150 frames, or 3
  // s, so that a snail held up by the floor fails the check and does not hang the test.
  for (int i = 0; i < 150 && snail.GetTransform().Position().y > kFloorTop - 2.0f; ++i)
    p.Frames(1);  // the hop, then down
  EXPECT_LT(snail.GetTransform().Position().y, kFloorTop - 2.0f);
  EXPECT_TRUE(snail.Owner().IsActiveSelf()) << "a snail stays active as it falls through the level";
  p.Seconds(3.0);
  EXPECT_FALSE(snail.Owner().IsActiveSelf()) << "and is put away below it";
}

TEST(Snail, ADashingShellKnocksOutTheEnemiesItMeetsAndBouncesOffWalls) {
  Ground p;
  p.Ready(5.0f);
  Snail& shell = p.SnailAt(20.0f);
  Snail& other = p.SnailAt(27.0f);
  GameObject& walker = p.Enemy(33.0f, {.walker = true});
  shell.Sleep();
  // Sleep alone would not hold it for good, since it wakes after a time; with the walkers switched
  // off as well, both targets stay at 27 and 33, in the shell's path.
  other.Sleep();  // stays put
  WalkerOf(other).SetEnabled(false);
  walker.GetComponent<SimpleWalk>()->SetEnabled(false);
  StompOn(p, shell);  // the player stands left of the middle: to the right
  // Takes the player off the shell and out of its way, as it will come back from the wall.
  p.StandAt(5.0f);
  ASSERT_EQ(WalkerOf(shell)._direction.x, 1.0f);
  bool turned = false;
  // From 20 to the wall at 40 at 10 units a second takes about 2 s, or 100 frames; 150 leave some
  // room. Both targets lie before the wall, so they must have been met by the time the shell
  // turns.
  for (int i = 0; i < 150 && !turned; ++i) {
    p.Frames(1);
    turned = WalkerOf(shell)._direction.x < 0.0f;
  }
  EXPECT_TRUE(TurnedOver(other.Owner()));
  EXPECT_TRUE(TurnedOver(walker));
  EXPECT_TRUE(turned) << "back from the wall at 40";
  EXPECT_LT(shell.GetTransform().Position().x, 40.0f);
  EXPECT_EQ(shell.currentState, SnailState::DASHING);
  EXPECT_FALSE(TurnedOver(shell.Owner()));
}

// Destroys whatever enemy it touches, in the callback of that touch.
class Crusher final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    // The tag keeps the player, the floor and the walls from being destroyed when they are
    // touched.
    if (other.Owner().CompareTag("Enemy")) GetWorld().Destroy(other.Owner());
  }
};

TEST(Snail, AnEnemyDestroyedInsideATouchCallbackIsNotReachedAgain) {
  for (const bool onShell : {true, false}) {
    SCOPED_TRACE(onShell ? "the shell destroys what it meets" : "what the shell meets destroys the shell");
    Ground p;
    p.Ready(5.0f);
    Snail& shell = p.SnailAt(20.0f);
    GameObject& victim = p.Enemy(24.0f, {.controller = false});
    (onShell ? shell.Owner() : victim).AddComponent<Crusher>();
    // Ids outlive their objects: one of the two is destroyed during the run, and its reference
    // must not be used after that, while its id simply resolves to null.
    const engine::ObjectId shellId = shell.Owner().Id();
    const engine::ObjectId victimId = victim.Id();
    shell.Sleep();
    StompOn(p, shell);
    p.StandAt(5.0f);
    // 1.2 s at 10 units a second is 12 units, well beyond the 4 that separate the two.
    p.Frames(60);
    EXPECT_EQ(p.world->Resolve(onShell ? victimId : shellId), nullptr);
    // The shell may be read only in the case where it is the one that survives.
    if (onShell) {
      EXPECT_EQ(shell.currentState, SnailState::DASHING);
    }
    EXPECT_EQ(p.player->Health, 100);
  }
}

}  // namespace
