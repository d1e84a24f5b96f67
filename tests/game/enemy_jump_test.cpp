#include "game/enemies/SimpleJump.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "tests/game/enemy_field_fixture.hpp"

namespace {

using enemy_field::Field;
using engine::Vec2;

constexpr float kLookOut = 5.0f;

// A hopper standing on a long floor whose top is y = 0, its 0.8 box's bottom at x = 0.
struct Pond : Field {
  WicketController& body = Body({0.0f, 0.0f}, Vec2(0.8f), "hopper");
  SimpleJump& hopper = body.Owner().AddComponent<SimpleJump>();
  // Far out of sight until a case puts it somewhere.
  engine::GameObject& player = Player({0.0f, 50.0f});

  explicit Pond(float coolDown = 1.0f) {
    Box("floor", {-40.0f, -2.0f}, {40.0f, 0.0f});
    body.Owner().SetLayer(physics::kEnemies);
    // Heavy, so that a hop of 15 up lasts half a second and goes 3.75 along.
    body.DefaultParameters.Gravity = -60.0f;
    hopper.coolDownToJump = coolDown;
    hopper.raycastLenght = kLookOut;
    Birth();
  }
  Vec2 Centre() const { return Vec2(body.GetTransform().Position()); }
  // Runs until the hopper hops (its upward speed leaps); returns which way it went, or 0 when it
  // does not hop within three seconds.
  float NextHop() {
    for (int i = 0; i < 150; ++i) {
      const float before = body.Speed().y;
      Run(1);
      const float now = body.Speed().y;
      if (now > 10.0f && now - before > 10.0f) return body.Speed().x > 0.0f ? 1.0f : -1.0f;
    }
    return 0.0f;
  }
  // Until it is down again after its last hop.
  void Land() {
    Run(1);
    for (int i = 0; i < 100 && !body.State.IsGrounded(); ++i) Run(1);
  }
};

TEST(SimpleJump, HopsInPlaceTurningAfterEachHopUntilItSeesThePlayerThenHopsAtIt) {
  struct Case {
    const char* name;
    int hopsBefore;
    std::optional<Vec2> player;  // from the hopper's centre, once it has landed
    bool waiting;
    float hop;
  };
  const Case cases[] = {
      {"alone: left first", 0, {}, true, -1.0f},
      {"alone: then right", 1, {}, true, 1.0f},
      {"alone: and back left", 2, {}, true, -1.0f},
      {"its first look-out goes up and left", 0, Vec2(-2.0f, 2.0f), false, -1.0f},
      {"its first look-out misses the level left", 0, Vec2(-3.0f, 0.0f), true, -1.0f},
      {"seen the way it last hopped: at the player", 1, Vec2(-3.0f, 0.0f), false, -1.0f},
      {"beyond the look-out: on as if alone", 1, Vec2(-5.5f, 0.0f), true, 1.0f},
      {"behind it: unseen", 1, Vec2(3.0f, 0.0f), true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pond pond;
    for (int i = 0; i < c.hopsBefore; ++i) ASSERT_NE(pond.NextHop(), 0.0f);
    pond.Land();
    if (c.player) pond.player.GetTransform().SetPosition({pond.Centre() + *c.player, 0.0f});
    const float hop = pond.NextHop();
    EXPECT_EQ(hop, c.hop);
    EXPECT_EQ(pond.hopper.isWaiting, c.waiting);
    EXPECT_EQ(pond.hopper.LookOut(), Vec2(hop, 0.0f)) << "the look-out follows the hop";
    EXPECT_EQ(pond.body.GetTransform().LocalScale().x, -hop) << "it faces the hop";
  }
}

TEST(SimpleJump, ACooldownThatEndsInMidAirHopsAgainFromTheAir) {
  Pond pond(0.2f);
  ASSERT_NE(pond.NextHop(), 0.0f);
  const float startY = pond.Centre().y;
  ASSERT_NE(pond.NextHop(), 0.0f);
  EXPECT_FALSE(pond.body.State.IsGrounded());
  EXPECT_GT(pond.Centre().y, startY + 1.0f) << "the second hop left from well above the floor";
  EXPECT_GT(pond.body.Speed().y, 15.0f) << "and added to what was left of the first";
}

}  // namespace
