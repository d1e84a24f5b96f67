/*
 * Pins down the physics layer table: names resolve to fixed numbers once it is installed into a
 * world, no number or name occurs twice, and the platform masks stay apart from the layers of
 * pickups, bodies and hazards.
 */
#include "game/physics/PhysicsLayers.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Collider.hpp"
#include "engine/World.hpp"

namespace {

TEST(PhysicsLayers, TheTableNamesEveryLayerTheGameUsesOnce) {
  engine::World world;
  physics::InstallPhysicsLayers(world);
  const engine::Physics& p = world.GetPhysics();
  const struct {
    const char* name;
    int layer;
  } expected[] = {
      {"Default", 0},          {"Platforms", 8}, {"Player", 9},        {"OneWayPlatforms", 10},
      {"MovingPlatforms", 11}, {"Enemies", 12},  {"EnemyHazards", 13}, {"MovingOneWayPlatforms", 14},
      {"Nothing", 31},
  };
  for (const auto& e : expected) EXPECT_EQ(p.LayerIndex(e.name), e.layer) << e.name;
  std::set<int> numbers;
  std::set<std::string> names;
  for (const physics::LayerName& entry : physics::kLayerNames) {
    numbers.insert(entry.layer);
    names.emplace(entry.name);
  }
  // A set drops duplicates, so a number or name used twice would leave it smaller than the table.
  EXPECT_EQ(numbers.size(), physics::kLayerNames.size());
  EXPECT_EQ(names.size(), physics::kLayerNames.size());
}

TEST(PhysicsLayers, ContactOnlyTriggersLieOutsideEveryPlatformMask) {
  for (const int layer : {physics::kPickups, physics::kZones, physics::kDefault, physics::kNothing, physics::kPlayer,
                          physics::kEnemies, physics::kEnemyHazards, physics::kPlayerShots}) {
    EXPECT_FALSE(physics::kAllPlatformsMask.Contains(layer)) << layer;
  }
  // A knocked-out body's mask, the layer "Nothing", meets nothing, whatever else is around.
  engine::World world;
  physics::InstallPhysicsLayers(world);
  for (const physics::LayerName& entry : physics::kLayerNames) {
    // Leaves the layer of the mask below without a body, so the ray has nothing to find on it.
    if (entry.layer == physics::kNothing) continue;
    engine::GameObject& o = world.CreateObject(std::string(entry.name));
    o.SetLayer(entry.layer);
    o.AddComponent<engine::BoxCollider>(engine::Vec2(4, 4));
  }
  world.Frame(0.0f);
  const engine::LayerMask nothing = world.GetPhysics().MaskFromNames({"Nothing"});
  EXPECT_FALSE(world.GetPhysics().RayCast({0, 5}, {0, -1}, 10, nothing));
  // The same ray, from y 5 down to y -5 through the overlapping boxes, does hit with the platform
  // mask, so the miss above comes from the mask alone.
  EXPECT_TRUE(world.GetPhysics().RayCast({0, 5}, {0, -1}, 10, physics::kPlatformMask));
}

}  // namespace
