/*
 * Throws fireballs from the game's own template into an otherwise empty world and checks how they
 * fly, what ends them and what they hurt. Range registers the templates, spawns and initializes a
 * shot, and steps frames of 1/60 s. Shots are passed around as object ids, because a fireball that
 * has ended no longer resolves, and that is how the tests see it is gone. Targets keep the hits
 * they took, so a test can count them after the fireball has disappeared.
 */
#include "game/player/SimpleBullet.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/core/CanTakeDamage.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/scenes/PlayerTools.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
namespace tuning = scenes::player_tools_tuning;

// Remembers every hit it takes.
class Target final : public engine::Component, public CanTakeDamage {
 public:
  struct Hit {
    int damage;
    engine::ObjectId instigator;
  };
  std::vector<Hit> hits;
  // Keeps the instigator's id instead of its pointer, since the fireball that struck is gone by
  // the time the hits are compared. A null instigator is stored as a default id.
  void TakeDamage(std::int32_t damage, engine::GameObject* instigator) override {
    hits.push_back({damage, instigator ? instigator->Id() : engine::ObjectId{}});
  }
};

// An empty world with the game's fireball templates.
struct Range {
  engine::World world;
  // Must stay below the world: members are initialized in order of declaration, and this one is
  // created in that world.
  engine::GameObject& thrower = world.CreateObject("Thrower");

  Range() { scenes::RegisterPlayerTools(world); }

  // Initialize follows the spawn at once, before a frame can run with the thrower and direction
  // unset. The id is returned so that callers can ask later whether the shot still exists.
  engine::ObjectId Throw(engine::Vec2 from, engine::Vec2 direction, engine::Vec2 throwerVelocity = engine::Vec2(0.0f)) {
    engine::GameObject* shot = world.Spawn("Fireball", engine::Vec3(from, 0.0f));
    shot->GetComponent<SimpleBullet>()->Initialize(thrower, direction, throwerVelocity);
    return shot->Id();
  }
  // A unit box at x on `layer`; with `hurtable` it can take damage.
  engine::GameObject& Place(float x, int layer, bool hurtable) {
    engine::GameObject& object = world.CreateObject("Thing");
    object.SetLayer(layer);
    object.GetTransform().SetPosition({x, 0, 0});
    object.AddComponent<engine::BoxCollider>();
    if (hurtable) object.AddComponent<Target>();
    return object;
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.6 s gives 36 frames even if the product
    // comes out just under 36.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) world.Frame(kFrame);
  }
  // Null once the shot is gone, so the result also answers whether the fireball has ended.
  SimpleBullet* Shot(engine::ObjectId id) const {
    engine::GameObject* shot = world.Resolve(id);
    return shot ? shot->GetComponent<SimpleBullet>() : nullptr;
  }
};

TEST(Fireball, FliesAtItsSpeedPlusTheThrowersHorizontalSpeed) {
  struct Case {
    const char* name;
    engine::Vec2 direction, throwerVelocity;
    float velocityX;
  };
  // The expected speed adds the sizes of both speeds and takes its sign from the direction. A
  // thrower moving at -16 while throwing right therefore gives 16 plus the fireball's speed, not
  // the speed less 16.
  const Case cases[] = {
      {"thrown standing, to the right", {1, 0}, {0, 0}, tuning::kFireballSpeed},
      {"thrown running left at 16", {-1, 0}, {-16, 0}, -(16 + tuning::kFireballSpeed)},
      {"thrown right while moving left: faster all the same", {1, 0}, {-16, 0}, 16 + tuning::kFireballSpeed},
      {"the thrower's vertical speed adds nothing", {1, 0}, {0, 9}, tuning::kFireballSpeed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Range range;
    const engine::ObjectId id = range.Throw({0, 0}, c.direction, c.throwerVelocity);
    SimpleBullet& shot = *range.Shot(id);
    // Its x axis points the way it flies.
    const engine::Vec3 axis = shot.GetTransform().Rotation() * engine::Vec3(1, 0, 0);
    EXPECT_NEAR(axis.x, c.direction.x, 1e-5f);
    range.Run(0.5);
    // The reference taken before the run is read below, so the shot must still exist here.
    ASSERT_NE(range.Shot(id), nullptr);
    // The shot started at x 0 and flew for 30 frames, half a second, so position over 0.5 is its
    // mean speed.
    EXPECT_NEAR(shot.GetTransform().Position().x / 0.5f, c.velocityX, 1e-3f);
    EXPECT_EQ(shot.GetTransform().Position().y, 0.0f);
  }
}

TEST(Fireball, ExpiresAfterItsTimeToLiveWithAPuffWhereItEnded) {
  Range range;
  const engine::ObjectId id = range.Throw({0, 0}, {1, 0});
  const int frames = static_cast<int>(tuning::kFireballTimeToLive * 60.0f);
  // Stops two frames short of the lifetime; the three frames run below then end one past it. The
  // margin absorbs a frame of rounding either way, and the loose tolerance on the puff covers the
  // distance flown after lastX was read.
  range.Run((frames - 2) / 60.0);
  ASSERT_NE(range.Shot(id), nullptr);
  const float lastX = range.Shot(id)->GetTransform().Position().x;
  range.Run(3 / 60.0);
  EXPECT_EQ(range.Shot(id), nullptr);
  const engine::GameObject* puff = range.world.FindByName("FireballPuff");
  ASSERT_NE(puff, nullptr);
  EXPECT_NEAR(puff->GetTransform().Position().x, lastX, 0.5f);
}

TEST(Fireball, AFreshOneEndsInItsFirstFrame) {
  engine::World world;
  engine::GameObject& shot = world.CreateObject("Bare");
  // Added without the template or Initialize, so nothing has set the shot up before its first
  // frame.
  shot.AddComponent<SimpleBullet>();
  const engine::ObjectId id = shot.Id();
  world.Frame(kFrame);
  EXPECT_EQ(world.Resolve(id), nullptr);
}

TEST(Fireball, WhatItStrikes) {
  struct Case {
    const char* name;
    int layer;
    bool hurtable, thrower;
    bool vanishes, hurt;
  };
  // The pickup row shows that being able to take damage is not enough: the layer must count too.
  // The last row uses the enemy layer, so that being the thrower is the one thing that can spare
  // it.
  const Case cases[] = {
      {"an enemy that can take damage: hurt, and the fireball is gone", physics::kEnemies, true, false, true, true},
      {"an enemy body that cannot take damage", physics::kEnemies, false, false, true, false},
      {"ground", physics::kPlatforms, false, false, true, false},
      {"a solid moving platform", physics::kMovingPlatforms, false, false, true, false},
      {"a one-way platform: passed through", physics::kOneWayPlatforms, false, false, false, false},
      {"something that can take damage outside the mask", physics::kPickups, true, false, false, false},
      {"its own thrower, even on a layer it reacts to", physics::kEnemies, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Range range;
    // The thrower already exists without a collider, so below it gets the layer, place, box and
    // Target that Place gives other things.
    engine::GameObject& thing = c.thrower ? range.thrower : range.Place(3.0f, c.layer, c.hurtable);
    if (c.thrower) {
      thing.SetLayer(c.layer);
      thing.GetTransform().SetPosition({3, 0, 0});
      thing.AddComponent<engine::BoxCollider>();
      thing.AddComponent<Target>();
    }
    const engine::ObjectId id = range.Throw({0, 0}, {1, 0});
    // 0.6 s take a fireball well past the thing, 6 units on.
    float endedAt = 0.0f;
    // Stops when the shot is gone, leaving endedAt at its position before the final frame. The
    // tolerance below allows for that last step.
    for (int frame = 0; frame < 36 && range.Shot(id); ++frame) {
      endedAt = range.Shot(id)->GetTransform().Position().x;
      range.world.Frame(kFrame);
    }
    EXPECT_EQ(range.Shot(id) == nullptr, c.vanishes);
    const auto* target = thing.GetComponent<Target>();
    if (c.hurt) {
      ASSERT_EQ(target->hits.size(), 1u);
      EXPECT_EQ(target->hits[0].damage, tuning::kFireballDamage);
      EXPECT_EQ(target->hits[0].instigator, id);  // the fireball itself
    } else if (target) {
      EXPECT_TRUE(target->hits.empty());
    }
    if (c.vanishes) {
      // It ends on contact, the thing's near side at 2.5 less its radius, with a puff there.
      EXPECT_NEAR(endedAt, 2.5f - tuning::kFireballRadius, 0.5f);
      EXPECT_NE(range.world.FindByName("FireballPuff"), nullptr);
    }
  }
}

TEST(Fireball, HurtsOnlyTheFirstItStrikes) {
  Range range;
  engine::GameObject& first = range.Place(3.0f, physics::kEnemies, true);
  engine::GameObject& second = range.Place(3.0f, physics::kEnemies, true);  // in the same place
  second.AddComponent<Target>();                                            // and with two damage takers of its own
  range.Throw({0, 0}, {1, 0});
  range.Run(0.6);
  // Sums over every Target on the object, because the second one carries two.
  const auto hitsOf = [](const engine::GameObject& o) {
    std::size_t n = 0;
    for (const Target* t : o.GetComponents<Target>()) n += t->hits.size();
    return n;
  };
  // Which of the two overlapping objects is struck first is left open; the total must be one
  // either way.
  EXPECT_EQ(hitsOf(first) + hitsOf(second), 1u);
  EXPECT_TRUE(second.GetComponents<Target>()[1]->hits.empty());
}

TEST(Fireball, HurtByAnythingItVanishes) {
  Range range;
  const engine::ObjectId id = range.Throw({0, 0}, {1, 0});
  SimpleBullet& shot = *range.Shot(id);
  // The shot is still there after the first hit, so the second call reaches a live object; it is
  // gone once the frame has run.
  shot.TakeDamage(1, &range.thrower);
  shot.TakeDamage(1, &range.thrower);  // a second hit before it is gone: still one puff
  range.world.Frame(kFrame);
  EXPECT_EQ(range.Shot(id), nullptr);
  int puffs = 0;
  // Counts through the whole object list, since a lookup by name would not reveal a second puff.
  for (const auto& object : range.world.Objects()) puffs += object->Name() == "FireballPuff" ? 1 : 0;
  EXPECT_EQ(puffs, 1);
}

}  // namespace
