#include "platform/SdlInput.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/GameObject.hpp"
#include "engine/KeyCodes.hpp"
#include "engine/Resources.hpp"
#include "engine/TouchControl.hpp"
#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"
#include "game/scenes/PlayerTools.hpp"

// SDL events made up by hand: the input layer needs neither a display nor SDL_Init for them.

namespace platform {
namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::DeclareInput(world.GetInput());
    // A 1280 x 800 window of 1280 x 800 output pixels: 40-pixel bars above and below the view.
    space.box = Letterbox::Fit(1280, 800);
    space.outputSize = {1280, 800};
  }

  void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.common.timestamp = clock;
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    input.Handle(e, space, world);
  }
  // A finger at a canvas point (touch events carry fractions of the window).
  void Finger(Uint32 type, SDL_FingerID id, engine::Vec2 canvas) {
    const engine::Vec2 output = space.box.CanvasToOutput(canvas);
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = clock;
    e.tfinger.fingerId = id;
    e.tfinger.x = output.x / space.outputSize.x;
    e.tfinger.y = output.y / space.outputSize.y;
    input.Handle(e, space, world);
  }
  void Mouse(Uint32 type, engine::Vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = clock;
    if (type == SDL_MOUSEMOTION) {
      e.motion.state = SDL_BUTTON_LMASK;  // dragged with the left button held
      e.motion.x = static_cast<int>(window.x);
      e.motion.y = static_cast<int>(window.y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(window.x);
      e.button.y = static_cast<int>(window.y);
    }
    input.Handle(e, space, world);
  }
  // A controller's button pressed, or its left stick pushed sideways to `stick` (-1..1).
  void Pad(Uint32 type, float stick = 0.0f) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = clock;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    if (type == SDL_CONTROLLERAXISMOTION) {
      e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
      e.caxis.value = static_cast<Sint16>(stick * 32767.0f);
    }
    input.Handle(e, space, world);
  }
  engine::Input& In() { return world.GetInput(); }
  bool ControlsShown() const { return input.ShowsTouchControls(clock / 1000.0); }

  Uint32 clock = 0;  // milliseconds of SDL's clock, as events carry it
  engine::World world;
  engine::Resources resources{""};
  SdlInput input{resources, {}};
  PointerSpace space;
};

// The cases share one world, so each lifts its keys and ends the frame before the next begins. The
// held list of a case is complete: a button that is missing from it must read as not held.
TEST_F(SdlInputTest, KeysDriveTheVirtualInputNames) {
  struct Case {
    const char* name;
    std::vector<SDL_Scancode> keys;
    float horizontal, vertical;
    std::vector<const char*> held;
  };
  const Case cases[] = {
      {"right arrow", {SDL_SCANCODE_RIGHT}, 1, 0, {"MenuRight"}},
      {"A", {SDL_SCANCODE_A}, -1, 0, {"MenuLeft"}},
      {"left and right cancel the axis", {SDL_SCANCODE_LEFT, SDL_SCANCODE_D}, 0, 0, {"MenuLeft", "MenuRight"}},
      {"W", {SDL_SCANCODE_W}, 0, 1, {"MenuUp"}},
      {"S is down twice over", {SDL_SCANCODE_S}, 0, -1, {"Down", "MenuDown"}},
      {"down arrow", {SDL_SCANCODE_DOWN}, 0, -1, {"Down", "MenuDown"}},
      {"space", {SDL_SCANCODE_SPACE}, 0, 0, {"Jump"}},
      {"either shift", {SDL_SCANCODE_RSHIFT}, 0, 0, {"Run"}},
      {"either ctrl", {SDL_SCANCODE_LCTRL}, 0, 0, {"Fire"}},
      {"escape", {SDL_SCANCODE_ESCAPE}, 0, 0, {"Pause", "Cancel"}},
      {"enter", {SDL_SCANCODE_RETURN}, 0, 0, {"Submit"}},
      {"keypad enter", {SDL_SCANCODE_KP_ENTER}, 0, 0, {"Submit"}},
      {"run right and jump",
       {SDL_SCANCODE_D, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_SPACE},
       1,
       0,
       {"Run", "Jump", "MenuRight"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (SDL_Scancode k : c.keys) Key(k, true);
    EXPECT_EQ(In().GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(In().GetAxis("Vertical"), c.vertical);
    for (const char* button :
         {"Jump", "Run", "Down", "Fire", "Pause", "MenuUp", "MenuDown", "MenuLeft", "MenuRight", "Submit", "Cancel"}) {
      // Compares the text through string_view; comparing two const char* would compare addresses.
      const bool expected = std::find_if(c.held.begin(), c.held.end(),
                                         [&](const char* h) { return std::string_view(h) == button; }) != c.held.end();
      EXPECT_EQ(In().GetButton(button), expected) << button;
    }
    for (SDL_Scancode k : c.keys) Key(k, false);
    In().EndFrame();
  }
}

TEST_F(SdlInputTest, ANewBindingAppliesFromTheNextKeyAndEveryKeyGoesDownAsAPress) {
  In().Bindings().Bind("Jump", engine::InputBindings::Slot::Key1, SdlInput::KeyCode(SDL_SCANCODE_K));
  Key(SDL_SCANCODE_SPACE, true);
  EXPECT_FALSE(In().GetButton("Jump"));
  Key(SDL_SCANCODE_K, true);
  EXPECT_TRUE(In().GetButton("Jump"));
  ASSERT_EQ(In().Presses().size(), 2u);
  EXPECT_EQ(In().Presses()[1].code, engine::keys::kA + (SDL_SCANCODE_K - SDL_SCANCODE_A));
  Key(SDL_SCANCODE_K, true);  // held on: no second press
  EXPECT_EQ(In().Presses().size(), 2u);
}

// No frame ends between the two events, so both edges stay readable although the button is no
// longer held. Code that polled only the held state would miss such a tap.
TEST_F(SdlInputTest, ATapBetweenTwoFramesStillCountsAsAPress) {
  Key(SDL_SCANCODE_SPACE, true);
  Key(SDL_SCANCODE_SPACE, false);
  EXPECT_TRUE(In().GetButtonDown("Jump"));
  EXPECT_TRUE(In().GetButtonUp("Jump"));
  EXPECT_FALSE(In().GetButton("Jump"));
}

// Follows one button through a full click, a release elsewhere, a press on the bar, a covering
// panel and a scripted run. The count stays at 1 after the first click, so each later step proves
// that nothing was added.
TEST_F(SdlInputTest, AClickOnAButtonClicksItOnceAndAPanelInFrontShieldsIt) {
  int clicks = 0;
  auto& button = world.CreateObject("button").AddComponent<engine::Button>();
  button.rect = {100, 100, 200, 80};
  button.AddClickHandler([&] { ++clicks; });
  world.Frame(0.0f);
  const engine::Vec2 on = space.box.CanvasToOutput({150, 140});  // window point y 180

  Mouse(SDL_MOUSEBUTTONDOWN, on);
  world.Frame(0.0f);
  EXPECT_EQ(clicks, 0);  // a click is a press and a release over the button
  Mouse(SDL_MOUSEBUTTONUP, on);
  EXPECT_EQ(clicks, 0);  // and runs inside the next frame
  world.Frame(0.0f);
  EXPECT_EQ(clicks, 1);
  Mouse(SDL_MOUSEBUTTONDOWN, on);
  // Canvas (600, 400) is outside the button, which spans x 100 to 300 and y 100 to 180, so the
  // press that began on it comes to nothing.
  Mouse(SDL_MOUSEBUTTONUP, space.box.CanvasToOutput({600, 400}));  // released elsewhere
  Mouse(SDL_MOUSEBUTTONDOWN, {150, 20});                           // on the bar above the view
  Mouse(SDL_MOUSEBUTTONUP, {150, 20});
  world.Frame(0.0f);
  EXPECT_EQ(clicks, 1);

  // The panel covers the whole view and its order of 10 puts it in front, so it takes the press
  // meant for the button.
  auto& mask = world.CreateObject("mask").AddComponent<engine::Panel>();
  mask.rect = {0, 0, 1280, 720};
  mask.order = 10;
  world.Frame(0.0f);
  Mouse(SDL_MOUSEBUTTONDOWN, on);
  Mouse(SDL_MOUSEBUTTONUP, on);
  world.Frame(0.0f);
  EXPECT_EQ(clicks, 1);
  // With the panel out of the way, only SetDrivesGame(false) can explain why the next click does
  // not count.
  mask.Owner().SetActive(false);

  input.SetDrivesGame(false);  // a script drives the game: the devices do not
  Mouse(SDL_MOUSEBUTTONDOWN, on);
  Mouse(SDL_MOUSEBUTTONUP, on);
  Key(SDL_SCANCODE_SPACE, true);
  world.Frame(0.0f);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(In().GetButton("Jump"));
}

// The press is remembered across frames, but its button is gone by the time of the release. The
// handler must not run then, and the release must not reach for the destroyed component.
TEST_F(SdlInputTest, ButtonsDestroyedBetweenPressAndReleaseAreNotClicked) {
  int clicks = 0;
  auto& button = world.CreateObject("button").AddComponent<engine::Button>();
  button.rect = {0, 0, 1280, 720};
  button.AddClickHandler([&] { ++clicks; });
  world.Frame(0.0f);
  Mouse(SDL_MOUSEBUTTONDOWN, {640, 400});
  world.Destroy(button.Owner());
  world.Frame(0.0f);
  Mouse(SDL_MOUSEBUTTONUP, {640, 400});
  world.Frame(0.0f);
  EXPECT_EQ(clicks, 0);
}

// The base fixture never calls AddPlayerInput, so these points have no control under them and must
// not stand for a name by position alone.
TEST_F(SdlInputTest, WithoutControlsInTheSceneTouchesHoldNothing) {
  Finger(SDL_FINGERDOWN, 1, {340, 630});  // where the game's pad has "Right"
  Mouse(SDL_MOUSEBUTTONDOWN, space.box.CanvasToOutput({1180, 630}));
  EXPECT_EQ(In().GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(In().GetButton("Jump"));
}

// The game's own on-screen controls, as its level scene builds them.
class SdlTouchTest : public SdlInputTest {
 protected:
  // The base SetUp comes first because it declares the input names and sets the letterbox. The
  // zero-length frame then runs over the new controls before the first event arrives.
  void SetUp() override {
    SdlInputTest::SetUp();
    scenes::AddPlayerInput(world);
    world.Frame(0.0f);
  }
  // Returns the centre of the control's rectangle in canvas units, read at the time of the call,
  // so call it again after the layout changes.
  engine::Vec2 On(std::string_view name) const {
    const engine::GameObject* object = world.FindByName(std::string(name));
    if (!object) throw std::invalid_argument("no control " + std::string(name));
    const engine::UiRect& r = object->GetComponent<engine::TouchControl>()->rect;
    return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
  }
  // Asks the control itself and not the virtual input; in a scripted run the two differ.
  bool Shown(std::string_view name) {
    return world.FindByName(std::string(name))->GetComponent<engine::TouchControl>()->IsHeld();
  }
};

// Each finger id holds its own control, so lifting one leaves the others held.
TEST_F(SdlTouchTest, TwoFingersRunRightAndJumpAtOnceUntilLifted) {
  Finger(SDL_FINGERDOWN, 1, On("Right"));
  Finger(SDL_FINGERDOWN, 2, On("Jump"));
  EXPECT_EQ(In().GetAxis("Horizontal"), 1.0f);
  EXPECT_TRUE(In().GetButtonDown("Jump"));
  EXPECT_TRUE(Shown("Right") && Shown("Jump"));
  Finger(SDL_FINGERDOWN, 3, On("Down"));
  EXPECT_TRUE(In().GetButton("Down"));
  EXPECT_EQ(In().GetAxis("Vertical"), -1.0f);
  EXPECT_EQ(In().GetAxis("Horizontal"), 1.0f);  // "Down" pushes no side

  Finger(SDL_FINGERUP, 2, On("Jump"));
  EXPECT_FALSE(In().GetButton("Jump"));
  EXPECT_FALSE(Shown("Jump"));
  EXPECT_EQ(In().GetAxis("Horizontal"), 1.0f);
  Finger(SDL_FINGERUP, 1, On("Right"));
  EXPECT_EQ(In().GetAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(In().GetButton("Down"));

  // Finger 3 is still down here and sends no up event. ReleaseAll must let go of its control
  // itself and still report the release edge.
  input.ReleaseAll(world);  // focus lost
  EXPECT_FALSE(In().GetButton("Down"));
  EXPECT_TRUE(In().GetButtonUp("Down"));
  EXPECT_EQ(In().GetAxis("Vertical"), 0.0f);
  EXPECT_FALSE(Shown("Down"));
}

// A finger that starts on the pad belongs to the pad until it is lifted: it may slide from one
// direction to another, but not onto "Jump".
TEST_F(SdlTouchTest, AFingerOrTheMouseSlidingAlongThePadSwitchesTheAxis) {
  Finger(SDL_FINGERDOWN, 1, On("Left"));
  EXPECT_EQ(In().GetAxis("Horizontal"), -1.0f);
  Finger(SDL_FINGERMOTION, 1, On("Down"));
  EXPECT_EQ(In().GetAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(In().GetButton("Down"));
  Finger(SDL_FINGERMOTION, 1, On("Right"));
  EXPECT_EQ(In().GetAxis("Horizontal"), 1.0f);
  EXPECT_FALSE(In().GetButton("Down"));
  EXPECT_FALSE(Shown("Left"));
  Finger(SDL_FINGERMOTION, 1, {640, 360});  // off the pad: keeps the last
  Finger(SDL_FINGERMOTION, 1, On("Jump"));  // and never hands the finger to a button
  EXPECT_EQ(In().GetAxis("Horizontal"), 1.0f);
  EXPECT_FALSE(In().GetButton("Jump"));
  // Lifted over "Jump", yet it is "Right" that ends: the finger's id decides what is released, not
  // the place.
  Finger(SDL_FINGERUP, 1, On("Jump"));
  EXPECT_EQ(In().GetAxis("Horizontal"), 0.0f);

  // The mouse is one more finger, in window coordinates.
  Mouse(SDL_MOUSEBUTTONDOWN, space.box.CanvasToOutput(On("Left")));
  Mouse(SDL_MOUSEMOTION, space.box.CanvasToOutput(On("Right")));
  EXPECT_EQ(In().GetAxis("Horizontal"), 1.0f);
  Mouse(SDL_MOUSEBUTTONUP, space.box.CanvasToOutput(On("Right")));
  EXPECT_EQ(In().GetAxis("Horizontal"), 0.0f);
}

// A button stays held while either source holds it, so lifting the finger must not undo the key.
TEST_F(SdlTouchTest, TouchMergesWithTheKeyboard) {
  Key(SDL_SCANCODE_SPACE, true);
  Finger(SDL_FINGERDOWN, 1, On("Jump"));
  Finger(SDL_FINGERUP, 1, On("Jump"));
  EXPECT_TRUE(In().GetButton("Jump"));  // the key still holds it
  Key(SDL_SCANCODE_SPACE, false);
  EXPECT_FALSE(In().GetButton("Jump"));

  Key(SDL_SCANCODE_W, true);              // Vertical 1 from the keyboard...
  Finger(SDL_FINGERDOWN, 1, On("Left"));  // ...Horizontal -1 from the pad
  // The pad's "Left" says nothing about Vertical, and that must not reset the keyboard's 1 to 0.
  EXPECT_EQ(In().GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(In().GetAxis("Horizontal"), -1.0f);
}

// The button's order of 5 puts it before the control, so the finger goes to the button alone:
// "Jump" is never held, and the click runs in the next frame.
TEST_F(SdlTouchTest, AButtonInFrontOfAControlTakesThePointerFirst) {
  int clicks = 0;
  auto& button = world.CreateObject("pause").AddComponent<engine::Button>();
  button.rect = {1100, 550, 160, 160};  // over "Jump"
  button.order = 5;
  button.AddClickHandler([&] { ++clicks; });
  world.Frame(0.0f);
  Finger(SDL_FINGERDOWN, 1, On("Jump"));
  EXPECT_FALSE(In().GetButton("Jump"));
  Finger(SDL_FINGERUP, 1, On("Jump"));
  world.Frame(0.0f);
  EXPECT_EQ(clicks, 1);
}

// A 2400 x 1080 output holds a 1920 x 1080 view, which leaves bars of (2400 - 1920) / 2 = 240
// pixels at the sides. A control out there has a canvas x below 0 and must still be hit.
TEST_F(SdlTouchTest, OnAWidePhoneAFingerOnTheBarBesideTheViewHoldsTheControlThere) {
  space.box = Letterbox::Fit(2400, 1080);
  space.outputSize = {2400, 1080};
  // The screen must be set and a frame run before On() is asked, or it would give the place from
  // the earlier layout.
  world.SetScreen(space.Screen());
  world.Frame(0.0f);
  const engine::Vec2 left = On("Left");
  // Guards the premise: if the control were inside the view, the checks below would pass without
  // testing the bar.
  ASSERT_LT(space.box.CanvasToOutput(left).x, static_cast<float>(space.box.x)) << "not on the bar";
  Finger(SDL_FINGERDOWN, 1, left);
  EXPECT_EQ(In().GetAxis("Horizontal"), -1.0f);
  Mouse(SDL_MOUSEBUTTONDOWN, space.box.CanvasToOutput(On("Jump")));
  EXPECT_TRUE(In().GetButton("Jump"));
}

// The finger still marks the control as held, so it can be seen, but the axis stays at 0 because
// the devices do not drive the game.
TEST_F(SdlTouchTest, InAScriptedRunTheControlsShowTouchesButDoNotFeedThem) {
  input.SetDrivesGame(false);
  Finger(SDL_FINGERDOWN, 1, On("Right"));
  EXPECT_TRUE(Shown("Right"));
  EXPECT_EQ(In().GetAxis("Horizontal"), 0.0f);
}

TEST_F(SdlTouchTest, TheControlsShowFromTheFirstTouchUntilKeysOrAControllerAloneHaveBeenInUseTenSeconds) {
  // A player on the keyboard, clicking through menus and the picture with the mouse, never sees them.
  Key(SDL_SCANCODE_RIGHT, true);
  Mouse(SDL_MOUSEBUTTONDOWN, space.box.CanvasToOutput({640, 360}));
  Mouse(SDL_MOUSEBUTTONUP, space.box.CanvasToOutput({640, 360}));
  clock = 60'000;
  Key(SDL_SCANCODE_RIGHT, false);
  EXPECT_FALSE(ControlsShown());

  // The mouse pressed on a control stands in for a finger: they show, and it holds the control.
  Mouse(SDL_MOUSEBUTTONDOWN, space.box.CanvasToOutput(On("Jump")));
  EXPECT_TRUE(ControlsShown());
  EXPECT_TRUE(In().GetButton("Jump"));
  Mouse(SDL_MOUSEBUTTONUP, space.box.CanvasToOutput(On("Jump")));

  // Keys alone: the first key starts the ten seconds; more keys do not restart them.
  clock = 70'000;
  Key(SDL_SCANCODE_SPACE, true);
  clock = 79'999;
  Key(SDL_SCANCODE_SPACE, false);
  Key(SDL_SCANCODE_SPACE, true);
  EXPECT_TRUE(ControlsShown());
  clock = 80'000;
  EXPECT_FALSE(ControlsShown());

  // Any finger brings them back, anywhere on the screen; a moving finger counts as a touch too.
  clock = 90'000;
  Finger(SDL_FINGERDOWN, 1, {640, 360});
  EXPECT_TRUE(ControlsShown());
  Pad(SDL_CONTROLLERBUTTONDOWN);
  clock = 95'000;
  Finger(SDL_FINGERMOTION, 1, {600, 360});
  Pad(SDL_CONTROLLERAXISMOTION, 0.1f);  // a stick at rest is no use of the controller
  clock = 120'000;
  EXPECT_TRUE(ControlsShown());
  Pad(SDL_CONTROLLERAXISMOTION, -0.8f);
  clock = 129'999;
  EXPECT_TRUE(ControlsShown());
  clock = 130'000;
  EXPECT_FALSE(ControlsShown());

  // A touch that came another way (a script's tap).
  input.NoteTouch();
  EXPECT_TRUE(ControlsShown());
}

}  // namespace
}  // namespace platform
