/*
 * Drives the options panel as a player would, from the home screen and from a running level, and
 * checks what it changes in settings, sound, key bindings, touch controls and pausing. Each test
 * builds a Game, a world over an in-memory settings store, then calls the panel's methods directly
 * or feeds presses to the input. Input is read when a frame runs, so a press has to be noted first
 * and a frame run after it. Results are read from the stored settings and from the live objects,
 * which shows that a choice is both kept and applied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Audio.hpp"
#include "engine/KeyCodes.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/TouchControl.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/menu/HomeManager.hpp"
#include "game/menu/OptionsPanel.hpp"
#include "game/scenes/GameSetup.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Slot = engine::InputBindings::Slot;

// A world of the game's scenes over a settings store of its own; the maps of a small level.
struct Game {
  engine::Resources resources{GAME_TEST_DATA "/camera"};
  engine::MemorySettingsStore settings;
  // Declared last so that it is destroyed first: the world is given pointers to the settings and
  // resources above, which must outlive it.
  std::unique_ptr<engine::World> world;

  explicit Game(const char* scene, bool browserPage = false) {
    // Stored before the world exists, so the first scene already finds a level chosen.
    settings.SetInt("CurrentLevel", 1);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1, browserPage});
    scenes::Install(*world);
    world->LoadScene(scene);
    Frames(2);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }
  // Takes two frames, one with the button down and one with it up, so that a second Push of the
  // same button is a new press and not a longer hold.
  void Push(const char* button) {
    world->GetInput().SetButton(button, true);
    Frames(1);
    world->GetInput().SetButton(button, false);
    Frames(1);
  }
  // Notes a single key press (false marks a key, true a controller button) and runs the frame in
  // which a waiting cell can take it.
  void PressKey(int code) {
    world->GetInput().NotePress({false, code});
    Frames(1);
  }
  // Looks for the home screen's panel first and for the level's HUD only if there is none. One of
  // the two must exist in the active scene, as the result is dereferenced unchecked.
  OptionsPanel& Options() {
    OptionsPanel* found = nullptr;
    world->ForEachActive<HomeManager>([&](HomeManager& home) { found = world->Resolve(home.optionsPanel); });
    const UIManager* hud = GameManager::Entry(*world, &GameManager::_uiManager);
    if (!found && hud) found = world->Resolve(hud->optionsPanel);
    return *found;
  }
};

TEST(Options, VolumesStepWithinTheirRangeAndReachTheSourcesAtOnce) {
  Game game("Home");
  OptionsPanel& options = game.Options();
  options.Open();
  AudioManager& audio = *AudioManager::Instance(*game.world);
  ASSERT_EQ(audio.mainMusic->volume, AudioManager::kMusicVolume) << "full at first";
  // Volumes go from 0 to 10 in steps of one: three steps down from 10 store 7, which plays at 0.7
  // of the music's full volume. No frame runs before the check, so the source must change within
  // the call itself.
  for (int i = 0; i < 3; ++i) options.MusicDown();
  EXPECT_EQ(game.settings.GetInt("MusicVolume"), 7);
  EXPECT_FLOAT_EQ(audio.mainMusic->volume, 0.7f * AudioManager::kMusicVolume);
  EXPECT_EQ(audio.characterSound->volume, 1.0f);
  // Twelve steps down from 10 would reach -2; the value has to stop at 0.
  for (int i = 0; i < 12; ++i) options.EffectsDown();
  EXPECT_EQ(game.settings.GetInt("EffectsVolume"), 0);
  for (const engine::AudioSource* s : {audio.characterSound, audio.enemySound, audio.obstacleSound}) {
    EXPECT_EQ(s->volume, 0.0f);
  }
  options.MusicUp();
  // With the step above, six steps up from 7 would reach 13; the value has to stop at 10.
  for (int i = 0; i < 5; ++i) options.MusicUp();
  EXPECT_EQ(game.settings.GetInt("MusicVolume"), 10);
  game.Frames(1);
  EXPECT_EQ(game.world->FindByName("Value")->GetComponent<engine::Label>()->text, "10");

  // The touch controls' settings and full screen are stored as they are chosen.
  options.TouchSizeUp();
  options.TouchOpacityDown();
  options.ToggleFullscreen();
  EXPECT_EQ(game.settings.GetInt("TouchSize"), 110);
  EXPECT_EQ(game.settings.GetInt("TouchOpacity"), 90);
  EXPECT_EQ(game.settings.GetInt("Fullscreen"), 1);
}

TEST(Options, ACellTakesTheNextKeyOrButtonOfItsKind) {
  Game game("Home");
  OptionsPanel& options = game.Options();
  options.Open();
  options.ShowControls();
  const engine::InputBindings& bindings = game.world->GetInput().Bindings();
  // Finds the index of the cell for an action and slot. If there is none it returns the number of
  // cells, which is no valid index.
  const auto cell = [&](const char* action, Slot slot) {
    for (std::size_t i = 0; i < options.cells.size(); ++i) {
      if (options.cells[i].action == action && options.cells[i].slot == slot) return i;
    }
    return options.cells.size();
  };
  const int j = *engine::KeyFromName("J");
  const auto choose = [&](std::size_t index) { options.StartCapture(index); };

  game.world->GetInput().NotePress({false, j});  // before the cell was chosen: not the answer
  choose(cell("Jump", Slot::Key1));
  game.Frames(1);
  EXPECT_TRUE(options.Capturing());
  game.world->GetInput().NotePress({true, static_cast<int>(engine::PadButton::Y)});  // not a key
  // No frame has run since the controller press above, so both presses arrive in the same frame:
  // the one of the wrong kind must be passed over without hiding the key that follows it.
  game.PressKey(j);
  EXPECT_FALSE(options.Capturing());
  EXPECT_EQ(bindings.Find("Jump")->current.keys[0], j);
  EXPECT_EQ(game.settings.GetInt("BindJumpKey1"), j);

  // Jump is on J by now, so finding J again after Escape shows that the cancel kept the player's
  // own choice.
  choose(cell("Jump", Slot::Key1));
  game.Frames(1);
  game.PressKey(engine::keys::kEscape);  // cancels
  EXPECT_EQ(bindings.Find("Jump")->current.keys[0], j);
  EXPECT_TRUE(options.IsOpen()) << "the Escape that cancels does not also close the panel";

  choose(cell("Run", Slot::Key2));
  game.Frames(1);
  game.PressKey(engine::keys::kBackspace);  // clears
  EXPECT_EQ(bindings.Find("Run")->current.keys[1], engine::keys::kNone);

  choose(cell("Fire", Slot::Button));
  game.Frames(1);
  game.PressKey(j);  // a key for a button cell: still waiting
  EXPECT_TRUE(options.Capturing());
  game.world->GetInput().NotePress({true, static_cast<int>(engine::PadButton::A)});
  game.Frames(1);
  EXPECT_EQ(bindings.Find("Fire")->current.button, static_cast<int>(engine::PadButton::A));
  EXPECT_NE(game.world->FindByName("Clash")->GetComponent<engine::Label>()->text.find("JUMP AND FIRE"),
            std::string::npos);

  options.ResetBindings();
  EXPECT_EQ(bindings.Find("Jump")->current, bindings.Find("Jump")->defaults);
  // The reset has to remove the stored key, not write the default into it.
  EXPECT_FALSE(game.settings.HasKey("BindJumpKey1"));
}

TEST(Options, OverThePausePanelEscapeClosesOnlyTheOptions) {
  Game game("Game");
  UIManager& hud = *GameManager::Of(*game.world)->_uiManager;
  game.Push("Pause");
  ASSERT_EQ(hud.ShowingPanel(), "pause");
  hud.ShowOptions();
  game.Frames(1);
  EXPECT_EQ(hud.ShowingPanel(), "options");
  // Escape is both Pause and Cancel: the options close, the game stays paused.
  game.world->GetInput().SetButton("Pause", true);
  // Both are set before the one frame, since two calls of Push would deliver them in separate
  // frames and miss the case.
  game.world->GetInput().SetButton("Cancel", true);
  game.Frames(1);
  game.world->GetInput().SetButton("Pause", false);
  game.world->GetInput().SetButton("Cancel", false);
  // Further frames with the buttons up, to show that the pause panel does not close late.
  game.Frames(2);
  EXPECT_EQ(hud.ShowingPanel(), "pause");
  EXPECT_EQ(game.world->GetTime().TimeScale(), 0.0f);
}

TEST(Options, ThePlatformsBackGoesBackOnePageAsCancelDoes) {
  Game home("Home");
  OptionsPanel& options = home.Options();
  options.Open();
  options.ShowControls();
  // Leaves three things to go back from: the waiting cell, the controls page and the panel itself.
  // Each Back below must undo just one, in that order.
  options.StartCapture(0);
  home.Push("Back");
  EXPECT_FALSE(options.Capturing());
  EXPECT_TRUE(home.world->Resolve(options.controlsPage)->IsActiveSelf());
  home.Push("Back");
  EXPECT_TRUE(home.world->Resolve(options.mainPage)->IsActiveSelf());
  home.Push("Back");
  EXPECT_FALSE(options.IsOpen());

  // Over the pause panel the back closes the options, and the level stays paused.
  Game level("Game");
  UIManager& hud = *GameManager::Of(*level.world)->_uiManager;
  level.Push("Back");
  hud.ShowOptions();
  level.Push("Back");
  EXPECT_EQ(hud.ShowingPanel(), "pause");
  EXPECT_EQ(level.world->GetTime().TimeScale(), 0.0f);
}

TEST(Options, InABrowserPageNeitherFullScreenNorKeysAreOffered) {
  for (const bool page : {false, true}) {
    Game game("Home", page);
    OptionsPanel& options = game.Options();
    options.Open();
    game.Frames(1);
    engine::GameObject& main = *game.world->Resolve(options.mainPage);
    // Gives null for a button the page lacks, so the checks below can test for its absence; the
    // assertion on Erase and Back guards the later dereferences.
    const auto button = [&](const char* name) {
      engine::GameObject* object = main.FindChild(name);
      return object ? object->GetComponent<engine::Button>() : nullptr;
    };
    EXPECT_EQ(button("Fullscreen") != nullptr, !page) << "page " << page;
    EXPECT_EQ(button("Controls") != nullptr, !page) << "page " << page;
    ASSERT_TRUE(button("Erase") && button("Back")) << "page " << page;
    // The bottom row is laid out for the buttons it has: centred.
    const float left = (page ? button("Erase") : button("Controls"))->rect.x;
    const engine::UiRect back = button("Back")->rect;
    // On a canvas 1280 wide a row is centred when its left and right edges add up to 1280: a row
    // from 400 to 880, for example, leaves 400 on both sides.
    EXPECT_FLOAT_EQ(left + back.x + back.width, 1280.0f) << "page " << page;
  }
}

TEST(Options, PlayInterruptedFromOutsidePausesALevel) {
  Game game("Game");
  UIManager& hud = *GameManager::Of(*game.world)->_uiManager;
  game.world->GetInput().Interrupt();  // the window lost its focus, or a controller went away
  game.Frames(1);
  EXPECT_EQ(hud.ShowingPanel(), "pause");
  // Closes the pause panel; the extra frame below would open it again if the interruption were
  // still pending.
  game.Push("Pause");
  EXPECT_EQ(hud.ShowingPanel(), "");
  game.Frames(1);
  EXPECT_EQ(hud.ShowingPanel(), "") << "read in one frame only";
}

TEST(Options, TheTouchControlsTakeTheChosenSizeAndOpacityAtOnce) {
  Game game("Game");
  const auto jump = [&] { return game.world->FindByName("Jump")->GetComponent<engine::TouchControl>(); };
  // A copy, not a reference, so the original numbers survive the resizing.
  const engine::UiRect before = jump()->rect;
  const float alpha = jump()->color.a;
  GameManager::Of(*game.world)->_uiManager->ShowOptions();
  OptionsPanel& options = game.Options();
  for (int i = 0; i < 5; ++i) options.TouchSizeUp();      // 150%, the most
  for (int i = 0; i < 5; ++i) options.TouchOpacityDown();  // 50%
  game.Frames(2);
  EXPECT_FLOAT_EQ(jump()->rect.width, 1.5f * before.width);
  EXPECT_FLOAT_EQ(jump()->rect.height, 1.5f * before.height);
  // Still in its corner, as far from it as its size: the bottom right of the canvas.
  EXPECT_FLOAT_EQ(1280.0f - (jump()->rect.x + jump()->rect.width), 1.5f * (1280.0f - (before.x + before.width)));
  EXPECT_FLOAT_EQ(jump()->color.a, 0.5f * alpha);
}

TEST(Options, ErasingForgetsTheProgressAndKeepsTheSettings) {
  Game game("Home");
  // Star1 and Star12 are progress because digits follow the word; Star and StarX only resemble
  // them and must survive, as the settings must.
  for (const char* key : {"Level", "CurrentLevel", "Coin", "Star1", "Star12", "Sound", "MusicVolume", "BindJumpKey1",
                          "StarX", "Star"}) {
    game.settings.SetInt(key, 3);
  }
  OptionsPanel& options = game.Options();
  options.Open();
  options.AskErase();
  // Declining must leave the progress in place, so the question is asked again before the real
  // erase.
  options.KeepProgress();
  EXPECT_TRUE(game.settings.HasKey("Star12"));
  options.AskErase();
  options.Erase();
  game.Frames(2);
  // Compares the whole store, so a progress key left behind, a setting lost or a key newly written
  // would each fail.
  EXPECT_EQ(game.settings.Values(), (engine::SettingsValues{
                                        {"BindJumpKey1", 3}, {"MusicVolume", 3}, {"Sound", 3}, {"Star", 3}, {"StarX", 3}}));
  EXPECT_EQ(game.world->ActiveScene(), "Home");
}

}  // namespace
