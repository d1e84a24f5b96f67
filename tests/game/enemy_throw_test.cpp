/*
 * Checks an enemy that throws on a countdown: when a throw comes, where the shot appears, how it
 * is turned and which way it is mirrored. The fixture builds a small world with a thrower, a hand
 * as its spawn point and a template for the shot, and starts them all in its constructor. A test
 * then runs frames of a fixed length and counts the live shots and the sounds waiting to be
 * played. Each case makes a new fixture, so no throw is carried over from one to the next.
 */
#include "game/enemies/ThrowAttackAI.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Animator.hpp"
#include "game/enemies/EnemyBullet.hpp"
#include "game/menu/AudioManager.hpp"
#include "tests/game/enemy_field_fixture.hpp"

namespace {

using enemy_field::Field;
using engine::Vec3;

// Frames of 1/16 s add up exactly, so the countdown's edges fall on known frames.
constexpr float kFrame = 1.0f / 16.0f;

// Members are initialised in the order they are declared: the field comes first because the object
// is made in its world, and the object before the components added to it.
struct Thrower {
  Field g;
  engine::GameObject& object = g.world.CreateObject("Thrower");
  ThrowAttackAI& thrower = object.AddComponent<ThrowAttackAI>();
  engine::Animator& animator = object.AddComponent<engine::Animator>();

  /// `scale`: the thrower's horizontal scale when it starts (-1: mirrored).
  explicit Thrower(float scale = 1.0f) {
    AudioManager::Create(g.world);
    // Set before Birth, because the scale the thrower starts with is what its later scale is
    // compared with.
    object.GetTransform().SetLocalScale({scale, 1.0f, 1.0f});
    g.world.RegisterTemplate("Shot", [](engine::World& w) -> engine::GameObject& {
      engine::GameObject& shot = w.CreateObject("Shot");
      shot.AddComponent<EnemyBullet>(0.0f);
      return shot;
    });
    object.GetTransform().SetPosition({4.0f, 2.0f, 0.0f});
    object.GetTransform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    // A child set off from the thrower's middle, so a shot that appeared at the thrower's own
    // position would fail the distance check.
    engine::GameObject& hand = g.world.CreateObject("Hand", &object);
    hand.GetTransform().SetLocalPosition({-0.5f, 0.25f, 0.0f});
    animator.AddParameter("Attack", engine::Animator::ParameterType::Trigger);
    thrower.FireRate = 0.25f;
    thrower.Projectile = "Shot";
    thrower.spawnPoint = hand.Id();
    g.Birth();
  }
  std::vector<engine::GameObject*> Shots() const {
    std::vector<engine::GameObject*> shots;
    for (const auto& o : g.world.Objects()) {
      if (o->Name() == "Shot" && !o->IsDestroying()) shots.push_back(o.get());
    }
    return shots;
  }
  // Only one-shots with the enemy's shooting clip are counted, by name, so other character sounds
  // do not matter. The expected numbers add up over a run: three throws leave three entries.
  std::size_t Sounds() const {
    const AudioManager& audio = *AudioManager::Instance(g.world);
    const auto& pending = audio.characterSound->PendingOneShots();
    return static_cast<std::size_t>(std::count_if(pending.begin(), pending.end(), [&audio](const auto& shot) {
      return shot.clip.name == audio.enemyShoot.name;
    }));
  }
};

TEST(ThrowAttackAI, ThrowsOnItsTimerAloneAndNotWhilePaused) {
  struct Case {
    const char* name;
    int frames;
    float timeScale;
    std::size_t throws;
  };
  // Every 0.25 s: four frames.
  const Case cases[] = {
      {"not before its first rate", 3, 1.0f, 0}, {"first throw one rate after start", 4, 1.0f, 1},
      {"then one per rate", 12, 1.0f, 3},        {"one short of the fourth", 15, 1.0f, 3},
      {"none while paused", 40, 0.0f, 0},
  };
  // Twelve frames are 0.75 s and give three throws; fifteen are 0.9375 s, one frame before the
  // fourth. At time scale 0 the countdown stands still, however many frames pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Thrower t;
    t.g.world.GetTime().SetTimeScale(c.timeScale);
    t.g.Frames(c.frames, kFrame);
    EXPECT_EQ(t.Shots().size(), c.throws);
    EXPECT_EQ(t.Sounds(), c.throws);
  }
}

TEST(ThrowAttackAI, AThrowAppearsAtTheSpawnPointTurnedAsTheThrowerAndShowsTheAttack) {
  Thrower t;
  // The fourth frame is the one that throws, so the shot is looked at where it was spawned and the
  // trigger has only just been set.
  t.g.Frames(4, kFrame);
  ASSERT_EQ(t.Shots().size(), 1u);
  const engine::Transform& shot = t.Shots().front()->GetTransform();
  const engine::Transform& hand = t.g.world.FindByName("Hand")->GetTransform();
  EXPECT_NEAR(glm::distance(shot.Position(), hand.Position()), 0.0f, 1e-5f);
  EXPECT_NEAR(shot.EulerAngles().z, 30.0f, 1e-3f);
  EXPECT_TRUE(t.animator.IsTriggerSet("Attack"));
}

}  // namespace

// A walker mirrors itself when it turns round; its shots must then fly the way it now faces,
// not back through it. One that starts mirrored (facing left) throws unmirrored shots.
TEST(ThrowAttackAI, AThrowerThatHasTurnedRoundThrowsTheOtherWay) {
  // The shot's scale is the product of the two others: it is mirrored only if the thrower's side
  // has changed since the start. Started at -1 and thrown at -1 gives 1; started at -1 and thrown
  // at 1 gives -1.
  struct Case {
    const char* name;
    float scaleAtStart;
    float scaleAtThrow;
    float shotScale;
  };
  const Case cases[] = {
      {"never turned", 1.0f, 1.0f, 1.0f},
      {"turned round", 1.0f, -1.0f, -1.0f},
      {"started mirrored, never turned", -1.0f, -1.0f, 1.0f},
      {"started mirrored, turned round", -1.0f, 1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Thrower t(c.scaleAtStart);
    // One frame passes with the starting scale before the turn, and three more bring the count to
    // four, the frame of the first throw. The turn thus falls between the start and the throw.
    t.g.Frames(1, kFrame);
    t.object.GetTransform().SetLocalScale({c.scaleAtThrow, 1.0f, 1.0f});
    t.g.Frames(3, kFrame);
    ASSERT_EQ(t.Shots().size(), 1u);
    EXPECT_EQ(t.Shots().front()->GetTransform().LocalScale().x, c.shotScale);
  }
}
