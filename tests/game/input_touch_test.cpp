/*
 * Puts fingers on the on-screen controls, slides and lifts them, and checks what the world's input
 * reports. Tests on a fresh Screen find a control by the name of its object and hand the middle of
 * its rectangle to TouchFingers, along with a number that tells one finger from another. The world
 * must have run a frame before a position is read, since controls are placed during frames.
 * Presses and lifts show in the input at once, so many checks follow a touch with no frame
 * between. The last test does the same in a played level and watches the player move.
 */
#include "engine/TouchControl.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <algorithm>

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
  // A name that matches no object ends the test with that name in the message. The next line
  // relies on this, and also needs the object found to carry a TouchControl.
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
    // Runs the frame that places the controls, so a test can ask for positions as soon as it has a
    // Screen.
    world.Frame(kFrame);
  }
  const engine::Input& In() { return world.GetInput(); }
  // The leading :: reaches the two-argument function above. Without it the name would find this
  // one-argument member and not compile.
  engine::Vec2 On(std::string_view control) const { return ::On(world, control); }
};

TEST(TouchControls, EveryControlOfTheLayoutFeedsItsNames) {
  for (const scenes::TouchLayout& control : scenes::kTouchLayout) {
    SCOPED_TRACE(control.name);
    // A new screen for each control, so that a press or an axis value left by one cannot satisfy
    // the checks of the next.
    Screen screen;
    ASSERT_TRUE(screen.fingers.Down(screen.world, 1, screen.On(control.name)));
    // A control may feed a button, an axis or both; a null name means it has none of that kind.
    if (control.button) {
      EXPECT_TRUE(screen.In().GetButton(control.button));
      EXPECT_TRUE(screen.In().GetButtonDown(control.button));
    }
    if (control.axis) {
      EXPECT_EQ(screen.In().GetAxis(control.axis), control.axisValue);
    }
    // No frame runs before the checks below: lifting the finger itself lets go of the button and
    // returns the axis to 0.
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
  // Lets a frame pass with both controls held, so the lift below ends a press from an earlier
  // frame. A press and lift within one frame has its own test further down.
  screen.world.Frame(kFrame);

  screen.fingers.Up(screen.world, 2);
  EXPECT_TRUE(screen.In().GetButtonUp("Jump"));
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 1.0f);  // the other finger still holds it
  screen.fingers.Down(screen.world, 3, screen.On("Left"));
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 0.0f);  // both sides cancel out
  // Held sides add up: 1 for "Right", then 1 - 1 = 0 with "Left" as well, then -1 once "Right" is
  // lifted. If the latest press simply won, the value would have been -1 already before this lift.
  screen.fingers.Up(screen.world, 1);
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), -1.0f);
}

TEST(TouchControls, TwoFingersOnOneControlHoldItUntilBothAreLifted) {
  Screen screen;
  screen.fingers.Down(screen.world, 1, screen.On("Run"));
  screen.fingers.Down(screen.world, 2, screen.On("Run"));
  // The first finger to land is also the first to leave, so the hold must pass to the one that
  // came later.
  screen.fingers.Up(screen.world, 1);
  EXPECT_TRUE(screen.In().GetButton("Run"));
  screen.fingers.Up(screen.world, 2);
  EXPECT_FALSE(screen.In().GetButton("Run"));
}

TEST(TouchControls, AFingerSlidesAlongThePadButKeepsAButton) {
  Screen screen;
  screen.fingers.Down(screen.world, 1, screen.On("Left"));
  // One move both lets go of "Left" and takes "Down", which feeds a button as well as the vertical
  // axis. The next slide must therefore clear both of them.
  screen.fingers.Move(screen.world, 1, screen.On("Down"));
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(screen.In().GetAxis("Vertical"), -1.0f);
  EXPECT_TRUE(screen.In().GetButton("Down"));
  screen.fingers.Move(screen.world, 1, screen.On("Right"));
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 1.0f);
  EXPECT_FALSE(screen.In().GetButton("Down"));
  screen.fingers.Move(screen.world, 1, {640, 300});         // off every control: keeps the last
  screen.fingers.Move(screen.world, 1, screen.On("Jump"));  // not part of the pad
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 1.0f);
  EXPECT_FALSE(screen.In().GetButton("Jump"));

  // Finger 1 still holds "Right". A second finger that lands on "Jump" does press it, so it was
  // the slide from the pad that was refused above, not the button.
  screen.fingers.Down(screen.world, 2, screen.On("Jump"));
  screen.fingers.Move(screen.world, 2, screen.On("Fire"));  // a button is kept until lifted
  EXPECT_TRUE(screen.In().GetButton("Jump"));
  EXPECT_FALSE(screen.In().GetButton("Fire"));
}

TEST(TouchControls, ATapBetweenTwoFramesStillReachesTheGameAsAPress) {
  Screen screen;
  screen.fingers.Down(screen.world, 1, screen.On("Jump"));
  screen.fingers.Up(screen.world, 1);
  // The press is reported apart from the hold: it outlasts the lift within the same frame, while
  // the button already reads as not held. Game code that looks only once a frame would otherwise
  // miss a quick tap.
  EXPECT_TRUE(screen.In().GetButtonDown("Jump"));
  EXPECT_FALSE(screen.In().GetButton("Jump"));
}

TEST(TouchControls, APanelInFrontTakesTheTouch) {
  Screen screen;
  auto& panel = screen.world.CreateObject("Pause").AddComponent<engine::Panel>();
  panel.rect = {0, 0, 1280, 720};
  // The higher order brings the panel in front of the controls it covers. Down then returns false,
  // which tells the caller that no control took the finger.
  panel.order = 10;
  screen.world.Frame(kFrame);
  EXPECT_FALSE(screen.fingers.Down(screen.world, 1, screen.On("Jump")));
  EXPECT_FALSE(screen.In().GetButton("Jump"));
  EXPECT_FALSE(screen.fingers.Down(screen.world, 2, {640, 100}));  // and nowhere else either
}

TEST(TouchControls, AFrontEndThatMergesDevicesReadsTheControlsInstead) {
  Screen screen;
  // With false, the fingers still hold controls but leave the world's input alone, so its axis and
  // button stay at rest below.
  engine::TouchFingers reader(false);
  reader.Down(screen.world, 1, screen.On("Left"));
  reader.Down(screen.world, 2, screen.On("Fire"));
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(screen.In().GetButton("Fire"));
  // Value works from the held controls by name: an axis gives its signed value, a button 1 when
  // held and 0 when not.
  EXPECT_EQ(engine::TouchControl::Value(screen.world, "Horizontal"), -1.0f);
  EXPECT_EQ(engine::TouchControl::Value(screen.world, "Fire"), 1.0f);
  EXPECT_EQ(engine::TouchControl::Value(screen.world, "Jump"), 0.0f);
}

TEST(TouchControls, ANameHeldByControlsThatAreGoneIsLetGoAtTheNextTouch) {
  Screen screen;
  screen.fingers.Down(screen.world, 1, screen.On("Right"));
  // The controls go while finger 1 still holds "Right". The later lift has no control left to ask,
  // yet it must still clear the axis, or the player would go on running.
  screen.world.Destroy(*screen.world.FindByName("TouchControls"));
  screen.world.Frame(kFrame);
  screen.fingers.Up(screen.world, 1);
  EXPECT_EQ(screen.In().GetAxis("Horizontal"), 0.0f);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from x 0
// to 100 and one starting at x 100 fail 100 < 100.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

using testing_level::ScreenOf;

TEST(TouchControls, EachShapeOfScreenHasThemAtItsEdgesApartAndTouchable) {
  struct Case {
    const char* name;
    engine::UiScreen screen;
    const char* onBar;  // a control that sits on a bar beside the view, if any
  };
  // A 20:9 screen is wider than the 16:9 canvas, so its bars lie at the sides, and "Left" is
  // expected on one. A 4:3 screen is taller, so its bars lie above and below, and "Down" is
  // expected there.
  const Case cases[] = {
      {"16:9", ScreenOf(1280, 720), nullptr},
      {"20:9 phone", ScreenOf(2400, 1080), "Left"},
      {"20:9 with a notch on the left", ScreenOf(2400, 1080, 90, 30), "Jump"},
      {"4:3 tablet", ScreenOf(1024, 768), "Down"},
  };
  // Thumbs rest in the bottom corners: the pad and the buttons each start at most this far from
  // their side and from the bottom, and reach no further into the view than this.
  constexpr float kHug = 32.0f;
  constexpr float kReachAcross = 440.0f;
  constexpr float kReachUp = 240.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.world.SetScreen(c.screen);
    screen.world.Frame(kFrame);  // the controls follow the new screen
    const engine::UiRect& safe = c.screen.safe;
    // Starts far beyond any real distance, so a side that got no control at all fails the kHug
    // checks at the end.
    float nearestLeft = 1e9f, nearestRight = 1e9f, nearestBottom = 1e9f;
    std::vector<std::pair<std::string, engine::UiRect>> placed;
    for (const scenes::TouchLayout& layout : scenes::kTouchLayout) {
      SCOPED_TRACE(layout.name);
      const engine::UiRect r = screen.world.FindByName(layout.name)->GetComponent<engine::TouchControl>()->rect;
      const bool left = layout.corner == scenes::touch_corner::kPad;
      // Distances count from the edge of the safe area, the left one for the pad and the right one
      // for the rest. With a safe area from 0 to 1280, a button at x 1100 and 150 wide is 1280 -
      // 1250 = 30 from its side.
      const float fromSide = left ? r.x - safe.x : safe.x + safe.width - (r.x + r.width);
      const float fromBottom = safe.y + safe.height - (r.y + r.height);
      EXPECT_GE(fromSide, 0.0f);
      EXPECT_GE(fromBottom, 0.0f);
      EXPECT_LE(fromSide + r.width, kReachAcross);
      EXPECT_LE(fromBottom + r.height, kReachUp);
      (left ? nearestLeft : nearestRight) = std::min(left ? nearestLeft : nearestRight, fromSide);
      nearestBottom = std::min(nearestBottom, fromBottom);
      // Compares with the controls placed before this one only, so each pair is checked once.
      for (const auto& [other, rect] : placed) EXPECT_FALSE(Overlap(r, rect)) << "overlaps " << other;
      placed.emplace_back(layout.name, r);

      const engine::Vec2 middle = screen.On(layout.name);
      ASSERT_TRUE(screen.fingers.Down(screen.world, 1, middle));
      EXPECT_TRUE(screen.world.FindByName(layout.name)->GetComponent<engine::TouchControl>()->IsHeld());
      // Lifted so that finger 1 is free for the next control.
      screen.fingers.Up(screen.world, 1);
      if (c.onBar && layout.name == std::string_view(c.onBar)) {
        EXPECT_FALSE(engine::UiScreen::kCanvas.Contains(middle)) << "expected on a bar";
      }
    }
    // Only the nearest control of each group has to hug its edge; the others may sit further in,
    // up to the reach checked above.
    EXPECT_LE(nearestLeft, kHug);
    EXPECT_LE(nearestRight, kHug);
    EXPECT_LE(nearestBottom, kHug);

    // A thumb rocking from "Left" to "Right" meets nothing else on the way ("Down" crouches).
    const engine::Vec2 from = screen.On("Left"), to = screen.On("Right");
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
      const engine::UiWidget* met = engine::FrontWidgetAt(screen.world, from + (to - from) * t);
      // A point with no widget counts as "Left", so a gap between the two is allowed and only a
      // different widget fails.
      const std::string name = met ? met->Owner().Name() : "Left";
      EXPECT_TRUE(name == "Left" || name == "Right") << name;
    }
  }
}

TEST(TouchControls, APanelOverTheWholeCanvasShieldsTheBarsToo) {
  Screen screen;
  screen.world.SetScreen(ScreenOf(2400, 1080));
  auto& pause = screen.world.CreateObject("Pause").AddComponent<engine::Panel>();
  pause.rect = {0, 0, 1280, 720};
  pause.order = 10;
  auto& box = screen.world.CreateObject("Box").AddComponent<engine::Panel>();
  box.rect = {400, 200, 480, 320};  // clear of the canvas's edges: nothing beyond it
  box.order = 20;
  screen.world.Frame(kFrame);
  const engine::Vec2 left = screen.On("Left");
  // Makes sure that "Left" is on the bar, outside the panel's own rectangle; otherwise the checks
  // below would not show that the shield reaches past the canvas.
  ASSERT_LT(left.x, 0.0f);
  EXPECT_FALSE(screen.fingers.Down(screen.world, 1, left));
  EXPECT_EQ(engine::FrontWidgetAt(screen.world, left), &pause);
  EXPECT_EQ(engine::FrontWidgetAt(screen.world, {640, 360}), &box);
  // With the pause panel off, "Left" takes touches again, although the box with its still higher
  // order remains.
  pause.Owner().SetActive(false);
  EXPECT_EQ(engine::FrontWidgetAt(screen.world, {-100, 360}), nullptr);  // the box stays where it is
  EXPECT_TRUE(screen.fingers.Down(screen.world, 1, left));
}

TEST(TouchControls, FingersOnTheControlsDriveThePlayer) {
  testing_level::PlayedLevel level;
  level.Run(2.6);  // landed at the start, and the intro's curtain (which takes touches) gone
  engine::TouchFingers fingers;
  const engine::Vec3 start = level.PlayerAt();
  fingers.Down(*level.world, 7, On(*level.world, "Right"));
  fingers.Down(*level.world, 8, On(*level.world, "Jump"));
  level.Run(0.3);
  // Both fingers are still down here, and the distances are taken from where the player stood, not
  // from fixed places on the map.
  EXPECT_GT(level.PlayerAt().x, start.x + 1.0f);
  EXPECT_GT(level.PlayerAt().y, start.y + 1.0f);
}

}  // namespace
