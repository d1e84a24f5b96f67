#include "engine/TouchControl.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"
#include "game/scenes/PlayerTools.hpp"
#include "tests/game/input_level_fixture.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Vec2 CentreOf(const engine::UiRect& r) { return {r.x + 0.5f * r.width, r.y + 0.5f * r.height}; }

// The middle of a control, where the scene placed it.
engine::Vec2 On(const engine::World& world, std::string_view control) {
  const engine::GameObject* object = world.FindByName(std::string(control));
  if (!object) throw std::invalid_argument("no control " + std::string(control));
  return CentreOf(object->GetComponent<engine::TouchControl>()->rect);
}

// The game's input names and on-screen controls in an otherwise empty world.
struct Screen {
  engine::World world;
  engine::TouchFingers fingers;
  Screen() {
    scenes::Install(world);
    scenes::AddPlayerInput(world);
    world.Frame(kFrame);
  }
  const engine::Input& In() { return world.GetInput(); }
  engine::Vec2 On(std::string_view control) const { return ::On(world, control); }
};

TEST(TouchControls, EveryControlOfTheLayoutFeedsItsNames) {
  for (const scenes::TouchLayout& control : scenes::kTouchLayout) {
    SCOPED_TRACE(control.name);
    Screen screen;
    ASSERT_TRUE(screen.fingers.Down(screen.world, 1, screen.On(control.name)));
    if (control.button) {
      EXPECT_TRUE(screen.In().GetButton(control.button));
      EXPECT_TRUE(screen.In().GetButtonDown(control.button));
    }
    if (control.axis) {
      EXPECT_EQ(screen.In().GetAxis(control.axis), control.axisValue);
    }
    screen.fingers.Up(screen.world, 1);
    if (control.button) {
      EXPECT_FALSE(screen.In().GetButton(control.button));
    }
    if (control.axis) {
      EXPECT_EQ(screen.In().GetAxis(control.axis), 0.0f);
    }
  }
}

TEST(TouchControls, TwoFingersHoldTwoControlsAtOnce) {
  Screen screen;
  screen.fingers.Down(screen.world, 1, screen.On("Right"));
  screen.fingers.Down(screen.world, 2, screen.On("Jump"));
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 1.0f);
  EXPECT_TRUE(screen.In().GetButton("Jump"));
  screen.world.Frame(kFrame);

  screen.fingers.Up(screen.world, 2);
  EXPECT_TRUE(screen.In().GetButtonUp("Jump"));
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 1.0f);  // the other finger still holds it
  screen.fingers.Down(screen.world, 3, screen.On("Left"));
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 0.0f);  // both sides cancel out
  screen.fingers.Up(screen.world, 1);
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), -1.0f);
}

TEST(TouchControls, TwoFingersOnOneControlHoldItUntilBothAreLifted) {
  Screen screen;
  screen.fingers.Down(screen.world, 1, screen.On("Run"));
  screen.fingers.Down(screen.world, 2, screen.On("Run"));
  screen.fingers.Up(screen.world, 1);
  EXPECT_TRUE(screen.In().GetButton("Run"));
  screen.fingers.Up(screen.world, 2);
  EXPECT_FALSE(screen.In().GetButton("Run"));
}

TEST(TouchControls, AFingerSlidesAlongThePadButKeepsAButton) {
  Screen screen;
  screen.fingers.Down(screen.world, 1, screen.On("Left"));
  screen.fingers.Move(screen.world, 1, screen.On("Down"));
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(screen.In().GetAxis("Vertical"), -1.0f);
  EXPECT_TRUE(screen.In().GetButton("Down"));
  screen.fingers.Move(screen.world, 1, screen.On("Right"));
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 1.0f);
  EXPECT_FALSE(screen.In().GetButton("Down"));
  screen.fingers.Move(screen.world, 1, {640, 300});  // off every control: keeps the last
  screen.fingers.Move(screen.world, 1, screen.On("Jump"));  // not part of the pad
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 1.0f);
  EXPECT_FALSE(screen.In().GetButton("Jump"));

  screen.fingers.Down(screen.world, 2, screen.On("Jump"));
  screen.fingers.Move(screen.world, 2, screen.On("Fire"));  // a button is kept until lifted
  EXPECT_TRUE(screen.In().GetButton("Jump"));
  EXPECT_FALSE(screen.In().GetButton("Fire"));
}

TEST(TouchControls, ATapBetweenTwoFramesStillReachesTheGameAsAPress) {
  Screen screen;
  screen.fingers.Down(screen.world, 1, screen.On("Jump"));
  screen.fingers.Up(screen.world, 1);
  EXPECT_TRUE(screen.In().GetButtonDown("Jump"));
  EXPECT_FALSE(screen.In().GetButton("Jump"));
}

TEST(TouchControls, APanelInFrontTakesTheTouch) {
  Screen screen;
  auto& panel = screen.world.CreateObject("Pause").AddComponent<engine::Panel>();
  panel.rect = {0, 0, 1280, 720};
  panel.order = 10;
  screen.world.Frame(kFrame);
  EXPECT_FALSE(screen.fingers.Down(screen.world, 1, screen.On("Jump")));
  EXPECT_FALSE(screen.In().GetButton("Jump"));
  EXPECT_FALSE(screen.fingers.Down(screen.world, 2, {640, 100}));  // and nowhere else either
}

TEST(TouchControls, AFrontEndThatMergesDevicesReadsTheControlsInstead) {
  Screen screen;
  engine::TouchFingers reader(false);
  reader.Down(screen.world, 1, screen.On("Left"));
  reader.Down(screen.world, 2, screen.On("Fire"));
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(screen.In().GetButton("Fire"));
  EXPECT_EQ(engine::TouchControl::Value(screen.world, "Horizontal"), -1.0f);
  EXPECT_EQ(engine::TouchControl::Value(screen.world, "Fire"), 1.0f);
  EXPECT_EQ(engine::TouchControl::Value(screen.world, "Jump"), 0.0f);
}

TEST(TouchControls, ANameHeldByControlsThatAreGoneIsLetGoAtTheNextTouch) {
  Screen screen;
  screen.fingers.Down(screen.world, 1, screen.On("Right"));
  screen.world.Destroy(*screen.world.FindByName("TouchControls"));
  screen.world.Frame(kFrame);
  screen.fingers.Up(screen.world, 1);
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 0.0f);
}

TEST(TouchControls, FingersOnTheControlsDriveThePlayer) {
  testing_level::PlayedLevel level;
  level.Run(2.6);  // landed at the start, and the intro's curtain (which takes touches) gone
  engine::TouchFingers fingers;
  const engine::Vec3 start = level.PlayerAt();
  fingers.Down(*level.world, 7, On(*level.world, "Right"));
  fingers.Down(*level.world, 8, On(*level.world, "Jump"));
  level.Run(0.3);
  EXPECT_GT(level.PlayerAt().x, start.x + 1.0f);
  EXPECT_GT(level.PlayerAt().y, start.y + 1.0f);
}

}  // namespace
