#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Audio.hpp"
#include "engine/JsonLine.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/Ui.hpp"
#include "engine/UiPointer.hpp"
#include "engine/World.hpp"
#include "game/ads/AdmobAdManager.hpp"
#include "game/ads/SimulatedAdSdk.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelManager.hpp"
#include "game/core/OpenGame.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/LevelLoad.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/scenes/GadgetTemplates.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/game/input_level_fixture.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The "Game" scene of level `level` (flat ground 80 tiles wide, the start at (2, -11)), with
// the HUD's time budget set before its first frame. Maps exist for levels 1 to 7.
struct Level {
  // Declared before the world, as the settings are: the world is given pointers to both, and
  // members are destroyed in reverse order, so the world goes first.
  engine::Resources resources{GAME_TEST_DATA "/camera"};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;
  // The HUD of the scene that the constructor loads. Tests that change the scene ask
  // GameManager::_uiManager for the HUD afterwards, because this pointer is not updated.
  UIManager* hud = nullptr;

  explicit Level(float timeMax = 200.0f, int level = 1, int unlocked = 1, int sound = 0) {
    const std::string flat = resources.LoadText("Level1").value_or("");
    for (int n = 3; n <= 7; ++n) resources.AddText("Level" + std::to_string(n), flat);
    settings.SetInt("CurrentLevel", level);
    settings.SetInt("Level", unlocked);
    settings.SetInt("Sound", sound);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    world->LoadScene("Game");
    hud = Registry()._uiManager;
    hud->timeMax = timeMax;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // A press of a virtual button for one frame.
  void Press(const char* button) {
    world->GetInput().SetButton(button, true);
    Frames(1);
    world->GetInput().SetButton(button, false);
    Frames(1);
  }
  // A finger on the named button of the panel showing, as the front end delivers it.
  void Tap(const char* name) {
    testing_level::TapButton(*world, pointer, name);
    Frames(2);
  }
  std::string Timer() const { return world->Resolve(hud->timerText)->text; }
  float TimeScale() const { return world->GetTime().TimeScale(); }
  engine::Vec3 PlayerAt() const { return world->FindWithTag("Player")->GetTransform().Position(); }
  engine::AudioSource& Music() const { return *AudioManager::Instance(*world)->mainMusic; }
  GameManager& Registry() const { return *GameManager::Of(*world); }

  engine::UiPointer pointer;
};

TEST(Hud, TheTimerShowsWholeSecondsRoundedUp) {
  struct Case {
    float left;
    const char* shown;
  };
  for (const Case c : {Case{10.2f, "11"}, Case{10.0f, "10"}, Case{0.4f, "1"}, Case{199.5f, "200"}}) {
    // The first frame already uses up 1/60 s, so the budget is one frame more than the time
    // wanted: 10.2 s are left after it, shown as "11". Rounding up keeps "0" for the moment the
    // time is really gone, as 0.4 s still reads "1".
    Level level(c.left + kFrame);
    EXPECT_EQ(level.Timer(), "200") << "the scene's text until the first frame";
    level.Frames(1);
    EXPECT_NEAR(level.hud->TimeLeft(), c.left, 1e-4f);
    EXPECT_EQ(level.Timer(), c.shown) << c.left;
  }
}

TEST(Hud, TheTimeOutShowsZeroPlaysTheJingleAndOpensTheContinueOfferOnce) {
  Level level(0.5f);
  level.Frames(29);
  EXPECT_EQ(level.Timer(), "1");
  EXPECT_FALSE(level.Registry().isGameOver);
  EXPECT_FALSE(level.Music().mute);
  level.Frames(2);  // the frame that takes the time to 0 or just below
  EXPECT_EQ(level.Timer(), "0");
  EXPECT_TRUE(level.Registry().isGameOver);
  EXPECT_TRUE(level.Music().mute) << "the out-of-time jingle mutes the music";
  EXPECT_FALSE(level.world->FindWithTag("Player")->GetComponent<CharacterBehavior>()->IsDead());

  level.Run(0.95);
  EXPECT_EQ(level.hud->ShowingPanel(), "");
  level.Run(0.1);
  EXPECT_EQ(level.hud->ShowingPanel(), "continue");
  EXPECT_EQ(level.TimeScale(), 0.0f);
  EXPECT_EQ(level.Registry()._heart, 3) << "a time-out takes no heart";

  // Declined: the game-over panel, and the coins of the failed level kept.
  level.Registry()._gotCoin = 7;
  level.Tap("Decline");
  EXPECT_EQ(level.hud->ShowingPanel(), "game over");
  EXPECT_EQ(level.settings.GetInt("Coin"), 7);
  EXPECT_EQ(level.TimeScale(), 0.0f);
  EXPECT_EQ(level.Timer(), "0");
}

TEST(Hud, PauseFreezesTimePlayerAndWaitsUntilResumed) {
  Level level;
  level.Run(3.0);  // the intro is over
  level.world->GetInput().SetAxis("Horizontal", 1.0f);
  level.Run(0.5);
  level.Press("Pause");
  EXPECT_EQ(level.hud->ShowingPanel(), "pause");
  EXPECT_EQ(level.TimeScale(), 0.0f);
  level.Registry()._heart = 1;
  LevelManager::Instance(*level.world)->KillPlayer();  // a death routine waits in game time too
  const engine::Vec3 at = level.PlayerAt();
  const float left = level.hud->TimeLeft();
  const std::string shown = level.Timer();
  const double now = level.world->GetTime().Now();
  level.Run(5.0);
  EXPECT_EQ(level.PlayerAt(), at);
  EXPECT_EQ(level.hud->TimeLeft(), left);
  EXPECT_EQ(level.Timer(), shown);
  EXPECT_EQ(level.world->GetTime().Now(), now);
  EXPECT_EQ(level.hud->ShowingPanel(), "pause");

  level.Press("Pause");  // the same key resumes
  EXPECT_EQ(level.hud->ShowingPanel(), "");
  EXPECT_EQ(level.TimeScale(), 1.0f);
  level.Run(2.9);
  EXPECT_EQ(level.hud->ShowingPanel(), "") << "the game over waits 2 + 1 seconds of play";
  level.Run(0.2);
  EXPECT_EQ(level.hud->ShowingPanel(), "continue");

  // Over another panel the key does nothing: resuming from there would unfreeze the game.
  level.Press("Pause");
  EXPECT_EQ(level.hud->ShowingPanel(), "continue");
  EXPECT_EQ(level.TimeScale(), 0.0f);
}

TEST(Hud, ThePlatformsBackPausesAndNeverResumes) {
  Level level;
  level.Run(3.0);
  level.Press("Back");
  EXPECT_EQ(level.hud->ShowingPanel(), "pause");
  level.Press("Back");
  EXPECT_EQ(level.hud->ShowingPanel(), "pause");
  EXPECT_EQ(level.TimeScale(), 0.0f);
  level.Tap("Resume");
  EXPECT_EQ(level.hud->ShowingPanel(), "");
}

// Tap looks for the object called "Pause", whereas Press sets the input of that name, so this
// covers the way through the HUD's own button.
TEST(Hud, PauseButtonAndResumeByTouch) {
  Level level;
  level.Run(3.0);
  level.Tap("Pause");
  EXPECT_EQ(level.hud->ShowingPanel(), "pause");
  level.Tap("Pause");  // under the mask now: the tap does not reach it
  EXPECT_EQ(level.hud->ShowingPanel(), "pause");
  level.Tap("Resume");
  EXPECT_EQ(level.hud->ShowingPanel(), "");
  EXPECT_EQ(level.TimeScale(), 1.0f);
}

TEST(Hud, RatingByTimeLeft) {
  struct Case {
    float left;
    int stars;
  };
  // The limits are shares of the budget and belong to the better rating: 75 of 100 is still 3
  // stars and 50 still 2. One star is the least, even with no time left.
  for (const Case c : {Case{100, 3}, Case{75, 3}, Case{74.9f, 2}, Case{50, 2}, Case{49.9f, 1}, Case{0, 1}}) {
    EXPECT_EQ(UIManager::Rating(c.left, 100.0f), c.stars) << c.left;
  }
}

TEST(Hud, LevelClearRatesAndStoresTheProgressOnceASecondLater) {
  struct Case {
    int level;
    int unlocked;
    double played;  // seconds of a budget of 100
    int stars;
    int unlockedAfter;
  };
  // "Level" 0: a level started without the home screen (--level 1); 1 under level 3: a level
  // started beyond the one unlocked. Either way the next one opens.
  for (const Case c : {Case{1, 1, 20, 3, 2}, Case{3, 5, 45, 2, 5}, Case{5, 5, 70, 1, 6}, Case{1, 0, 20, 3, 2},
                       Case{3, 1, 20, 3, 4}}) {
    Level level(100.0f, c.level, c.unlocked);
    level.settings.SetInt("Star" + std::to_string(c.level), 3);  // an earlier, better rating
    level.Registry()._gotCoin = 0;
    level.Run(c.played);
    level.Registry()._gotCoin = 12;
    level.hud->LevelClear();
    level.hud->LevelClear();  // the gate and a boss in the same second
    level.Run(0.95);
    EXPECT_EQ(level.hud->ShowingPanel(), "");
    EXPECT_EQ(level.settings.GetInt("CurrentLevel"), c.level);
    level.Run(0.1);
    EXPECT_EQ(level.hud->ShowingPanel(), "level clear");
    EXPECT_EQ(level.TimeScale(), 0.0f);
    EXPECT_EQ(level.world->Resolve(level.hud->starImg)->sprite,
              level.hud->starSpr[static_cast<std::size_t>(c.stars - 1)]);
    EXPECT_EQ(level.world->Resolve(level.hud->coinResultValue)->text, "12");
    EXPECT_EQ(level.settings.GetInt("Star" + std::to_string(c.level)), c.stars);
    EXPECT_EQ(level.settings.GetInt("Level"), c.unlockedAfter);
    EXPECT_EQ(level.settings.GetInt("CurrentLevel"), c.level + 1);
    EXPECT_EQ(level.settings.GetInt("Coin"), 12);
    EXPECT_FALSE(level.settings.HasKey("Star" + std::to_string(c.level + 1))) << "rated once";
  }
}

TEST(Hud, NextLevelPlaysTheNextMapOrGoesHomeAfterTheLast) {
  struct Case {
    int level;
    const char* scene;
  };
  for (const Case c : {Case{1, "Game"}, Case{6, "Game"}, Case{7, "Home"}}) {
    Level level(100.0f, c.level, c.level);
    level.Run(3.0);
    level.hud->LevelClear();
    level.Run(1.1);
    level.Tap("NextLevel");
    EXPECT_EQ(level.world->ActiveScene(), c.scene) << c.level;
    EXPECT_EQ(level.TimeScale(), 1.0f);
    if (std::string(c.scene) == "Game") {
      EXPECT_EQ(level.Registry()._levelLoad->LevelIndex(), c.level + 1);
    }
  }
}

TEST(Hud, PanelButtonsChangeScene) {
  struct Case {
    const char* panelButton;
    const char* scene;
  };
  for (const Case c : {Case{"Replay", "Game"}, Case{"QuitToHome", "Home"}}) {
    Level level;
    level.Run(3.0);
    level.Press("Pause");
    level.Tap(c.panelButton);
    EXPECT_EQ(level.world->ActiveScene(), c.scene);
    EXPECT_EQ(level.TimeScale(), 1.0f);
    if (const UIManager* hud = GameManager::Entry(*level.world, &GameManager::_uiManager)) {
      EXPECT_GT(hud->TimeLeft(), 199.0f) << "a fresh level";
    }
  }
}

TEST(Hud, PanelsWorkWithKeysAndControllers) {
  Level level;
  level.Run(3.0);
  level.Press("Pause");
  level.Press("Submit");  // the highlight starts on RESUME
  EXPECT_EQ(level.hud->ShowingPanel(), "");
  level.Press("Pause");
  level.world->GetInput().SetButton("MenuDown", true);  // down, to REPLAY
  level.Frames(1);
  level.world->GetInput().SetButton("MenuDown", false);
  level.Press("Submit");
  EXPECT_EQ(level.Registry()._uiManager->ShowingPanel(), "");
  EXPECT_GT(level.Registry()._uiManager->TimeLeft(), 199.0f) << "a fresh level";
}

TEST(Hud, MusicComesBackOnlyWithTheSoundSwitchOn) {
  for (const int sound : {0, 1}) {
    Level level(200.0f, 1, 1, sound);
    level.Run(0.1);
    EXPECT_EQ(level.Music().mute, sound != 0) << "level start, sound " << sound;
    EXPECT_EQ(AudioManager::Instance(*level.world)->characterSound->mute, sound != 0);
    LevelManager::Instance(*level.world)->KillPlayer();
    EXPECT_TRUE(level.Music().mute) << "the jingle";
    level.Run(2.1);
    EXPECT_EQ(level.Music().mute, sound != 0) << "respawn, sound " << sound;
  }
}

// The continue offer through the built-in rewarded video (its SDK answers on its own thread;
// the hand-over to the main loop is the rewarded-video tests' business).
constexpr int kVideoFrames = static_cast<int>(ads::SimulatedAdSdk::kVideoSeconds * 60);
// Where a press closes the video early, in the same canvas units as the button rectangles.
constexpr engine::Vec2 kCloseVideo{1220.0f, 56.0f};

ads::SimulatedAdSdk& Sdk(const engine::World& world) {
  return *AdmobAdManager::Instance(world)->Owner().GetComponent<ads::SimulatedAdSdk>();
}

TEST(HudContinue, AfterATimeOutTheRewardGivesAHeartAndARespawnAndNoSecondTimeOut) {
  Level level(2.0f);
  level.Run(3.1);
  ASSERT_EQ(level.hud->ShowingPanel(), "continue");
  LevelManager::Instance(*level.world)->currentCheckPoint = {6, -11, 0};
  level.Tap("Retrieve");
  level.Frames(kVideoFrames - 30);
  EXPECT_EQ(level.hud->ShowingPanel(), "continue") << "no reward before the video's end";
  level.Frames(60);
  EXPECT_EQ(level.hud->ShowingPanel(), "");
  EXPECT_EQ(level.Registry()._heart, 4) << "the count has no upper bound";
  EXPECT_EQ(level.hud->ShownHearts(), 3);
  EXPECT_EQ(level.TimeScale(), 1.0f);
  EXPECT_FALSE(level.Music().mute);
  EXPECT_EQ(level.PlayerAt().x, 6.0f);

  level.Run(3.0);
  EXPECT_EQ(level.Timer(), "0");
  EXPECT_EQ(level.hud->ShowingPanel(), "") << "one time-out per level";
  level.hud->LevelClear();
  level.Run(1.1);
  EXPECT_EQ(level.settings.GetInt("Star1"), 1);
}

// The last heart lost a second and a half before the time runs out: the death and the time-out
// are one loss with one continue offer. After the reward no second offer freezes the game, the
// countdown stays at 0, and the next video is ready: a second loss is continued the same way.
TEST(HudContinue, DyingAtTheTimeOutOpensOneOfferAndTheVideoIsReadyAgainAfterTheReward) {
  Level level(4.0f);
  level.Run(2.5);
  level.Registry()._heart = 1;
  LevelManager::Instance(*level.world)->KillPlayer();
  level.Run(2.6);  // the time-out at 4 s, its offer at 5 s; the death's pause ended at 4.5 s
  ASSERT_EQ(level.hud->ShowingPanel(), "continue");
  level.Tap("Retrieve");
  level.Frames(kVideoFrames + 30);
  ASSERT_EQ(level.hud->ShowingPanel(), "");
  EXPECT_EQ(level.Registry()._heart, 1);
  level.Run(3.0);
  EXPECT_EQ(level.hud->ShowingPanel(), "") << "no second offer over the game";
  EXPECT_EQ(level.TimeScale(), 1.0f);
  EXPECT_EQ(level.Timer(), "0");

  LevelManager::Instance(*level.world)->KillPlayer();
  level.Run(3.1);
  ASSERT_EQ(level.hud->ShowingPanel(), "continue") << "the next loss";
  level.Tap("Retrieve");
  level.Frames(kVideoFrames + 30);
  EXPECT_EQ(level.hud->ShowingPanel(), "") << "its video played to the reward";
  EXPECT_EQ(level.Registry()._heart, 1);
  EXPECT_FALSE(level.world->FindWithTag("Player")->GetComponent<CharacterBehavior>()->IsDead());
}

TEST(HudContinue, AfterTheLastHeartTheRewardLeavesOneHeart) {
  Level level;
  level.Run(1.0);
  level.Registry()._heart = 1;
  LevelManager::Instance(*level.world)->KillPlayer();
  level.Run(3.1);
  ASSERT_EQ(level.hud->ShowingPanel(), "continue");
  level.Tap("Retrieve");
  level.Frames(kVideoFrames + 30);
  EXPECT_EQ(level.hud->ShowingPanel(), "");
  EXPECT_EQ(level.Registry()._heart, 1);
  EXPECT_EQ(level.hud->ShownHearts(), 1);
  EXPECT_FALSE(level.world->FindWithTag("Player")->GetComponent<CharacterBehavior>()->IsDead());
}

TEST(HudContinue, NoRewardNoContinue) {
  for (const bool failLoads : {false, true}) {
    Level level(2.0f);
    Sdk(*level.world).failLoads = failLoads;
    level.Run(3.1);
    ASSERT_EQ(level.hud->ShowingPanel(), "continue");
    level.Tap("Retrieve");
    level.Frames(60);
    if (!failLoads) {  // closed early
      level.pointer.Down(*level.world, 2, kCloseVideo);
      level.pointer.Up(*level.world, 2, kCloseVideo);
    }
    level.Frames(kVideoFrames + 30);
    EXPECT_EQ(level.hud->ShowingPanel(), "continue") << failLoads;
    EXPECT_EQ(level.TimeScale(), 0.0f);
    EXPECT_EQ(level.Registry()._heart, 3);
  }
}

TEST(Intro, TitleThenTheCurtainOpensAndTheOverlayEnds) {
  Level level(200.0f, 7);
  auto* intro = level.world->FindByName("OpenGame")->GetComponent<OpenGame>();
  // The slide's length: the curtain waits 2 s, then moves 500 units in 0.4 s, or about 21 units in
  // each of 24 frames.
  intro->_time = 0.4f;
  level.Frames(1);
  EXPECT_EQ(level.world->Resolve(intro->levelText)->text, "LEVEL 7 READY!!!");
  const auto top = [&] { return level.world->Resolve(intro->_top)->rect.y; };
  const auto bottom = [&] { return level.world->Resolve(intro->_bottom)->rect.y; };
  const float topStart = top();
  const float bottomStart = bottom();
  // With the first frame this makes 118 frames, two short of the moment the slide starts.
  level.Run(1.95);
  EXPECT_EQ(top(), topStart);
  level.Run(0.25);  // halfway through the slide
  // Frame 133 is about 0.22 s into the slide, a little over half of it, so roughly 270 units are
  // covered. The tolerance of 45 allows for about two frames.
  EXPECT_NEAR(top(), topStart - 250.0f, 45.0f);
  EXPECT_NEAR(bottom(), bottomStart + 250.0f, 45.0f);
  level.Run(0.2);
  EXPECT_EQ(top(), topStart - 500.0f);
  EXPECT_EQ(bottom(), bottomStart + 500.0f);
  EXPECT_TRUE(intro->Owner().IsActiveSelf());
  // The curtain is fully open at 2.4 s but the overlay lives until 2.5 s; these 9 frames reach
  // about 2.57 s.
  level.Run(0.15);
  EXPECT_FALSE(intro->Owner().IsActiveSelf());
  EXPECT_EQ(level.TimeScale(), 1.0f) << "the intro leaves the clock alone";
}

TEST(Intro, ASlowCurtainIsCutShortAndAPauseHoldsIt) {
  Level level;
  auto* intro = level.world->FindByName("OpenGame")->GetComponent<OpenGame>();
  // A slide of a full second would need until 3 s, yet the overlay ends at 2.5 s and cuts it in
  // the middle.
  intro->_time = 1.0f;
  const auto top = [&] { return level.world->Resolve(intro->_top)->rect.y; };
  level.Run(1.0);
  level.Press("Pause");
  level.Run(5.0);
  level.Press("Pause");
  // Without the pause about 1.95 s have been played, just short of the 2 s at which the slide
  // starts. Had the 5 s of pause counted, the overlay would be long gone.
  level.Run(0.9);
  EXPECT_TRUE(intro->Owner().IsActiveSelf()) << "the pause held the curtain";
  EXPECT_EQ(top(), 0.0f);
  level.Run(1.0);
  EXPECT_FALSE(intro->Owner().IsActiveSelf());
  EXPECT_NEAR(top(), -250.0f, 20.0f) << "half the way in the half second before the overlay ends";
}

// A level is either lost or cleared. Out of time, the castle gate takes nobody until a continue
// has brought the player back (then it clears, with one star); walked into, it leaves the time
// running out in the clear's second without a game over (no jingle, no offer).
TEST(Hud, ALevelIsEitherLostOrCleared) {
  for (const bool gateFirst : {false, true}) {
    SCOPED_TRACE(gateFirst ? "the gate, then out of time" : "out of time, then the gate");
    Level level(4.0f);
    level.world->Spawn("Finish", {8.0f, -11.0f, 0.0f});
    const float gate = 8.5f + scenes::gadget_tuning::kCastleOffset;
    engine::GameObject& player = *level.world->FindWithTag("Player");
    const auto walkIn = [&] {
      player.GetTransform().SetPosition({gate - 1.5f, player.GetTransform().Position().y, 0.0f});
      level.world->GetInput().SetAxis("Horizontal", 1.0f);
      level.Run(0.5);
      level.world->GetInput().SetAxis("Horizontal", 0.0f);
    };
    level.Run(gateFirst ? 3.0 : 4.1);
    walkIn();  // in the gate within 3.5 s, or at the gate by 4.6 s
    level.Run(gateFirst ? 1.2 : 0.6);
    if (gateFirst) {
      EXPECT_FALSE(player.IsActiveSelf()) << "in the gate";
      EXPECT_EQ(level.Timer(), "0");
      EXPECT_EQ(level.hud->ShowingPanel(), "level clear");
      EXPECT_EQ(level.settings.GetInt("Star1"), 1);
      EXPECT_FALSE(level.hud->IsLost());
      EXPECT_FALSE(level.Music().mute) << "no out-of-time jingle over the clear";
      continue;
    }
    ASSERT_EQ(level.hud->ShowingPanel(), "continue");
    EXPECT_TRUE(player.IsActiveSelf()) << "the gate took nobody";
    EXPECT_FALSE(level.settings.HasKey("Star1"));
    EXPECT_EQ(level.settings.GetInt("Level"), 1);
    level.Tap("Retrieve");
    level.Frames(kVideoFrames + 30);
    ASSERT_EQ(level.hud->ShowingPanel(), "");
    walkIn();
    level.Run(1.1);
    EXPECT_EQ(level.hud->ShowingPanel(), "level clear") << "played on after the continue";
    EXPECT_EQ(level.settings.GetInt("Star1"), 1);
    EXPECT_EQ(level.settings.GetInt("Level"), 2);
  }
}

// The level runs under the curtain, but nobody can react to what it hides: the player holds
// still whatever is pressed until the overlay has gone, and a jump pressed there is not kept.
TEST(Intro, ThePlayerTakesNoInputUntilTheCurtainHasOpened) {
  Level level;
  level.world->GetInput().SetAxis("Horizontal", 1.0f);
  level.Run(0.5);
  const engine::Vec3 start = level.PlayerAt();
  level.Press("Jump");
  level.Run(1.85);  // 2.4 s: the halves have slid apart, the overlay is still there
  EXPECT_EQ(level.PlayerAt(), start) << "held right and pressed jump behind the curtain";
  level.Run(0.25);
  ASSERT_FALSE(level.world->FindByName("OpenGame")) << "the overlay has gone";
  EXPECT_GT(level.PlayerAt().x, start.x) << "the right held all along walks now";
  EXPECT_EQ(level.PlayerAt().y, start.y) << "and no jump was kept";
}

TEST(Hud, SummaryShowsTimePanelAndProgress) {
  Level level(100.0f, 3, 4);
  level.settings.SetInt("Star1", 3);
  // Level 2 gets no rating, and the expected text shows that unrated levels are left out of
  // "stars".
  level.settings.SetInt("Star3", 1);
  level.Run(1.0);
  level.Press("Pause");
  engine::JsonLine line;
  scenes::AddSummary(*level.world, line);
  const std::string summary = line.Str();
  // The expected number goes through the same JsonNumber formatting. The pause keeps the time left
  // unchanged between the summary and this reading.
  EXPECT_NE(summary.find("\"timeLeft\":" + engine::JsonNumber(level.hud->TimeLeft())), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"panel\":\"pause\",\"cleared\":false,\"unlocked\":4,\"stars\":{\"1\":3,\"3\":1}"),
            std::string::npos)
      << summary;
}

}  // namespace
