/*
 * Runs small worlds frame by frame to check how a Rigidbody drives its object's transform and
 * carries the object's collider along. The fixture supplies static ground and crates, and each
 * test steps the world with a fixed frame time, then reads positions and velocities back through
 * the components. Expected values are either exact products of speed and time or loose bounds
 * where contact and friction play a part.
 */
#include "engine/Rigidbody.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Collider.hpp"
#include "engine/Physics.hpp"
#include "engine/World.hpp"

namespace {

using engine::BodyType;
using engine::BoxCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// Frame time in seconds. The expected distances count one physics step of this length per frame,
// so a change here shifts them.
constexpr float kStep = 0.02f;

struct Fixture {
  World world;
  // Must stay below world: members are initialised in declaration order and Solid creates its
  // object in world. Centred at -0.5 and 1 high, the ground has its top at y = 0.
  GameObject& ground = Solid("ground", {0, -0.5f}, {20, 1}, 0);

  GameObject& Solid(const char* name, Vec2 center, Vec2 size, int layer) {
    GameObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(Vec3(center, 0));
    o.SetLayer(layer);
    o.AddComponent<BoxCollider>(size);
    return o;
  }
  // A crate is 1 high, so it rests on the ground with its centre at 0.5. Layer 1 keeps it apart
  // from the ground on layer 0 for masks and layer switches.
  GameObject& Crate(Vec2 center, int layer = 1) {
    GameObject& crate = Solid("crate", center, {1, 1}, layer);
    crate.AddComponent<Rigidbody>();
    return crate;
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) world.Frame(kStep);
  }
};

TEST(PhysicsBodies, DynamicBodyFallsAndRestsOnStaticGround) {
  Fixture f;
  GameObject& crate = f.Crate({0, 3});
  f.Run(10);
  const float falling = crate.GetTransform().Position().y;
  EXPECT_LT(falling, 3.0f);
  EXPECT_LT(crate.GetComponent<Rigidbody>()->Velocity().y, 0.0f);
  f.Run(150);
  // Box2D keeps a skin of about 0.01 around polygons.
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(crate.GetTransform().Position().x, 0.0f, 1e-3f);
  EXPECT_GT(crate.GetComponent<Rigidbody>()->Mass(), 0.0f);
  // The collider went with the body: a ray finds the crate's top where the transform says.
  const auto hit = f.world.GetPhysics().RayCast({0, 5}, {0, -1}, 10, engine::LayerMask::Of(1));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, crate.GetTransform().Position().y + 0.5f, 1e-4f);
}

TEST(PhysicsBodies, SwitchedOffLayersFallThroughEachOther) {
  Fixture f;
  f.world.GetPhysics().IgnoreLayerCollision(0, 1);
  GameObject& crate = f.Crate({0, 1});
  f.Run(50);
  // The ground's underside is at y = -1, so a centre below that has gone right through.
  EXPECT_LT(crate.GetTransform().Position().y, -1.0f);
}

TEST(PhysicsBodies, VelocityPushesAndKinematicBodiesMoveOnlyByTheirOwn) {
  Fixture f;
  GameObject& crate = f.Crate({0, 0.5f});
  GameObject& lift = f.Solid("lift", {5, 0.5f}, {1, 1}, 1);
  auto& liftBody = lift.AddComponent<Rigidbody>(BodyType::Kinematic);
  liftBody.SetVelocity({0, 1});
  f.Run(20);  // let the crate settle
  crate.GetComponent<Rigidbody>()->SetVelocity({2, 0});
  const float before = crate.GetTransform().Position().x;
  f.Run(1);
  // At speed 2 a step of 0.02 covers 0.04; asking for half of it leaves room for friction with the
  // ground.
  EXPECT_GT(crate.GetTransform().Position().x, before + 0.02f);
  // 20 settling frames and one more at speed 1 give 21 * 0.02 = 0.42, so the lift ends at 0.92.
  EXPECT_NEAR(lift.GetTransform().Position().y, 0.5f + 21 * kStep, 1e-4f);
  EXPECT_TRUE(liftBody.IsKinematic());
  EXPECT_EQ(lift.GetComponent<BoxCollider>()->AttachedRigidbody(), &liftBody);
}

TEST(PhysicsBodies, TurningBodyTurnsItsObjectAboutZ) {
  Fixture f;
  GameObject& wheel = f.Crate({0, 3});
  auto& body = *wheel.GetComponent<Rigidbody>();
  body.SetGravityScale(0.0f);
  body.SetAngularVelocity(1.0f);
  f.Run(25);
  // 25 steps of 0.02 at 1 radian per second make 0.5 radians; EulerAngles gives degrees, hence the
  // conversion.
  EXPECT_NEAR(glm::radians(wheel.GetTransform().EulerAngles().z), 0.5f, 1e-3f);
  body.SetFixedRotation(true);
  EXPECT_NEAR(body.AngularVelocity(), 0.0f, 1e-6f);
}

TEST(PhysicsBodies, BodiesCanComeAndGoAtRunTime) {
  Fixture f;
  GameObject& crate = f.Solid("crate", {0, 3}, {1, 1}, 1);
  f.Run(5);
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 3.0f);  // static without a body
  auto& body = crate.AddComponent<Rigidbody>();
  f.Run(5);
  EXPECT_LT(crate.GetTransform().Position().y, 3.0f);
  body.SetEnabled(false);
  const float stopped = crate.GetTransform().Position().y;
  f.Run(5);
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, stopped);
  body.SetEnabled(true);  // comes back with the speed it had
  // Read before another frame runs, so this speed was kept through the disabled time, not gained
  // by falling again.
  EXPECT_LT(body.Velocity().y, -0.5f);
  f.world.DestroyComponent(body);
  f.Run(1);
  // The collider outlives its body and goes back to having none attached.
  EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
}

}  // namespace
