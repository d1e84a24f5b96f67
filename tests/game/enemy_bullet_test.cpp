/*
 * Flies single projectiles through small hand-built worlds and checks where they get to and when
 * they disappear. Each case builds a fresh world, so nothing carries over between rows. The first
 * two tests hold on to the projectile's id and ask the world whether it still resolves once the
 * frames have run, because the object may be gone by then. The last test keeps the object itself
 * and compares its position.
 */
#include "game/enemies/EnemyBullet.hpp"

#include <gtest/gtest.h>

#include "engine/Collider.hpp"
#include "tests/game/enemy_field_fixture.hpp"

namespace {

using enemy_field::Field;
using engine::Vec2;
using engine::Vec3;

// A projectile on the enemies' hazard layer, its trigger 0.5 wide, centred at `at`.
engine::GameObject& Shot(Field& g, Vec2 at, float speed, Vec3 direction = {1.0f, 0.0f, 0.0f}) {
  engine::GameObject& o = g.world.CreateObject("Shot");
  o.SetLayer(physics::kEnemyHazards);
  o.GetTransform().SetPosition({at, 0.0f});
  o.AddComponent<engine::BoxCollider>(Vec2(0.5f)).SetTrigger(true);
  o.AddComponent<EnemyBullet>(speed, direction);
  return o;
}

// The rows put the limits 40 to each side of the camera and 20 above and below it, with the edge
// itself still inside. In the moving rows 39.1 + 4 × 0.2 = 39.9 is inside, and a fifth frame makes
// it 40.1, outside.
struct AreaCase {
  const char* name;
  Vec2 fromCamera;  // where the projectile starts, from the camera
  float speed;
  int frames;
  bool alive;
};

// The camera stands at (10, -3): the area is measured from it, not from the origin.
const AreaCase kAreaCases[] = {
    {"in the area", {5.0f, 2.0f}, 0.0f, 3, true},
    {"on the right edge", {40.0f, 0.0f}, 0.0f, 3, true},
    {"just past the right edge", {40.05f, 0.0f}, 0.0f, 1, false},
    {"on the left edge", {-40.0f, 0.0f}, 0.0f, 3, true},
    {"just past the left edge", {-40.05f, 0.0f}, 0.0f, 1, false},
    {"on the top edge", {0.0f, 20.0f}, 0.0f, 3, true},
    {"just above the top edge", {0.0f, 20.05f}, 0.0f, 1, false},
    {"just below the bottom edge", {0.0f, -20.05f}, 0.0f, 1, false},
    {"flying out to the right", {39.1f, 0.0f}, 0.2f, 5, false},
    {"flying, not out yet", {39.1f, 0.0f}, 0.2f, 4, true},
};

TEST(EnemyBullet, LivesOnlyInTheAreaAroundTheCamera) {
  for (const AreaCase& c : kAreaCases) {
    SCOPED_TRACE(c.name);
    Field g;
    // The camera comes first: StillCamera runs the start of everything made so far, so it is in
    // place before the projectile exists.
    g.StillCamera({10.0f, -3.0f});
    const engine::ObjectId shot = Shot(g, Vec2(10.0f, -3.0f) + c.fromCamera, c.speed).Id();
    g.Frames(c.frames);
    EXPECT_EQ(g.Alive(shot), c.alive);
  }
}

TEST(EnemyBullet, VanishesOnTouchingThePlayerOnly) {
  struct Case {
    const char* name;
    bool isPlayer;
    bool alive;
  };
  for (const Case c : {Case{"the player", true, false}, Case{"anything else", false, true}}) {
    SCOPED_TRACE(c.name);
    Field g;
    if (c.isPlayer) {
      g.Player({3.0f, 0.0f});
    } else {
      // The crate's near side is at x 2.5, so the shot, 0.25 to each side, overlaps it from about
      // x 2.25 and must survive that.
      g.Box("crate", {2.5f, -0.5f}, {3.5f, 0.5f}, physics::kEnemies);
    }
    const engine::ObjectId shot = Shot(g, {0.0f, 0.0f}, 0.1f).Id();
    g.Frames(40);  // 4 units: well into the target
    EXPECT_EQ(g.Alive(shot), c.alive);
  }
}

TEST(EnemyBullet, KeepsItsPaceAtAnyFrameRateAlongItsOwnAxesAndStandsStillWhilePaused) {
  struct Case {
    const char* name;
    float frameSeconds;
    int frames;
    float turnDegrees;  // about the depth axis
    float mirror;       // its horizontal scale
    float timeScale;
    Vec2 expected;
  };
  // 0.1 a frame at 60 frames a second: 6 units a second.
  const Case cases[] = {
      {"60 frames a second", 1.0f / 60.0f, 60, 0.0f, 1.0f, 1.0f, {6.0f, 0.0f}},
      {"30 frames a second", 1.0f / 30.0f, 30, 0.0f, 1.0f, 1.0f, {6.0f, 0.0f}},
      {"120 frames a second", 1.0f / 120.0f, 120, 0.0f, 1.0f, 1.0f, {6.0f, 0.0f}},
      {"turned half round", 1.0f / 60.0f, 60, 180.0f, 1.0f, 1.0f, {-6.0f, 0.0f}},
      {"turned a quarter", 1.0f / 60.0f, 60, 90.0f, 1.0f, 1.0f, {0.0f, 6.0f}},
      {"mirrored", 1.0f / 60.0f, 60, 0.0f, -1.0f, 1.0f, {-6.0f, 0.0f}},
      {"paused", 1.0f / 60.0f, 60, 0.0f, 1.0f, 0.0f, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field g;
    engine::GameObject& shot = Shot(g, {0.0f, 0.0f}, 0.1f);
    shot.GetTransform().SetEulerAngles({0.0f, 0.0f, c.turnDegrees});
    shot.GetTransform().SetLocalScale({c.mirror, 1.0f, 1.0f});
    g.Birth();
    g.world.GetTime().SetTimeScale(c.timeScale);
    // Frames times frame length is one second in every row. A fixed 0.1 a frame would end at 3
    // with 30 frames and at 12 with 120, instead of 6.
    g.Frames(c.frames, c.frameSeconds);
    const Vec3 at = shot.GetTransform().Position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
  }
}

}  // namespace
