/*
 * Checks the arithmetic behind placement and timing: how a child's world position follows its
 * parent, how the camera maps between world units and view pixels, and how frame time turns into
 * fixed steps. The transform and camera tests create their objects in a World, while Time is
 * driven alone through BeginFrame.
 */
#include "engine/Transform.hpp"

#include <gtest/gtest.h>

#include "engine/Camera.hpp"
#include "engine/World.hpp"

namespace {

void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Transform, ChildFollowsParentTranslationRotationAndMirroring) {
  engine::World world;
  auto& parent = world.CreateObject("parent").GetTransform();
  auto& child = world.CreateObject("child", &parent.Owner()).GetTransform();
  child.SetLocalPosition({1, 0, 0});
  parent.SetPosition({10, 5, 0});
  ExpectNear(child.Position(), {11, 5, 0});
  parent.SetEulerAngles({0, 0, 90});
  // A quarter turn about z takes the child's offset (1, 0) to (0, 1).
  ExpectNear(child.Position(), {10, 6, 0});
  parent.SetEulerAngles({0, 0, 0});
  parent.SetLocalScale({-2, 1, 1});
  // The offset is scaled before it is added: 10 + 1 * -2 = 8.
  ExpectNear(child.Position(), {8, 5, 0});
  ExpectNear(child.LossyScale(), {-2, 1, 1});
}

TEST(Transform, ReparentingKeepsTheWorldPlacementAndRefusesCycles) {
  engine::World world;
  auto& a = world.CreateObject("a").GetTransform();
  auto& b = world.CreateObject("b").GetTransform();
  a.SetPosition({3, 0, 0});
  a.SetLocalScale({2, 2, 1});
  b.SetPosition({5, 1, 0});
  // World placement is kept by changing the local one: with the parent at x = 3 and scale 2, local
  // x becomes (5 - 3) / 2 = 1.
  b.SetParent(&a);
  ExpectNear(b.Position(), {5, 1, 0});
  ExpectNear(b.LossyScale(), {1, 1, 1});
  a.SetParent(&b);  // would make a loop
  EXPECT_EQ(a.Parent(), nullptr);
  b.SetParent(nullptr);
  ExpectNear(b.Position(), {5, 1, 0});
  EXPECT_TRUE(a.Children().empty());
}

TEST(Camera, ViewIsTheFixedSixteenByNineWhateverTheWindow) {
  engine::World world;
  auto& object = world.CreateObject("cam");
  object.GetTransform().SetPosition({10, 2, -10});
  auto& camera = object.AddComponent<engine::Camera>();
  camera.orthographicSize = 4.5f;
  const auto bounds = camera.ViewBounds();
  // orthographicSize is half the height, so the view is 9 units high and 9 * 16 / 9 = 16 wide.
  EXPECT_NEAR(bounds.Size().x, 16.0f, 1e-5f);
  EXPECT_NEAR(bounds.Size().y, 9.0f, 1e-5f);
  const engine::Vec2 topLeft = camera.ViewToWorld({0, 0});
  // View pixels start at the top left, half a view from the camera: 10 - 8 = 2 and 2 + 4.5 = 6.5.
  EXPECT_NEAR(topLeft.x, 2.0f, 1e-5f);
  EXPECT_NEAR(topLeft.y, 6.5f, 1e-5f);
  const engine::Vec2 back = camera.WorldToView({10, 2});
  EXPECT_NEAR(back.x, 640.0f, 1e-3f);
  EXPECT_NEAR(back.y, 360.0f, 1e-3f);
}

TEST(Time, FrameTimeIsCappedAndScaledAndStepsAddUp) {
  engine::Time time;
  EXPECT_EQ(time.BeginFrame(5.0f), 5);  // capped to 0.1 s: five steps, not 250
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.1f);
  time.SetTimeScale(0.5f);
  int steps = 0;
  for (int i = 0; i < 60; ++i) steps += time.BeginFrame(1.0f / 60.0f);
  // 0.5 s in steps of 0.02 s. A scaled frame is shorter than one step, so the remainder must carry
  // over between frames.
  EXPECT_EQ(steps, 25);  // half a second of game time
  time.SetTimeScale(-1.0f);
  EXPECT_EQ(time.TimeScale(), 0.0f);
  // A NaN frame time gives no steps, but the frame still counts: 1 + 60 + 1 = 62.
  EXPECT_EQ(time.BeginFrame(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(time.FrameCount(), 62u);
}

}  // namespace
