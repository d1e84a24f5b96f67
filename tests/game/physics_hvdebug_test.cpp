/*
 * Checks the debug ray helper against the world's own physics ray on one trigger box. Each case
 * casts the same ray both ways, compares the hits field by field, then reads the debug draw list.
 */
#include "game/core/HvDebug.hpp"

#include <gtest/gtest.h>

#include "engine/Collider.hpp"
#include "engine/World.hpp"

namespace {

using engine::Vec2;

// The helper's ray is the physics module's ray: same collider, point, normal, distance and
// fraction, drawn or not; the debug line goes along direction × length as given.
TEST(HvDebugRayCast, ReturnsThePhysicsHitAndDrawsOnlyWhenAsked) {
  struct Case {
    const char* name;
    Vec2 origin, direction;
    float length;
    bool draw;
  };
  const Case cases[] = {
      {"hit, drawn", {0, 0.5f}, {1, 0}, 10, true},        {"hit, not drawn", {0, 0.5f}, {1, 0}, 10, false},
      {"from inside, drawn", {5, 0.5f}, {0, 2}, 3, true}, {"miss, drawn", {0, 5}, {1, 0}, 3, true},
      {"masked out", {0, 0.5f}, {1, 0}, 10, true},
  };
  engine::World world;
  world.GetDebugDraw().SetEnabled(true);
  engine::GameObject& box = world.CreateObject("box");
  box.GetTransform().SetPosition({5, 0.5f, 0});
  box.SetLayer(3);
  box.AddComponent<engine::BoxCollider>(Vec2(1, 1)).SetTrigger(true);
  world.Frame(0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case name picks the mask: "masked out" looks on layer 4 while the box is on 3, so
    // renaming that case would turn it into a plain hit.
    const engine::LayerMask mask =
        std::string(c.name) == "masked out" ? engine::LayerMask::Of(4) : engine::LayerMask::Of(3);
    // No frame runs between cases, so the previous case's line is dropped by hand for the count
    // below to hold.
    world.GetDebugDraw().Clear();
    const engine::Color color{0, 1, 0, 1};
    const engine::RaycastHit hit = HvDebug::RayCast(world, c.origin, c.direction, c.length, mask, color, c.draw);
    const engine::RaycastHit expected = world.GetPhysics().RayCast(c.origin, c.direction, c.length, mask);
    EXPECT_EQ(hit.collider, expected.collider);
    EXPECT_EQ(hit.point, expected.point);
    EXPECT_EQ(hit.normal, expected.normal);
    EXPECT_EQ(hit.distance, expected.distance);
    EXPECT_EQ(hit.fraction, expected.fraction);
    const auto& lines = world.GetDebugDraw().Lines();
    ASSERT_EQ(lines.size(), c.draw ? 1u : 0u);
    if (c.draw) {
      EXPECT_EQ(lines[0].from, c.origin);
      // The direction is not normalized: from (5, 0.5) along (0, 2) with length 3 the line ends at
      // (5, 6.5), six units away.
      EXPECT_EQ(lines[0].to, c.origin + c.direction * c.length);
      EXPECT_EQ(lines[0].color, color);
    }
  }
}

}  // namespace
