#include "game/enemies/AutoRotate.hpp"

#include <gtest/gtest.h>

#include "engine/World.hpp"

namespace {

using engine::Vec3;

TEST(AutoRotate, TurnsAtItsRateAboutItsOwnOrTheWorldsAxes) {
  struct Case {
    const char* name;
    AutoRotate::Space space;
    float timeScale;
    Vec3 expectedUp;  // where its own up axis points after a second
  };
  // Tipped 90 degrees about x first, its up axis points out of the screen and its own z down
  // the screen. A turn of 90 degrees about its own z swings its up axis to the left; one about
  // the world's z, the axis its up already lies on, leaves it where it is.
  const Case cases[] = {
      {"own axes", AutoRotate::Space::Self, 1.0f, {-1.0f, 0.0f, 0.0f}},
      {"world axes", AutoRotate::Space::World, 1.0f, {0.0f, 0.0f, 1.0f}},
      {"paused", AutoRotate::Space::Self, 0.0f, {0.0f, 0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    engine::GameObject& object = world.CreateObject("spinner");
    object.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& spinner = object.AddComponent<AutoRotate>();
    spinner.RotationSpace = c.space;
    spinner.RotationSpeed = {0.0f, 0.0f, 90.0f};
    world.GetTime().SetTimeScale(c.timeScale);
    for (int i = 0; i < 16; ++i) world.Frame(1.0f / 16.0f);
    const Vec3 up = object.GetTransform().Rotation() * Vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.x, c.expectedUp.x, 1e-4f);
    EXPECT_NEAR(up.y, c.expectedUp.y, 1e-4f);
    EXPECT_NEAR(up.z, c.expectedUp.z, 1e-4f);
  }
}

}  // namespace
