#include "engine/UiFocus.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/World.hpp"

namespace {

using engine::Button;
using engine::GameObject;
using engine::MenuKeys;
using engine::UiFocus;

constexpr float kFrame = 1.0f / 60.0f;

// A menu of buttons under one object, driven by the virtual input as the devices drive it.
class UiFocusTest : public ::testing::Test {
 protected:
  UiFocusTest() {
    for (std::string_view key : MenuKeys::kAll) world.GetInput().DeclareButton(std::string(key));
  }

  Button& AddButton(GameObject& parent, const std::string& name, engine::UiRect rect) {
    auto& button = world.CreateObject(name, &parent).AddComponent<Button>();
    button.rect = rect;
    button.AddClickHandler([this, name] { clicks.push_back(name); });
    return button;
  }
  std::string FocusedName(const UiFocus& focus) const {
    const Button* b = focus.Focused();
    return b ? b->Owner().Name() : "";
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void Push(const char* key) {
    world.GetInput().SetButton(key, true);
    Frames(1);
    world.GetInput().SetButton(key, false);
    Frames(1);
  }
  void Submit() {
    world.GetInput().SetButton("Submit", true);
    Frames(1);
    world.GetInput().SetButton("Submit", false);
    Frames(1);
  }

  engine::World world;
  std::vector<std::string> clicks;
};

TEST_F(UiFocusTest, ArrowsWalkAGridToTheNeighbourStraightAheadAndSubmitClicksIt) {
  //  a b c
  //  d e f
  //    g      (wide, under the middle)
  GameObject& menu = world.CreateObject("Menu");
  auto& focus = menu.AddComponent<UiFocus>();
  const char* names[] = {"a", "b", "c", "d", "e", "f"};
  for (int i = 0; i < 6; ++i) {
    AddButton(menu, names[i],
              {100.0f + 150.0f * static_cast<float>(i % 3), 100.0f + 150.0f * static_cast<float>(i / 3), 100, 100});
  }
  AddButton(menu, "g", {100, 400, 400, 80});
  Frames(1);
  EXPECT_EQ(FocusedName(focus), "a");  // the first button when no start is set

  struct Step {
    const char* key;
    const char* expected;
  };
  const Step steps[] = {
      {"MenuRight", "b"}, {"MenuRight", "c"}, {"MenuRight", "c"},  // no button further right
      {"MenuDown", "f"},  {"MenuDown", "g"},  {"MenuUp", "e"},     // up from g: the one above its centre
      {"MenuLeft", "d"},  {"MenuUp", "a"},    {"MenuUp", "a"},
  };
  for (const Step& s : steps) {
    Push(s.key);
    EXPECT_EQ(FocusedName(focus), s.expected) << s.key;
  }
  EXPECT_TRUE(clicks.empty());
  Push("MenuRight");
  Submit();
  EXPECT_EQ(clicks, std::vector<std::string>{"b"});
}

TEST_F(UiFocusTest, AHeldDirectionMovesOnceThenRepeatsAfterADelayEvenWhileTimeIsFrozen) {
  GameObject& menu = world.CreateObject("Menu");
  auto& focus = menu.AddComponent<UiFocus>();
  for (int i = 0; i < 10; ++i) AddButton(menu, std::to_string(i), {100.0f * static_cast<float>(i), 0, 90, 90});
  Frames(1);
  world.GetTime().SetTimeScale(0.0f);  // a menu over a paused game
  world.GetInput().SetButton("MenuRight", true);
  Frames(1);
  EXPECT_EQ(FocusedName(focus), "1");
  Frames(20);  // a third of a second: still within the delay
  EXPECT_EQ(FocusedName(focus), "1");
  Frames(10);  // past 0.4 s
  EXPECT_EQ(FocusedName(focus), "2");
  Frames(9);  // and every 0.15 s after
  EXPECT_EQ(FocusedName(focus), "3");
}

TEST_F(UiFocusTest, ThePanelInFrontTakesTheKeysWithoutThePressThatOpenedItAndGivesThemBack) {
  GameObject& screen = world.CreateObject("Screen");
  auto& screenFocus = screen.AddComponent<UiFocus>();
  GameObject& panel = world.CreateObject("Panel");
  auto& panelFocus = panel.AddComponent<UiFocus>();
  panelFocus.order = 10;
  Button& open = AddButton(screen, "open", {0, 0, 100, 100});
  AddButton(screen, "quit", {200, 0, 100, 100});
  AddButton(panel, "first", {0, 300, 100, 100});
  Button& second = AddButton(panel, "second", {200, 300, 100, 100});
  panelFocus.firstSelected = &second;
  open.AddClickHandler([&panel] { panel.SetActive(true); });
  Button& close = AddButton(panel, "close", {400, 300, 100, 100});
  close.AddClickHandler([&panel] { panel.SetActive(false); });
  panel.SetActive(false);
  Frames(2);
  EXPECT_EQ(UiFocus::Current(world), &screenFocus);

  // The same press of Submit is seen by the panel in the frame it opens: it must not click.
  world.GetInput().SetButton("Submit", true);
  Frames(1);
  EXPECT_EQ(UiFocus::Current(world), &panelFocus);
  Frames(1);
  world.GetInput().SetButton("Submit", false);
  Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"open"});
  EXPECT_EQ(FocusedName(panelFocus), "second");

  Push("MenuRight");  // the panel's highlight moves, the screen's stays
  EXPECT_EQ(FocusedName(panelFocus), "close");
  EXPECT_EQ(FocusedName(screenFocus), "open");
  Submit();
  EXPECT_EQ(UiFocus::Current(world), &screenFocus);
  Push("MenuRight");
  Submit();
  EXPECT_EQ(clicks, (std::vector<std::string>{"open", "close", "quit"}));

  // Shown again (started already, so it runs in the very frame it opens): still no click.
  Push("MenuLeft");
  Submit();
  EXPECT_EQ(UiFocus::Current(world), &panelFocus);
  EXPECT_EQ(clicks, (std::vector<std::string>{"open", "close", "quit", "open"}));
}

TEST_F(UiFocusTest, AHiddenOrDisabledButtonIsSkippedAndTheHighlightFallsBackToTheStart) {
  GameObject& menu = world.CreateObject("Menu");
  auto& focus = menu.AddComponent<UiFocus>();
  Button& a = AddButton(menu, "a", {0, 0, 100, 100});
  Button& b = AddButton(menu, "b", {200, 0, 100, 100});
  AddButton(menu, "c", {400, 0, 100, 100});
  focus.firstSelected = &b;
  Frames(1);
  EXPECT_EQ(FocusedName(focus), "b");
  b.interactable = false;
  EXPECT_EQ(FocusedName(focus), "a");  // the start is unusable: the first button
  Push("MenuRight");
  EXPECT_EQ(FocusedName(focus), "c");  // over the disabled one
  b.interactable = true;
  Push("MenuLeft");
  EXPECT_EQ(FocusedName(focus), "b");
  b.Owner().SetActive(false);
  EXPECT_EQ(FocusedName(focus), "a");
  a.Owner().SetActive(false);
  world.Destroy(menu.GetTransform().Children().back()->Owner());
  Frames(1);
  EXPECT_EQ(focus.Focused(), nullptr);
  Submit();  // nothing to press
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
