/*
 * Builds a new world for each listed screen, loads the screen's scene, brings the screen up
 * through its show function and measures the buttons that are then active. One frame runs before
 * show and another after it, so the rects are read from a world that has run with the screen up.
 * Too-small buttons are collected by name and size rather than failing at once, so one run reports
 * them all for each screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/Ui.hpp"
#include "engine/World.hpp"
#include "game/ads/AdmobAdManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/menu/HomeManager.hpp"
#include "game/menu/OptionsPanel.hpp"
#include "game/scenes/GameSetup.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// 44 CSS pixels, a fingertip, on a 640 x 360 phone, whose screen the 1280 x 720 canvas fills.
constexpr float kFingertip = 88.0f;

UIManager& Hud(engine::World& world) { return *GameManager::Of(world)->_uiManager; }

// Every screen and panel a phone player can meet in the page, shown one at a time: each of
// their buttons is a fingertip big both ways.
TEST(TouchTargets, EveryButtonAPhonePlayerMeetsIsAFingertipBig) {
  using Show = std::function<void(engine::World&)>;
  const auto home = [](engine::World& world) -> HomeManager& {
    return *world.FindByName("HomeManager")->GetComponent<HomeManager>();
  };
  // Tries the panel the HomeManager refers to first and falls back to the UIManager's when that id
  // resolves to nothing.
  const auto options = [home](engine::World& world) -> OptionsPanel& {
    OptionsPanel* panel = world.Resolve(home(world).optionsPanel);
    if (!panel) panel = world.Resolve(Hud(world).optionsPanel);
    return *panel;
  };
  // Makes a show function for one UIManager panel, picked by member pointer. It switches on the
  // mask and the panel directly, so no level has to be lost or cleared first. The inner lambda
  // copies the pointer because it outlives this call.
  const auto panel = [](engine::ObjectId UIManager::*which) {
    return [which](engine::World& world) {
      UIManager& hud = Hud(world);
      world.Resolve(hud.maskPanel)->SetActive(true);
      world.Resolve(hud.*which)->SetActive(true);
    };
  };
  const struct {
    const char* screen;
    const char* scene;
    Show show;
  } screens[] = {
      {"home screen", "Home", [](engine::World&) {}},
      {"level select", "Home", [home](engine::World& w) { home(w).ShowLevelPanel(); }},
      {"options", "Home", [options](engine::World& w) { options(w).Open(); }},
      {"erase confirmation", "Home",
       [options](engine::World& w) {
         options(w).Open();
         options(w).AskErase();
       }},
      {"level", "Game", [](engine::World&) {}},
      {"pause panel", "Game", [](engine::World& w) { Hud(w).Pause(); }},
      {"options over the pause panel", "Game",
       [](engine::World& w) {
         Hud(w).Pause();
         Hud(w).ShowOptions();
       }},
      {"continue offer", "Game", panel(&UIManager::retrievePanel)},
      {"game over", "Game", panel(&UIManager::gameOverPanel)},
      {"level clear", "Game", panel(&UIManager::levelClearPanel)},
      {"rewarded video", "Game",
       [](engine::World& w) {
         for (int i = 0; i < 60; ++i) w.Frame(kFrame);  // the video loads
         Hud(w).Retrieve();
         // A failed ASSERT leaves only this lambda, so the loop below would still go on to measure
         // the buttons.
         ASSERT_TRUE(AdmobAdManager::Instance(w)->Owner().FindChild("AdVideoOverlay")->IsActiveSelf());
       }},
  };
  for (const auto& s : screens) {
    engine::Resources resources{GAME_TEST_DATA "/camera"};
    engine::MemorySettingsStore settings;
    settings.SetInt("CurrentLevel", 1);
    engine::World world{{&settings, &resources, 1, /*browserPage=*/true}};
    scenes::Install(world);
    world.LoadScene(s.scene);
    world.Frame(kFrame);
    s.show(world);
    world.Frame(kFrame);
    // Counted so that a screen which shows no button at all fails instead of passing with nothing
    // measured.
    int buttons = 0;
    std::string small;
    world.ForEachActive<engine::Button>([&](const engine::Button& b) {
      ++buttons;
      // One short side is enough to fail: a button of 300 x 80 is reported although it is wide.
      if (b.rect.width < kFingertip || b.rect.height < kFingertip) {
        small += " " + b.Owner().Name() + " " + std::to_string(b.rect.width) + " x " + std::to_string(b.rect.height);
      }
    });
    EXPECT_GT(buttons, 0) << s.screen;
    EXPECT_EQ(small, "") << s.screen << ": smaller than a fingertip:" << small;
  }
}

}  // namespace
