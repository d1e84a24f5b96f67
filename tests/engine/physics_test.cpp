#include "engine/Physics.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Collider.hpp"
#include "engine/World.hpp"

namespace {

using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collider;
using engine::EdgeCollider;
using engine::GameObject;
using engine::LayerMask;
using engine::PolygonCollider;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr float kTol = 1e-4f;

struct Fixture {
  World world;

  GameObject& Box(std::string name, Vec2 center, Vec2 size, int layer = 0) {
    GameObject& o = world.CreateObject(std::move(name));
    o.GetTransform().SetPosition(Vec3(center, 0.0f));
    o.SetLayer(layer);
    o.AddComponent<BoxCollider>(size);
    return o;
  }
  // Objects take part in physics once born.
  void Birth() { world.Frame(0.0f); }
  engine::RaycastHit Ray(Vec2 origin, Vec2 direction, float distance, LayerMask mask = LayerMask::All()) {
    return world.GetPhysics().RayCast(origin, direction, distance, mask);
  }
};

TEST(PhysicsLayers, NamesMapToNumbersAndMasks) {
  World world;
  engine::Physics& physics = world.GetPhysics();
  physics.SetLayerName(0, "Default");
  physics.SetLayerName(8, "Platforms");
  physics.SetLayerName(31, "Last");
  physics.SetLayerName(32, "Nowhere");  // ignored
  EXPECT_EQ(physics.LayerIndex("Platforms"), 8);
  EXPECT_EQ(physics.LayerIndex("Last"), 31);
  EXPECT_EQ(physics.LayerIndex("Nowhere"), -1);
  EXPECT_EQ(physics.LayerIndex(""), -1);  // unnamed layers are not found by the empty name
  EXPECT_EQ(physics.LayerName(8), "Platforms");
  EXPECT_EQ(physics.LayerName(40), "");
  EXPECT_EQ(physics.MaskFromNames({"Default", "Platforms", "Unknown"}).bits, (1u << 0) | (1u << 8));
  EXPECT_TRUE(physics.MaskFromNames({"Unknown"}).IsEmpty());
  EXPECT_EQ(LayerMask::Of(31).bits, 1u << 31);
  EXPECT_TRUE(LayerMask::Of(32).IsEmpty());
  EXPECT_EQ((LayerMask::Of(1) | LayerMask::Of(2)).Without(LayerMask::Of(1)), LayerMask::Of(2));
}

TEST(PhysicsLayers, CollisionSwitchIsSymmetricAndReversible) {
  World world;
  engine::Physics& physics = world.GetPhysics();
  EXPECT_FALSE(physics.IsLayerCollisionIgnored(9, 12));
  physics.IgnoreLayerCollision(9, 12);
  EXPECT_TRUE(physics.IsLayerCollisionIgnored(12, 9));
  EXPECT_FALSE(physics.IsLayerCollisionIgnored(9, 13));
  physics.IgnoreLayerCollision(12, 9, false);
  EXPECT_FALSE(physics.IsLayerCollisionIgnored(9, 12));
  physics.IgnoreLayerCollision(-1, 40);  // out of range: no effect, no crash
  EXPECT_FALSE(physics.IsLayerCollisionIgnored(-1, 40));
}

// A unit box centred at (5, 0.5) on layer 1, a trigger box at (10, 0.5) on layer 2, a circle of
// radius 1 at (0, 5) on layer 3, and an edge from (20, -1) to (20, 2) on layer 4; with `crowded`,
// also a row of boxes on each of those layers far away, out of every ray's reach (rays on layers
// with few shapes test them one by one, others walk the tree: both must agree).
struct RayScene : Fixture {
  explicit RayScene(bool crowded = false) {
    for (int layer = 1; crowded && layer <= 4; ++layer) {
      for (int i = 0; i < 12; ++i) Box("far", {1000.0f + 3.0f * i, 100.0f * layer}, {1.0f, 1.0f}, layer);
    }
    Box("box", {5.0f, 0.5f}, {1.0f, 1.0f}, 1);
    Box("trigger", {10.0f, 0.5f}, {1.0f, 1.0f}, 2).GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject& circle = world.CreateObject("circle");
    circle.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    circle.SetLayer(3);
    circle.AddComponent<CircleCollider>(1.0f);
    GameObject& edge = world.CreateObject("edge");
    edge.SetLayer(4);
    edge.AddComponent<EdgeCollider>(std::vector<Vec2>{{20.0f, -1.0f}, {20.0f, 2.0f}});
    Birth();
  }
};

TEST(PhysicsRayCast, ReportsColliderPointNormalDistanceAndFraction) {
  struct Case {
    const char* name;
    Vec2 origin, direction;
    float distance;
    LayerMask mask;
    const char* hit;  // object name, or nullptr for a miss
    Vec2 point, normal;
    float hitDistance;
  };
  const LayerMask all = LayerMask::All();
  const Case cases[] = {
      {"box from the left", {0, 0.5f}, {1, 0}, 10, all, "box", {4.5f, 0.5f}, {-1, 0}, 4.5f},
      {"direction need not be unit", {0, 0.5f}, {3, 0}, 10, all, "box", {4.5f, 0.5f}, {-1, 0}, 4.5f},
      {"too short", {0, 0.5f}, {1, 0}, 4.4f, all, nullptr, {}, {}, 0},
      {"box from above", {5, 3}, {0, -1}, 5, all, "box", {5, 1}, {0, 1}, 2},
      {"mask without the box finds the trigger",
       {0, 0.5f},
       {1, 0},
       20,
       LayerMask::Of(2),
       "trigger",
       {9.5f, 0.5f},
       {-1, 0},
       9.5f},
      {"closest of two", {12, 0.5f}, {-1, 0}, 20, all, "trigger", {10.5f, 0.5f}, {1, 0}, 1.5f},
      {"inside the box", {5, 0.5f}, {1, 0}, 3, all, "box", {5, 0.5f}, {-1, 0}, 0},
      {"inside the trigger", {10.2f, 0.2f}, {0, -1}, 3, all, "trigger", {10.2f, 0.2f}, {0, 1}, 0},
      {"inside the circle", {0, 5.5f}, {0, 1}, 3, all, "circle", {0, 5.5f}, {0, -1}, 0},
      {"inside the box, masked out", {5, 0.5f}, {1, 0}, 3, LayerMask::Of(2), nullptr, {}, {}, 0},
      {"on the outline is outside", {5.5f, 0.5f}, {1, 0}, 5, all, "trigger", {9.5f, 0.5f}, {-1, 0}, 4},
      {"grazing along a face", {4.5f, 0.0f}, {0, 1}, 3, all, nullptr, {}, {}, 0},
      {"barely inside is outside", {5.4995f, 0.5f}, {1, 0}, 3, all, nullptr, {}, {}, 0},
      {"circle from below", {0, 0}, {0, 1}, 10, all, "circle", {0, 4}, {0, -1}, 4},
      {"edge from the left", {18, 0}, {1, 0}, 5, all, "edge", {20, 0}, {-1, 0}, 2},
      {"edge from the right", {22, 0}, {-1, 0}, 5, all, "edge", {20, 0}, {1, 0}, 2},
      {"zero length inside", {5, 0.5f}, {0, -1}, 0, all, "box", {5, 0.5f}, {0, 1}, 0},
      {"zero length outside", {7, 0.5f}, {0, -1}, 0, all, nullptr, {}, {}, 0},
      {"zero direction", {0, 0.5f}, {0, 0}, 10, all, nullptr, {}, {}, 0},
      {"negative distance", {0, 0.5f}, {1, 0}, -1, all, nullptr, {}, {}, 0},
      {"not a number", {0, 0.5f}, {1, 0}, NAN, all, nullptr, {}, {}, 0},
  };
  for (const bool crowded : {false, true}) {
    RayScene scene(crowded);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (crowded ? ", crowded" : ""));
      const engine::RaycastHit hit = scene.Ray(c.origin, c.direction, c.distance, c.mask);
      if (!c.hit) {
        EXPECT_FALSE(hit);
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_EQ(hit.point, Vec2(0.0f));
        continue;
      }
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit.collider->Owner().Name(), c.hit);
      EXPECT_NEAR(hit.point.x, c.point.x, kTol);
      EXPECT_NEAR(hit.point.y, c.point.y, kTol);
      EXPECT_NEAR(hit.normal.x, c.normal.x, kTol);
      EXPECT_NEAR(hit.normal.y, c.normal.y, kTol);
      EXPECT_NEAR(hit.distance, c.hitDistance, kTol);
      if (c.distance > 0) {
        EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, kTol);
      }
    }
  }
}

// Where a unit box sits once its object (under a parent) is transformed, found by rays.
TEST(PhysicsRayCast, CollidersFollowParentRotationScaleAndMirroring) {
  struct Case {
    const char* name;
    Vec3 parentPosition;
    float parentAngle;  // degrees about z
    Vec3 localScale;
    Vec2 offset;
    Vec2 expectedMin, expectedMax;  // world bounds of the box
  };
  const Case cases[] = {
      {"moved with its parent", {3, 2, 0}, 0, {1, 1, 1}, {0, 0}, {2.5f, 1.5f}, {3.5f, 2.5f}},
      {"offset", {0, 0, 0}, 0, {1, 1, 1}, {2, 0}, {1.5f, -0.5f}, {2.5f, 0.5f}},
      {"scaled", {0, 0, 0}, 0, {2, 3, 1}, {1, 0}, {1.0f, -1.5f}, {3.0f, 1.5f}},
      {"mirrored offset", {0, 0, 0}, 0, {-1, 1, 1}, {2, 0}, {-2.5f, -0.5f}, {-1.5f, 0.5f}},
      {"turned a quarter", {0, 0, 0}, 90, {2, 1, 1}, {1, 0}, {-0.5f, 1.0f}, {0.5f, 3.0f}},
      {"z scale is ignored", {0, 0, 0}, 0, {1, 1, 0}, {0, 0}, {-0.5f, -0.5f}, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    GameObject& parent = f.world.CreateObject("parent");
    parent.GetTransform().SetPosition(c.parentPosition);
    parent.GetTransform().SetEulerAngles({0, 0, c.parentAngle});
    GameObject& child = f.world.CreateObject("child", &parent);
    child.GetTransform().SetLocalScale(c.localScale);
    child.AddComponent<BoxCollider>(Vec2(1.0f)).SetOffset(c.offset);
    f.Birth();
    const engine::Bounds bounds = child.GetComponent<BoxCollider>()->WorldBounds();
    EXPECT_NEAR(bounds.min.x, c.expectedMin.x, kTol);
    EXPECT_NEAR(bounds.min.y, c.expectedMin.y, kTol);
    EXPECT_NEAR(bounds.max.x, c.expectedMax.x, kTol);
    EXPECT_NEAR(bounds.max.y, c.expectedMax.y, kTol);
    // The physics shape agrees with the bounds: rays from each side stop on them.
    const Vec2 mid = (c.expectedMin + c.expectedMax) * 0.5f;
    const auto fromLeft = f.Ray({c.expectedMin.x - 5, mid.y}, {1, 0}, 10);
    const auto fromBelow = f.Ray({mid.x, c.expectedMin.y - 5}, {0, 1}, 10);
    ASSERT_TRUE(fromLeft);
    ASSERT_TRUE(fromBelow);
    EXPECT_NEAR(fromLeft.point.x, c.expectedMin.x, kTol);
    EXPECT_NEAR(fromBelow.point.y, c.expectedMin.y, kTol);
    EXPECT_TRUE(f.Ray({mid.x, c.expectedMax.y - 0.01f}, {0, 1}, 0));  // inside
  }
}

TEST(PhysicsRayCast, SeesMovesResizesLayerChangesAndDisablingAtOnce) {
  Fixture f;
  GameObject& box = f.Box("box", {5, 0}, {1, 1}, 1);
  f.Birth();
  ASSERT_TRUE(f.Ray({0, 0}, {1, 0}, 10, LayerMask::Of(1)));

  box.GetTransform().SetPosition({7, 0, 0});
  EXPECT_NEAR(f.Ray({0, 0}, {1, 0}, 10).distance, 6.5f, kTol);
  box.GetComponent<BoxCollider>()->SetSize({3, 1});
  EXPECT_NEAR(f.Ray({0, 0}, {1, 0}, 10).distance, 5.5f, kTol);
  box.SetLayer(2);
  EXPECT_FALSE(f.Ray({0, 0}, {1, 0}, 10, LayerMask::Of(1)));
  EXPECT_TRUE(f.Ray({0, 0}, {1, 0}, 10, LayerMask::Of(2)));
  box.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(f.Ray({0, 0}, {1, 0}, 10));
  box.GetComponent<BoxCollider>()->SetEnabled(true);
  box.SetActive(false);
  EXPECT_FALSE(f.Ray({0, 0}, {1, 0}, 10));
  box.SetActive(true);
  EXPECT_TRUE(f.Ray({0, 0}, {1, 0}, 10));
  f.world.Destroy(box);
  f.world.Frame(0.0f);
  EXPECT_FALSE(f.Ray({0, 0}, {1, 0}, 10));
}

// A platform moved in a physics-step hook, between two probers: the one whose hook runs before
// sees it where it was, the one after where it is now; whether the platform moves itself or is
// carried by another object's hook (it has none of its own), after that hook cast a ray.
TEST(PhysicsRayCast, WithinAStepSeesWhatAnEarlierHookMovedItsObjectTo) {
  struct Mover final : engine::Component {
    GameObject* carried = nullptr;  // or its own object
    void OnPhysicsStep() override {
      GetWorld().GetPhysics().RayCast({50, 0}, {1, 0}, 1, LayerMask::All());  // e.g. a ground check
      (carried ? carried->GetTransform() : GetTransform()).Translate({0, 1, 0});
    }
  };
  struct Prober final : engine::Component {
    float seen = 0;
    void OnPhysicsStep() override {
      seen = GetWorld().GetPhysics().RayCast({0, 10}, {0, -1}, 20, LayerMask::All()).point.y;
    }
  };
  for (const bool carried : {false, true}) {
    SCOPED_TRACE(carried ? "carried" : "moving itself");
    Fixture f;
    Prober& early = f.world.CreateObject("early").AddComponent<Prober>();
    GameObject& carrier = f.world.CreateObject("carrier");
    GameObject& platform = f.world.CreateObject("platform");
    platform.AddComponent<BoxCollider>(Vec2(2.0f, 1.0f));
    (carried ? carrier : platform).AddComponent<Mover>().carried = carried ? &platform : nullptr;
    Prober& late = f.world.CreateObject("late").AddComponent<Prober>();
    f.Birth();
    for (int step = 1; step <= 3; ++step) {
      f.world.Frame(0.02f);
      EXPECT_NEAR(early.seen, -0.5f + static_cast<float>(step), kTol) << "step " << step;
      EXPECT_NEAR(late.seen, 0.5f + static_cast<float>(step), kTol) << "step " << step;
    }
  }
}

// A change made in a frame hook (or a routine, or a trigger call) is seen by the rays of the next
// physics step, whether it is the collider's own object that changed or one above it.
TEST(PhysicsRayCast, WhatAFrameChangedIsSeenFromTheNextStep) {
  struct Prober final : engine::Component {
    float seen = 0;
    void OnPhysicsStep() override {
      const auto hit = GetWorld().GetPhysics().RayCast({0, 10}, {0, -1}, 20, LayerMask::Of(1));
      seen = hit ? hit.point.y : -100.0f;
    }
  };
  struct Changer final : engine::Component {
    std::function<void()> change;
    void OnFrame() override {
      if (change) std::exchange(change, nullptr)();
    }
  };
  struct Case {
    const char* name;
    std::function<void(GameObject& box, GameObject& parent, GameObject& other)> change;
    float seen;  // the top the ray finds afterwards; -100 when none
  };
  const std::vector<Case> cases = {
      {"its own position",
       [](GameObject& box, GameObject&, GameObject&) {
         box.GetTransform().SetPosition({0, 2, 0});
       },
       2.5f},
      {"its parent's position",
       [](GameObject&, GameObject& parent, GameObject&) {
         parent.GetTransform().SetLocalPosition({0, 3, 0});
       },
       3.5f},
      {"its parent's scale",
       [](GameObject&, GameObject& parent, GameObject&) {
         parent.GetTransform().SetLocalScale({1, 4, 1});
       },
       2.0f},
      {"a new parent",
       [](GameObject& box, GameObject&, GameObject& other) {
         box.GetTransform().SetParent(&other.GetTransform(), false);
       },
       5.5f},
      {"its layer", [](GameObject& box, GameObject&, GameObject&) { box.SetLayer(2); }, -100.0f},
  };
  for (const Case& c : cases) {
    Fixture f;
    Prober& prober = f.world.CreateObject("prober").AddComponent<Prober>();
    GameObject& parent = f.world.CreateObject("parent");
    GameObject& other = f.world.CreateObject("other");
    other.GetTransform().SetPosition({0, 5, 0});
    GameObject& box = f.world.CreateObject("box", &parent);
    box.SetLayer(1);
    box.AddComponent<BoxCollider>(Vec2(1.0f, 1.0f));
    Changer& changer = f.world.CreateObject("changer").AddComponent<Changer>();
    f.Birth();
    changer.change = [&] { c.change(box, parent, other); };
    f.world.Frame(0.02f);
    EXPECT_NEAR(prober.seen, 0.5f, kTol) << c.name << ": before";
    f.world.Frame(0.02f);
    EXPECT_NEAR(prober.seen, c.seen, kTol) << c.name << ": after";
  }
}

TEST(PhysicsOverlapCircle, FindsTouchingCollidersOnTheMaskFirstMadeFirst) {
  Fixture f;
  f.Box("a", {0, 0}, {1, 1}, 1);
  f.Box("b", {0.2f, 0}, {1, 1}, 2);
  GameObject& ring = f.world.CreateObject("ring");
  ring.AddComponent<EdgeCollider>(std::vector<Vec2>{{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}, true);
  f.Birth();
  engine::Physics& physics = f.world.GetPhysics();
  struct Case {
    const char* name;
    Vec2 center;
    float radius;
    LayerMask mask;
    const char* found;
  };
  const Case cases[] = {
      {"both: first made", {0, 0}, 0.1f, LayerMask::All(), "a"},
      {"mask picks the second", {0, 0}, 0.1f, LayerMask::Of(2), "b"},
      {"just apart", {-1.1f, 0}, 0.5f, LayerMask::All(), nullptr},
      {"just touching", {-1.0f, 0}, 0.5f, LayerMask::All(), "a"},
      {"inside a loop of edges: no inside", {-2, 2}, 0.5f, LayerMask::Of(0), nullptr},
      {"over an edge", {-3, 2}, 0.5f, LayerMask::Of(0), "ring"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Collider* found = physics.OverlapCircle(c.center, c.radius, c.mask);
    if (!c.found) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->Owner().Name(), c.found);
    }
  }
}

// Shapes for the box tests: two unit boxes side by side at x 0 and 1 (layer 1), one at x 5
// (layer 2), a slope rising from (10, 0) to (14, 4), a ball of radius 1 at (20, 0), and a loop of
// edges around (30, 0).
struct BoxField : Fixture {
  BoxField() {
    Box("a", {0, 0}, {1, 1}, 1);
    Box("next to a", {1, 0}, {1, 1}, 1);
    Box("b", {5, 0}, {1, 1}, 2);
    world.CreateObject("slope").AddComponent<PolygonCollider>(std::vector<Vec2>{{10, 0}, {14, 0}, {14, 4}});
    GameObject& ball = world.CreateObject("ball");
    ball.GetTransform().SetPosition({20, 0, 0});
    ball.AddComponent<CircleCollider>(1.0f);
    world.CreateObject("ring").AddComponent<EdgeCollider>(std::vector<Vec2>{{27, -3}, {33, -3}, {33, 3}, {27, 3}},
                                                          true);
    Birth();
  }
  static engine::Bounds At(Vec2 min, Vec2 max) { return {min, max}; }
};

TEST(PhysicsOverlapBox, FindsWhatReachesIntoTheBoxFirstMadeFirst) {
  BoxField f;
  struct Case {
    const char* name;
    engine::Bounds box;
    LayerMask mask;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"flush against a side", BoxField::At({-1.5f, -0.5f}, {-0.5f, 0.5f}), LayerMask::All(), {}},
      {"flush on top", BoxField::At({-0.5f, 0.5f}, {0.5f, 1.5f}), LayerMask::All(), {}},
      {"a hundredth in", BoxField::At({-1.49f, -0.5f}, {-0.49f, 0.5f}), LayerMask::All(), {"a"}},
      {"across three boxes", BoxField::At({-1, -0.2f}, {6, 0.2f}), LayerMask::All(), {"a", "next to a", "b"}},
      {"the mask picks one", BoxField::At({-1, -0.2f}, {6, 0.2f}), LayerMask::Of(2), {"b"}},
      {"above the slope", BoxField::At({12, 3.0f}, {12.9f, 4}), LayerMask::All(), {}},
      {"below the slope's face", BoxField::At({12, 2.5f}, {12.9f, 3.5f}), LayerMask::All(), {"slope"}},
      {"by the ball, clear of it", BoxField::At({20.75f, 0.75f}, {22, 2}), LayerMask::All(), {}},
      {"into the ball", BoxField::At({20.6f, 0.6f}, {22, 2}), LayerMask::All(), {"ball"}},
      {"inside a loop of edges: no inside", BoxField::At({29, -1}, {31, 1}), LayerMask::All(), {}},
      {"across an edge", BoxField::At({32, -1}, {34, 1}), LayerMask::All(), {"ring"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names;
    for (const Collider* collider : f.world.GetPhysics().OverlapBox(c.box, c.mask)) {
      names.push_back(collider->Owner().Name());
    }
    EXPECT_EQ(names, c.found);
  }
}

TEST(PhysicsBoxClearance, HowFarABoxMustMoveToLeaveWhatItReachesInto) {
  BoxField f;
  constexpr float kNever = std::numeric_limits<float>::infinity();
  const engine::Bounds sunk = BoxField::At({-0.5f, 0.2f}, {0.5f, 1.2f});  // 0.3 into the top of "a"
  struct Case {
    const char* name;
    engine::Bounds box;
    Vec2 direction;
    float reach;
    float clearance;
  };
  const Case cases[] = {
      {"clear where it is", BoxField::At({-0.5f, 0.5f}, {0.5f, 1.5f}), {0, 1}, 10, 0},
      {"up out of a top", sunk, {0, 1}, 10, 0.3f},
      {"down through the whole box", sunk, {0, -1}, 10, 1.7f},
      {"left", sunk, {-3, 1}, 10, 1.0f},
      {"right, through the box next to it as well", sunk, {1, 0}, 10, 2.0f},
      {"not within reach", sunk, {1, 0}, 1.5f, kNever},
      {"no direction", sunk, {0, 0}, 10, kNever},
      // To where the face reaches in no deeper than the margin, at the box's corner.
      {"up off the slope's face", BoxField::At({12, 1.5f}, {13, 2.5f}), {0, 1}, 10, 1.5f - engine::kInsideMargin},
      {"right out of the ball's side", BoxField::At({20.5f, -0.5f}, {21.5f, 0.5f}), {1, 0}, 10, 0.5f},
      {"up across an edge", BoxField::At({32, 2}, {34, 3.5f}), {0, 1}, 10, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float clearance = f.world.GetPhysics().BoxClearance(c.box, c.direction, c.reach, LayerMask::All());
    if (std::isinf(c.clearance)) {
      EXPECT_TRUE(std::isinf(clearance)) << clearance;
    } else {
      EXPECT_NEAR(clearance, c.clearance, kTol);
    }
  }
}

TEST(PhysicsColliders, BoundsOfEveryKindAndAttachedBody) {
  Fixture f;
  GameObject& o = f.world.CreateObject("o");
  o.GetTransform().SetPosition({1, 1, 0});
  o.GetTransform().SetLocalScale({2, 1, 1});
  auto& circle = o.AddComponent<CircleCollider>(0.5f);
  auto& polygon = o.AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}});
  auto& edge = o.AddComponent<EdgeCollider>(std::vector<Vec2>{{-1, 0}, {1, 3}});
  f.Birth();
  // The circle's radius follows the larger scale.
  EXPECT_EQ(circle.WorldBounds(), (engine::Bounds{{0, 0}, {2, 2}}));
  EXPECT_EQ(polygon.WorldBounds(), (engine::Bounds{{1, 1}, {5, 3}}));
  EXPECT_EQ(polygon.Shapes().size(), 3u);  // concave: cut into triangles
  EXPECT_EQ(edge.WorldBounds(), (engine::Bounds{{-1, 1}, {3, 4}}));
  EXPECT_EQ(circle.AttachedRigidbody(), nullptr);
  // The notch of the concave polygon is empty: a ray down its middle reaches the bottom part.
  const auto hit = f.Ray({3.2f, 10}, {0, -1}, 20, LayerMask::All());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 2.1f, kTol);
}

TEST(PhysicsColliders, ShapesOfNoSizeTakeNoPartButDoNotBreakAnything) {
  Fixture f;
  GameObject& flat = f.Box("flat", {0, 0}, {1, 0}, 0);
  GameObject& squashed = f.Box("squashed", {5, 0}, {1, 1}, 0);
  squashed.GetTransform().SetLocalScale({0, 1, 1});
  f.world.CreateObject("point").AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}});
  f.Birth();
  EXPECT_FALSE(f.Ray({-3, 0}, {1, 0}, 20));
  EXPECT_EQ(flat.GetComponent<BoxCollider>()->WorldBounds(), (engine::Bounds{{-0.5f, 0}, {0.5f, 0}}));
  squashed.GetTransform().SetLocalScale({1, 1, 1});  // grows back
  EXPECT_NEAR(f.Ray({-3, 0}, {1, 0}, 20).point.x, 4.5f, kTol);
}

}  // namespace

// Rays of a fan (each near the one before) are answered from the shapes gathered around it; a
// ray far away first makes the same ray walk the whole tree. Both must find the same hit.
TEST(PhysicsRayCast, FansOfNearbyRaysFindWhatSingleRaysFind) {
  Fixture f;
  std::uint64_t state = 7;
  const auto next = [&state](float lo, float hi) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
  };
  for (int i = 0; i < 300; ++i) {
    GameObject& o = f.world.CreateObject("shape" + std::to_string(i));
    o.GetTransform().SetPosition({next(0, 60), next(0, 20), 0});
    o.GetTransform().SetEulerAngles({0, 0, next(0, 90)});
    o.SetLayer(i % 3);
    if (i % 4 == 0) {
      o.AddComponent<CircleCollider>(next(0.2f, 1.0f));
    } else {
      o.AddComponent<BoxCollider>(Vec2(next(0.3f, 2.0f), next(0.3f, 2.0f)));
    }
  }
  f.world.Frame(0.0f);
  struct Caster final : engine::Component {
    std::function<void()> cast;
    void OnFrame() override { cast(); }
  };
  int compared = 0;
  int hits = 0;
  f.world.CreateObject("caster").AddComponent<Caster>().cast = [&] {
    engine::Physics& physics = f.world.GetPhysics();
    for (int fan = 0; fan < 200; ++fan) {
      const Vec2 center(next(0, 60), next(0, 20));
      std::vector<std::pair<Vec2, Vec2>> rays;
      for (int i = 0; i < 24; ++i) {
        const float a = next(0, 6.2831853f);
        rays.push_back({center + Vec2(next(-0.4f, 0.4f), next(-0.4f, 0.4f)), Vec2(std::cos(a), std::sin(a))});
      }
      const LayerMask mask = fan % 2 ? LayerMask::All() : LayerMask::Of(fan % 3);
      std::vector<engine::RaycastHit> inFan;
      for (const auto& [origin, direction] : rays) inFan.push_back(physics.RayCast(origin, direction, 1.2f, mask));
      for (std::size_t i = 0; i < rays.size(); ++i) {
        physics.RayCast({-500, -500}, {1, 0}, 1, mask);  // breaks the fan
        const engine::RaycastHit alone = physics.RayCast(rays[i].first, rays[i].second, 1.2f, mask);
        ASSERT_EQ(inFan[i].collider, alone.collider) << "fan " << fan << " ray " << i;
        ASSERT_EQ(inFan[i].point, alone.point);
        ASSERT_EQ(inFan[i].distance, alone.distance);
        ++compared;
        hits += alone ? 1 : 0;
      }
    }
  };
  f.world.Frame(0.0f);
  EXPECT_EQ(compared, 200 * 24);
  EXPECT_GT(hits, 500);  // the scene is dense enough for the rays to meet things
}

// Random rays meet the same collider, at the same point, whichever way the module finds it: the
// grid of resting shapes, the tree of shapes that have moved, the shapes around a fan of nearby
// rays, or the shapes of a layer that has few. A ray that starts inside a shape hits it at once, at
// distance 0 (the design's rule, which Box2D's own casts do not follow); of shapes met at one
// distance (a seam between two boxes, an origin inside two), the one made first is the hit.
TEST(PhysicsRayCast, RandomRaysMeetTheSameOnEveryPath) {
  std::uint64_t state = 11;
  const auto next = [&state](float lo, float hi) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
  };
  // Boxes edge to edge on whole units (seams), overlapping ones, turned ones, circles.
  const auto build = [&next](Fixture& f, int count, int layer) {
    for (int i = 0; i < count; ++i) {
      GameObject& o = f.world.CreateObject("shape" + std::to_string(i));
      const bool onGrid = i % 3 == 0;
      o.GetTransform().SetPosition({onGrid ? std::floor(next(0, 30)) : next(0, 30), onGrid ? 0.5f : next(0, 8), 0});
      if (i % 5 == 1) o.GetTransform().SetEulerAngles({0, 0, next(0, 90)});
      o.SetLayer(layer);
      if (i % 7 == 2) {
        o.AddComponent<CircleCollider>(next(0.3f, 1.0f));
      } else {
        o.AddComponent<BoxCollider>(onGrid ? Vec2(1.0f) : Vec2(next(0.5f, 3.0f), next(0.5f, 3.0f)));
      }
    }
  };
  struct Ray {
    Vec2 origin, direction;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < 3000; ++i) {
    const float a = next(0, 6.2831853f);
    // Some straight down onto the row of unit boxes, from whole and half units: seams.
    if (i % 4 == 0) {
      rays.push_back({{std::floor(next(0, 30)) + (i % 8 == 0 ? 0.5f : 0.0f), 3.0f}, {0, -1}});
    } else {
      rays.push_back({{next(-1, 31), next(-1, 9)}, {std::cos(a), std::sin(a)}});
    }
  }
  struct Seen {
    const Collider* collider;
    Vec2 point;
    float distance;
    bool operator==(const Seen&) const = default;
  };
  // Casts every ray from a frame hook: alone (a far ray in between breaks any fan), or in fans.
  const auto cast = [&rays](Fixture& f, LayerMask mask, bool fans) {
    std::vector<Seen> seen;
    struct Caster final : engine::Component {
      std::function<void()> cast;
      void OnFrame() override { cast(); }
    };
    auto& caster = f.world.CreateObject("caster").AddComponent<Caster>();
    caster.cast = [&] {
      const engine::Physics& physics = f.world.GetPhysics();
      for (const Ray& r : rays) {
        if (!fans) physics.RayCast({-500, -500}, {1, 0}, 1, mask);
        const engine::RaycastHit hit = physics.RayCast(r.origin, r.direction, 2.5f, mask);
        seen.push_back({hit.collider, hit.point, hit.distance});
      }
    };
    f.world.Frame(0.0f);
    f.world.Destroy(caster.Owner());
    f.world.Frame(0.0f);
    return seen;
  };
  const auto moveAwayAndBack = [](Fixture& f) {
    std::vector<Vec3> where;
    for (const auto& o : f.world.Objects()) where.push_back(o->GetTransform().LocalPosition());
    for (const auto& o : f.world.Objects()) o->GetTransform().Translate({100, 0, 0});
    f.world.GetPhysics().SyncTransforms();
    for (std::size_t i = 0; i < where.size(); ++i) f.world.Objects()[i]->GetTransform().SetLocalPosition(where[i]);
    f.world.GetPhysics().SyncTransforms();
  };
  // The first ray whose hit differs, or -1.
  const auto firstDifference = [](const std::vector<Seen>& a, const std::vector<Seen>& b) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      if (!(a[i] == b[i])) return static_cast<int>(i);
    }
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
  };
  const auto rayOrder = [&rays](std::vector<Ray> shuffled) {
    // Fans need rays near each other: the same rays, sorted along x.
    std::sort(shuffled.begin(), shuffled.end(), [](const Ray& a, const Ray& b) { return a.origin.x < b.origin.x; });
    return shuffled;
  };

  {
    Fixture f;
    build(f, 400, 0);
    f.Birth();
    const std::vector<Seen> resting = cast(f, LayerMask::All(), false);
    const std::vector<Ray> unsorted = rays;
    rays = rayOrder(rays);
    const std::vector<Seen> fanned = cast(f, LayerMask::All(), true);
    const std::vector<Seen> restingSorted = cast(f, LayerMask::All(), false);
    EXPECT_EQ(firstDifference(fanned, restingSorted), -1) << "fans";
    rays = unsorted;
    moveAwayAndBack(f);
    EXPECT_EQ(firstDifference(cast(f, LayerMask::All(), false), resting), -1) << "moving";
    int inside = 0, hits = 0;
    for (const Seen& s : resting) {
      hits += s.collider != nullptr;
      inside += s.collider != nullptr && s.distance == 0.0f;
    }
    EXPECT_GT(hits, 1000);
    EXPECT_GT(inside, 100);
  }
  {
    // Eight shapes on layer 1 are tested one by one; with a crowded far layer in the mask, the
    // same rays go through the grid.
    Fixture f;
    build(f, 8, 1);
    for (int i = 0; i < 12; ++i) f.Box("far", {1000.0f + 3.0f * i, 100.0f}, {1.0f, 1.0f}, 2);
    f.Birth();
    const std::vector<Seen> few = cast(f, LayerMask::Of(1), false);
    EXPECT_EQ(firstDifference(cast(f, LayerMask::Of(1) | LayerMask::Of(2), false), few), -1) << "few against the grid";
    moveAwayAndBack(f);
    EXPECT_EQ(firstDifference(cast(f, LayerMask::Of(1) | LayerMask::Of(2), false), few), -1)
        << "few against the moving tree";
  }
}

// A fan gathered while a shape sat on a layer the rays ignore must still see it once it moves to
// one they look for (enough shapes on that layer that the rays walk the tree or the fan).
TEST(PhysicsRayCast, FanSeesAShapeThatChangedToTheRaysLayer) {
  Fixture f;
  for (int i = 0; i < 12; ++i) f.Box("far", {1000.0f + 3.0f * i, 100.0f}, {1.0f, 1.0f}, 1);
  GameObject& box = f.Box("box", {5, 0}, {1, 1}, 2);
  f.Birth();
  EXPECT_FALSE(f.Ray({0, 0}, {1, 0}, 10, LayerMask::Of(1)));
  EXPECT_FALSE(f.Ray({0.1f, 0}, {1, 0}, 10, LayerMask::Of(1)));  // near the last: gathers a fan
  box.SetLayer(1);
  const engine::RaycastHit hit = f.Ray({0.05f, 0}, {1, 0}, 10, LayerMask::Of(1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->Owner(), &box);
}
