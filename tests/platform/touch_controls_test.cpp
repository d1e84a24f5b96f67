/*
 * Checks that touches on the screen turn into held controls, and that several input devices merge
 * into one engine::Input. The touch tests take most of their points from TouchControls::Area by
 * way of CenterOf, so they follow the layout when it moves. A finger is known by the id given to
 * PointerDown, and later moves and lifts under that id act on what it holds. The feed test fills
 * one slot per device and calls Apply once per simulated frame, so that changes between two frames
 * can be seen.
 */
#include "platform/TouchControls.hpp"

#include <gtest/gtest.h>

#include "engine/Input.hpp"
#include "platform/DrawList.hpp"
#include "platform/InputFeed.hpp"

namespace platform {
namespace {

using Control = TouchControls::Control;

engine::Vec2 CenterOf(Control c) {
  const engine::UiRect r = TouchControls::Area(c);
  return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
}

// The drawing test takes its expected quad count from this list, so a control added to
// TouchControls has to be added here too.
constexpr Control kAll[] = {Control::Left, Control::Right, Control::Down, Control::Jump, Control::Run, Control::Fire};

TEST(TouchControls, EachControlIsHitAtItsCentreAndTheyDoNotOverlap) {
  for (Control c : kAll) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(TouchControls::HitTest(CenterOf(c)), c);
    const engine::UiRect r = TouchControls::Area(c);
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.y + r.height, 720.0f);
    EXPECT_GE(r.width, 96.0f);  // big enough for a thumb
    for (Control other : kAll) {
      if (other == c) continue;
      const engine::UiRect o = TouchControls::Area(other);
      // Apart means that on one axis one rectangle ends at or before the other's start, so
      // touching edges pass.
      const bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y || o.y + o.height <= r.y;
      EXPECT_TRUE(apart) << "overlaps control " << static_cast<int>(other);
    }
  }
  EXPECT_EQ(TouchControls::HitTest({640, 360}), std::nullopt);  // the middle of the screen is the game's
}

TEST(TouchControls, TwoFingersHoldTwoControlsAtOnce) {
  TouchControls touch;
  EXPECT_TRUE(touch.PointerDown(1, CenterOf(Control::Right)));
  EXPECT_TRUE(touch.PointerDown(2, CenterOf(Control::Jump)));
  EXPECT_FALSE(touch.PointerDown(3, {640, 100}));
  EXPECT_EQ(touch.Horizontal(), 1.0f);
  EXPECT_TRUE(touch.Held(Control::Jump));
  EXPECT_FALSE(touch.Held(Control::Run));
  touch.PointerUp(2);
  EXPECT_FALSE(touch.Held(Control::Jump));
  EXPECT_EQ(touch.Horizontal(), 1.0f);
  touch.PointerDown(4, CenterOf(Control::Left));
  EXPECT_EQ(touch.Horizontal(), 0.0f);  // both sides cancel out
  touch.ReleaseAll();
  EXPECT_FALSE(touch.Held(Control::Right));
}

TEST(TouchControls, AFingerSlidesAlongThePadButKeepsAButtonUntilLifted) {
  TouchControls touch;
  touch.PointerDown(1, CenterOf(Control::Left));
  touch.PointerMove(1, CenterOf(Control::Down));
  EXPECT_TRUE(touch.Held(Control::Down));
  touch.PointerMove(1, CenterOf(Control::Right));
  EXPECT_EQ(touch.Horizontal(), 1.0f);
  touch.PointerMove(1, {640, 360});  // off the pad: keeps the last
  EXPECT_EQ(touch.Horizontal(), 1.0f);
  touch.PointerMove(1, CenterOf(Control::Jump));  // the pad never hands a finger to a button
  EXPECT_FALSE(touch.Held(Control::Jump));

  touch.PointerDown(2, CenterOf(Control::Run));
  touch.PointerMove(2, CenterOf(Control::Fire));
  touch.PointerMove(2, {640, 360});
  EXPECT_TRUE(touch.Held(Control::Run));
  EXPECT_FALSE(touch.Held(Control::Fire));
}

TEST(TouchControls, DrawsEveryControlWithItsIconHeldOnesBrighter) {
  TouchControls touch;
  touch.PointerDown(7, CenterOf(Control::Jump));
  DrawList list;
  list.Clear(Letterbox::Fit(1280, 720));
  touch.Draw(list);
  ASSERT_EQ(list.overlay.size(), 2 * std::size(kAll));  // a backing and an icon each
  // With these start values the last comparison fails unless the loop really finds both Jump and
  // an idle control.
  float jumpAlpha = 0.0f, idleAlpha = 1.0f;
  for (std::size_t i = 0; i < list.overlay.size(); i += 2) {
    const DrawQuad& backing = list.overlay[i];
    const DrawQuad& icon = list.overlay[i + 1];
    EXPECT_TRUE(backing.sheet.empty());
    EXPECT_EQ(icon.sheet.substr(0, 9), "UI/touch_");
    const auto control = TouchControls::HitTest(icon.Center());
    ASSERT_TRUE(control.has_value());
    EXPECT_EQ(TouchControls::HitTest(backing.Center()), control);
    (control == Control::Jump ? jumpAlpha : idleAlpha) = backing.color.a;
  }
  // Jump is the sixth control drawn, whatever its place in kAll: its icon sits at 2 * 5 + 1 = 11.
  EXPECT_EQ(list.overlay[11].sheet, "UI/touch_jump.png");
  EXPECT_GT(jumpAlpha, idleAlpha);
}

TEST(InputFeed, MergesDevicesByTheFurthestAxisAndAnyHeldButton) {
  engine::Input input;
  for (const char* axis : {"Horizontal", "Vertical"}) input.DeclareAxis(axis);
  for (const char* button : {"Jump", "Run", "Down", "Fire"}) input.DeclareButton(button);  // no "Pause"
  InputFeed feed;
  DeviceState keyboard;
  keyboard.horizontal = -1.0f;
  keyboard.jump = true;
  keyboard.pause = true;
  DeviceState stick;
  stick.horizontal = 0.4f;
  stick.vertical = -0.7f;
  stick.run = true;
  feed.Set(InputFeed::kKeyboard, keyboard);
  feed.Set(InputFeed::kFirstController + 3, stick);
  // The keyboard holds pause, which this Input has not declared, so Apply has to cope with a
  // button the game lacks.
  feed.Apply(input);
  // -1 beats 0.4 by magnitude and keeps its sign; adding the two would give -0.6.
  EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(input.GetAxis("Vertical"), -0.7f);
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButton("Run"));
  EXPECT_FALSE(input.GetButton("Fire"));
  feed.Remove(InputFeed::kFirstController + 3);  // unplugged
  // The release shows only after this second Apply, because GetButtonUp is about the change since
  // the one before.
  feed.Apply(input);
  EXPECT_FALSE(input.GetButton("Run"));
  EXPECT_TRUE(input.GetButtonUp("Run"));
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace platform
