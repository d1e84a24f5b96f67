// The throwing templates on tests/data/enemies/throwers.tmx: a cactus at x 12, the strongest
// skeleton at x 32 (the fixture's level is 91) and an octopus at (48, -12), over a floor whose
// top is y = -14.

#include <gtest/gtest.h>

#include "engine/Animator.hpp"
#include "tests/game/enemy_kinds_fixture.hpp"

namespace {

using enemy_kinds::Arena;
using enemy_kinds::GameObject;

TEST(ThrowingTemplates, EachThrowerThrowsItsShotLeftFromItsHandOnItsTimerShowingTheThrow) {
  struct Case {
    const char* kind;
    const char* shot;
    float fireRate;
    const char* throwLook;
  };
  // The rates are the templates' own waits in seconds. They have to match the templates, because
  // the test looks for the shot in a short window around them.
  const Case cases[] = {
      {"Cactus", "Spine", 2.5f, "cactus_attack"},
      {"Octopus", "Ink", 3.0f, "octopus_attack"},
      {"Skeleton4", "Bone", 1.8f, "skeleton4_attack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Arena arena("throwers.tmx");
    GameObject& body = arena.Body(c.kind);
    const auto& hand = *body.FindChild("Hand");
    // The fixture's set-up took some frames of the first wait already.
    arena.Seconds(c.fireRate - 0.3);
    // Nothing may have been thrown 0.3 s before the rate is up, which rules out a throw at the
    // start.
    EXPECT_EQ(arena.Named(c.shot), nullptr);
    // The shot is kept by id and looked up each time, as it may be destroyed while frames run. An
    // unset id counts as false, so the loop stops at the first shot.
    engine::ObjectId shot;
    for (int i = 0; i < 20 && !shot; ++i) {
      arena.Frames(1);
      if (const GameObject* thrown = arena.Named(c.shot)) shot = thrown->Id();
    }
    ASSERT_TRUE(shot);
    // The shot may already have flown for part of a frame when it is found, hence the wide
    // tolerance.
    EXPECT_NEAR(glm::distance(Arena::Where(*arena.world->Resolve(shot)), Arena::Where(hand)), 0.0f, 0.2f)
        << "from its hand";
    arena.Frames(2);
    EXPECT_EQ(body.GetComponent<engine::Animator>()->CurrentState(), c.throwLook);
    const float x = Arena::Where(*arena.world->Resolve(shot)).x;
    arena.Frames(10);
    ASSERT_NE(arena.world->Resolve(shot), nullptr);
    EXPECT_LT(Arena::Where(*arena.world->Resolve(shot)).x, x - 0.5f) << "to the left";
    arena.Seconds(1.0);
    EXPECT_NE(body.GetComponent<engine::Animator>()->CurrentState(), c.throwLook) << "the throw has ended";
  }
}

TEST(ThrowingTemplates, ASpineHurtsTheGroundedPlayerItReachesAndGoesAndAShieldClearsIt) {
  for (const bool shielded : {false, true}) {
    SCOPED_TRACE(shielded ? "shielded" : "small");
    Arena arena("throwers.tmx");
    // A step nearer the cactus, then stand.
    arena.Play("0 Horizontal 1\n10 Horizontal 0\n", 20);
    arena.player->hasShield = shielded;
    // 2.6 s covers the cactus's 2.5 s wait. With the 20 frames before and the 1.5 s after, the
    // test ends at roughly 4.5 s, before a second spine is due at 5 s, so the count of 0 below is
    // about this one.
    arena.Seconds(2.6);
    ASSERT_EQ(arena.Count("Spine"), 1);
    arena.Seconds(1.5);  // 8 units at 6 a second
    EXPECT_EQ(arena.HeartsLost(), shielded ? 0 : 1);
    EXPECT_EQ(arena.Count("Spine"), 0) << "gone from the level, not just put away";
  }
}

TEST(ThrowingTemplates, TheSkeletonStandsUntilThePlayerIsWithinAViewThenWalksItsWay) {
  Arena arena("throwers.tmx");
  GameObject& skeleton = arena.Body("Skeleton4");
  const float start = Arena::Where(skeleton).x;
  arena.Seconds(1.0);
  // Compared exactly, since a skeleton that waits must not move at all.
  EXPECT_EQ(Arena::Where(skeleton).x, start) << "the player at x 3 is more than a view's width away";
  arena.Play("0 Horizontal 1\n35 Horizontal 0\n", 80);
  EXPECT_LT(Arena::Where(skeleton).x, start - 1.0f) << "walking toward the player";
  // This template walks left with a negative horizontal scale, the opposite of the sign that
  // Arena::Track takes for facing left.
  EXPECT_LT(skeleton.GetTransform().LocalScale().x, 0.0f) << "facing it";
}

}  // namespace
