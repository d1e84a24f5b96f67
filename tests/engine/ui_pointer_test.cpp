#include "engine/UiPointer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InputScript.hpp"
#include "engine/TouchControl.hpp"
#include "engine/World.hpp"

namespace {

using engine::Button;
using engine::GameObject;
using engine::World;

constexpr float kFrame = 1.0f / 60.0f;

// Two scenes whose full-screen buttons load each other, the way menu buttons do: the handler
// loads the next scene and then still touches its own button (so that a second click cannot
// start the load twice). Run under the address sanitizer, this catches a button freed while
// its handler runs.
class SceneButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [scene, next] : {std::pair{"Home", "Game"}, std::pair{"Game", "Home"}}) {
      world.RegisterScene(scene, [this, next = std::string(next)](World& w) {
        Button& button = w.CreateObject("button").AddComponent<Button>();
        button.rect = {0, 0, 1280, 720};
        button.AddClickHandler([&w, &button, next, this] {
          log.push_back("load " + next);
          w.LoadScene(next);
          button.interactable = false;
        });
        button.AddClickHandler([this] { log.push_back("second handler"); });
      });
    }
    world.LoadScene("Home");
    world.Frame(kFrame);
  }
  void Tap(engine::Vec2 at) {
    pointer.Down(world, 1, at);
    pointer.Up(world, 1, at);
  }

  World world;
  engine::UiPointer pointer;
  std::vector<std::string> log;
};

TEST_F(SceneButtons, AClickThatLoadsASceneRunsInsideTheFrameAndTheLoadWaitsForItsEnd) {
  Tap({640, 360});
  EXPECT_TRUE(log.empty());  // nothing runs between frames
  EXPECT_EQ(world.ActiveScene(), "Home");
  world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"load Game", "second handler"}));
  EXPECT_EQ(world.ActiveScene(), "Game");

  Tap({640, 360});
  world.Frame(kFrame);
  EXPECT_EQ(world.ActiveScene(), "Home");
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(SceneButtons, AClickWhoseButtonIsGoneBeforeTheFrameDoesNothing) {
  Tap({640, 360});
  world.LoadScene("Game");  // between frames, as a run starts: at once
  world.Frame(kFrame);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.ActiveScene(), "Game");
}

TEST_F(SceneButtons, PressedOnAButtonAndReleasedElsewhereOrOnAnotherIsNoClick) {
  Button& small = world.CreateObject("small").AddComponent<Button>();
  small.rect = {100, 100, 100, 100};
  small.order = 1;
  small.AddClickHandler([this] { log.push_back("small"); });
  world.Frame(kFrame);

  pointer.Down(world, 1, {150, 150});
  pointer.Up(world, 1, {640, 360});  // onto the big button behind
  pointer.Down(world, 2, {640, 360});
  pointer.Up(world, 2, {150, 150});  // onto the small one
  Tap({150, 150});
  small.interactable = false;  // before its click comes: a button that no longer takes clicks
  world.Frame(kFrame);
  EXPECT_TRUE(log.empty());
}

// What a menu sees of a frame: its button's click and the menu keys pressed.
class MenuSpy final : public engine::Component {
 public:
  explicit MenuSpy(std::vector<std::string>& log) : _log(log) {}
  void OnFrame() override {
    const engine::Input& input = GetWorld().GetInput();
    for (std::string_view key : engine::MenuKeys::kAll) {
      if (input.GetButtonDown(key))
        _log.push_back(std::to_string(GetWorld().GetTime().FrameCount()) + " " + std::string(key));
    }
    if (input.GetButtonDown("Jump")) _log.push_back(std::to_string(GetWorld().GetTime().FrameCount()) + " Jump");
  }

 private:
  std::vector<std::string>& _log;
};

TEST_F(SceneButtons, AScriptTapsButtonsAndControlsAndPressesMenuKeysAsAFingerWould) {
  engine::Input& input = world.GetInput();
  for (std::string_view key : engine::MenuKeys::kAll) input.DeclareButton(std::string(key));
  input.DeclareButton("Jump");
  GameObject& menu = world.CreateObject("menu");
  world.KeepAcrossScenes(menu);
  menu.AddComponent<MenuSpy>(log);
  auto& jump = menu.AddComponent<engine::TouchControl>();
  jump.rect = {1100, 560, 160, 160};
  jump.order = 1;  // in front of the scene's full-screen button
  jump.feeds = {{"Jump", 1.0f}};

  auto parsed = engine::InputScript::Parse(R"(# frame numbers of the run, from 0
2 Submit 1
3 Submit 0
3 Tap 1180 640   # the touch control
5 Tap 640 360    # the scene's button
8 MenuDown 1
)",
                                           "menu.txt", input);
  ASSERT_TRUE(parsed.Ok()) << parsed.Error().ToString();
  auto& script = *parsed;
  const std::uint64_t first = world.GetTime().FrameCount();
  for (std::uint64_t frame = 0; frame < 10; ++frame) {
    script.Apply(frame, world);
    world.Frame(kFrame);
  }
  // The run's frame n is the world's frame first + n + 1 (the fixture already ran some).
  const auto at = [first](std::uint64_t n, const char* what) { return std::to_string(first + n + 1) + " " + what; };
  EXPECT_EQ(log, (std::vector<std::string>{at(2, "Submit"), at(3, "Jump"), "load Game", "second handler",
                                           at(8, "MenuDown")}));
  EXPECT_EQ(world.ActiveScene(), "Game");
  EXPECT_FALSE(input.GetButton("Jump"));  // a tap lifts the finger at once
}

}  // namespace
