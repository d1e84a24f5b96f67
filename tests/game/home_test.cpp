#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/Ui.hpp"
#include "engine/UiFocus.hpp"
#include "engine/World.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/menu/HomeManager.hpp"
#include "game/menu/LevelPanel.hpp"
#include "game/scenes/GameSetup.hpp"
#include "game/scenes/HomeScene.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevels = 25;  // two pages: twenty, then five

std::string ReadFixture(const char* name) {
  std::ifstream file(std::string(GAME_TEST_DATA) + "/level/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The real home scene over a settings store fixture, with 25 small level maps.
class HomeTest : public ::testing::Test {
 protected:
  HomeTest() {
    const std::string map = ReadFixture("clean.tmx");
    // The names must run from 1 without a gap, because the count of levels stops at the first
    // missing one.
    for (int n = 1; n <= kLevels; ++n) resources.AddText("Level" + std::to_string(n), map);
  }

  // Call this after storing the settings a test depends on. The pointers it fills belong to the
  // scene just loaded, so they must be looked up again after another LoadScene.
  void OpenHome() {
    scenes::Install(world);
    world.LoadScene(scenes::kHomeScene);
    world.Frame(kFrame);
    home = world.FindByName("HomeManager")->GetComponent<HomeManager>();
    panelObject = world.Resolve(home->levelPanel);
    panel = panelObject->GetComponent<LevelPanel>();
  }
  void ShowPanel() {
    home->ShowLevelPanel();
    world.Frame(kFrame);
  }
  void Press(const char* name, bool held) {
    world.GetInput().SetButton(name, held);
    world.Frame(kFrame);
  }
  // Press and release fall on separate frames, so two pushes of one key in a row count as two
  // presses.
  void Push(const char* key) {
    Press(key, true);
    Press(key, false);
  }
  void Submit() {
    Press("Submit", true);
    Press("Submit", false);
  }

  // What item k of the page shows: "hidden", "locked", or the number and the rating picture.
  std::string Item(int k) const {
    // k counts from 0 within the page shown: on the second page, item 0 is level 21. An index
    // beyond the list throws.
    engine::GameObject* item = world.Resolve(panel->_itemList.at(static_cast<std::size_t>(k)));
    if (!item->IsActiveSelf()) return "hidden";
    const auto* button = item->GetComponent<engine::Button>();
    const engine::GameObject* text = item->FindChild("Text");
    const engine::GameObject* star = item->FindChild("Star");
    if (button->sprite == panel->lockBg) {
      // A locked button must show neither number nor star. The odd strings returned here and below
      // match no expected value, so a half-dressed item fails with a readable message.
      return text->IsActiveSelf() || star->IsActiveSelf() ? "locked, but dressed" : "locked";
    }
    if (button->sprite != panel->openBg || !text->IsActiveSelf()) return "open, but not dressed";
    std::string shown = text->GetComponent<engine::Label>()->text;
    if (!star->IsActiveSelf()) return shown;
    const engine::Sprite& rating = star->GetComponent<engine::Image>()->sprite;
    // The pictures are ordered by rating from one star up, so starBg[2] reads as "3*".
    for (std::size_t s = 0; s < 3; ++s) {
      if (rating == panel->starBg[s]) return shown + " " + std::to_string(s + 1) + "*";
    }
    return shown + " ?*";
  }
  std::string PageText() const { return world.FindByName("Page")->GetComponent<engine::Label>()->text; }

  // The settings and resources come before the world because it is given their addresses: they are
  // built earlier and destroyed later than it.
  engine::MemorySettingsStore settings;
  engine::Resources resources{""};
  engine::World world{{&settings, &resources, 1}};
  HomeManager* home = nullptr;
  engine::GameObject* panelObject = nullptr;
  LevelPanel* panel = nullptr;
};

TEST_F(HomeTest, AFirstLaunchUnlocksLevelOneWhenThePanelFirstShows) {
  OpenHome();
  EXPECT_FALSE(panelObject->IsActiveSelf());
  // Opening the home screen alone stores nothing; level 1 is written when the panel is shown.
  EXPECT_FALSE(settings.HasKey("Level"));
  // An index counted from 0: 25 levels at twenty a page fill pages 0 and 1.
  EXPECT_EQ(panel->maxPanelIndex, 1);
  ShowPanel();
  EXPECT_EQ(settings.GetInt("Level"), 1);
  EXPECT_EQ(Item(0), "1");
  for (int k = 1; k < LevelPanel::kPageSize; ++k) EXPECT_EQ(Item(k), "locked") << k;
  EXPECT_EQ(PageText(), "1/2");
  home->BackToHome();
  world.Frame(kFrame);
  EXPECT_FALSE(panelObject->IsActiveSelf());
}

TEST_F(HomeTest, AfterAClearTheNextLevelIsOpenAndTheClearedOneShowsItsRating) {
  // "Level" is the highest open level, and "Star1" the rating of level 1. Level 2 has no rating
  // yet, so it shows its number alone.
  settings.SetInt("Level", 2);
  settings.SetInt("Star1", 3);
  settings.SetInt("CurrentLevel", 2);
  OpenHome();
  ShowPanel();
  EXPECT_EQ(Item(0), "1 3*");
  EXPECT_EQ(Item(1), "2");
  EXPECT_EQ(Item(2), "locked");
  // Showing the panel must leave existing progress alone and not reset it to 1 as on a first
  // launch.
  EXPECT_EQ(settings.GetInt("Level"), 2);
}

TEST_F(HomeTest, PagesTurnWithinTheirBoundsAndShowTheLevelsOfTheirPage) {
  settings.SetInt("Level", 22);
  settings.SetInt("Star20", 1);
  settings.SetInt("Star21", 2);
  OpenHome();
  ShowPanel();
  EXPECT_EQ(Item(19), "20 1*");
  panel->PrePanel();  // on the first page: nothing
  EXPECT_EQ(panel->PanelIndex(), 0);
  EXPECT_EQ(Item(19), "20 1*");

  panel->NextPanel();
  world.Frame(kFrame);
  EXPECT_EQ(panel->PanelIndex(), 1);
  EXPECT_EQ(PageText(), "2/2");
  // Item k on page p is level p * 20 + k + 1, so here 20 + 0 + 1 = 21.
  EXPECT_EQ(Item(0), "21 2*");
  EXPECT_EQ(Item(1), "22");
  EXPECT_EQ(Item(2), "locked");
  EXPECT_EQ(Item(4), "locked");
  for (int k = 5; k < LevelPanel::kPageSize; ++k) EXPECT_EQ(Item(k), "hidden") << k;  // levels 26 to 40 have no map
  panel->NextPanel();                                                                 // on the last page: nothing
  EXPECT_EQ(panel->PanelIndex(), 1);

  // Closed and shown again, the panel keeps its page.
  home->BackToHome();
  world.Frame(kFrame);
  ShowPanel();
  EXPECT_EQ(panel->PanelIndex(), 1);
  EXPECT_EQ(Item(0), "21 2*");

  panel->PrePanel();
  EXPECT_EQ(panel->PanelIndex(), 0);
  // Read without running a frame: turning the page refills the items at once. Level 1 shows no
  // star because no rating was stored for it.
  EXPECT_EQ(Item(0), "1");
  EXPECT_EQ(Item(5), "6");
}

TEST_F(HomeTest, TheStoredSoundSwitchMutesTheAudioAndTheSwitchFlipsAndStoresIt) {
  settings.SetInt("Sound", 1);
  OpenHome();
  const engine::Label* soundText = world.Resolve(home->soundText);
  AudioManager* audio = AudioManager::Instance(world);
  ASSERT_NE(audio, nullptr);
  const engine::AudioSource* sources[] = {audio->characterSound, audio->enemySound, audio->obstacleSound,
                                          audio->mainMusic};
  EXPECT_EQ(soundText->text, "OFF");
  for (const auto* source : sources) EXPECT_TRUE(source->mute);

  home->ToggleSound();
  EXPECT_EQ(soundText->text, "ON");
  for (const auto* source : sources) EXPECT_FALSE(source->mute);
  EXPECT_EQ(settings.GetInt("Sound"), 0);
  EXPECT_TRUE(settings.HasKey("Sound"));

  home->ToggleSound();
  EXPECT_EQ(soundText->text, "OFF");
  for (const auto* source : sources) EXPECT_TRUE(source->mute);
  EXPECT_EQ(settings.GetInt("Sound"), 1);

  // Back on the home screen from a level, the switch is applied again.
  world.LoadScene(scenes::kHomeScene);
  world.Frame(kFrame);
  home = world.FindByName("HomeManager")->GetComponent<HomeManager>();
  EXPECT_EQ(world.Resolve(home->soundText)->text, "OFF");
  EXPECT_TRUE(AudioManager::Instance(world)->mainMusic->mute);
}

TEST_F(HomeTest, WithTheKeysPlayOpensTheSelectAndEnterStartsTheChosenLevel) {
  settings.SetInt("Level", 2);
  OpenHome();
  world.Frame(kFrame);
  Submit();  // PLAY is highlighted first
  ASSERT_TRUE(panelObject->IsActiveSelf());
  EXPECT_EQ(world.ActiveScene(), scenes::kHomeScene);

  Push("MenuRight");  // to level 2
  Push("MenuRight");  // to level 3: locked, so Enter does nothing
  Submit();
  // The highlight may rest on a locked button, but submitting it must leave no trace: no scene
  // change, no stored level and no loading screen.
  EXPECT_EQ(world.ActiveScene(), scenes::kHomeScene);
  EXPECT_FALSE(settings.HasKey("CurrentLevel"));
  EXPECT_FALSE(world.Resolve(panel->loading)->IsActiveSelf());

  Push("MenuLeft");
  Submit();
  EXPECT_EQ(settings.GetInt("CurrentLevel"), 2);
  EXPECT_EQ(world.ActiveScene(), scenes::kGameScene);
}

// The highlighted level's name, as its map gives it, under the buttons: none for a level whose
// map gives none, nor for a locked one (its name is for when it opens).
TEST_F(HomeTest, TheLevelSelectShowsTheHighlightedLevelsName) {
  const std::string clean = ReadFixture("clean.tmx");
  const auto named = [&](const std::string& name) {
    std::string map = clean;
    const auto end = map.find('>', map.find("<map")) + 1;
    return map.insert(end, "<properties><property name=\"name\" value=\"" + name + "\"/></properties>");
  };
  resources.AddText("Level1", named("FIRST STEPS"));
  resources.AddText("Level3", named("NOT YET"));
  settings.SetInt("Level", 2);
  OpenHome();
  ShowPanel();
  const auto shown = [&] { return world.FindByName("LevelName")->GetComponent<engine::Label>()->text; };
  EXPECT_EQ(shown(), "FIRST STEPS") << "level 1 is highlighted first";
  Push("MenuRight");
  EXPECT_EQ(shown(), "") << "level 2's map gives no name";
  Push("MenuRight");
  EXPECT_EQ(shown(), "") << "level 3 is locked";
  Push("MenuLeft");
  Push("MenuLeft");
  EXPECT_EQ(shown(), "FIRST STEPS");
}

// A page of the level select is twenty levels: twenty buttons, numbered in reading order, each
// big enough for a fingertip, none over another, the page's arrows, its number or the name line.
TEST_F(HomeTest, APageShowsTwentyLevelsClearOfEachOtherAndOfThePanelsOtherParts) {
  settings.SetInt("Level", kLevels);
  OpenHome();
  ShowPanel();
  const auto overlap = [](const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  std::vector<engine::UiRect> taken;
  for (const char* part : {"Previous", "Next"})
    taken.push_back(world.FindByName(part)->GetComponent<engine::Button>()->rect);
  for (const char* part : {"Page", "LevelName"})
    taken.push_back(world.FindByName(part)->GetComponent<engine::Label>()->rect);
  ASSERT_EQ(panel->_itemList.size(), 20u);
  for (int k = 0; k < LevelPanel::kPageSize; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Item(k), std::to_string(k + 1));
    const engine::UiRect r =
        world.Resolve(panel->_itemList[static_cast<std::size_t>(k)])->GetComponent<engine::Button>()->rect;
    EXPECT_GE(r.width, 88.0f);
    EXPECT_GE(r.height, 88.0f);
    for (const engine::UiRect& other : taken) EXPECT_FALSE(overlap(r, other));
    taken.push_back(r);
  }
  EXPECT_EQ(PageText(), "1/2");
}

TEST_F(HomeTest, TheFirstButtonOfPageTwoStartsLevelTwentyOne) {
  settings.SetInt("Level", 21);
  OpenHome();
  ShowPanel();
  panel->NextPanel();
  world.Frame(kFrame);
  EXPECT_EQ(Item(0), "21");
  Submit();  // the panel's first button is highlighted
  // The button's place is combined with the page: the first button on page index 1 means 20 + 1 =
  // 21.
  EXPECT_EQ(settings.GetInt("CurrentLevel"), 21);
  EXPECT_EQ(world.ActiveScene(), scenes::kGameScene);
}

TEST_F(HomeTest, AfterTheLastLevelTheLevelPastItCannotBeStarted) {
  settings.SetInt("Level", kLevels + 1);  // the last level cleared
  OpenHome();
  ShowPanel();
  panel->NextPanel();
  EXPECT_EQ(Item(4), "25");
  EXPECT_EQ(Item(5), "hidden");
  // LoadLevel counts places from 1, unlike Item, so 6 is the button that Item(5) just reported
  // hidden: 20 + 6 = 26. It is called directly because a hidden button cannot be chosen.
  panel->LoadLevel(6);  // level 26: no map
  world.Frame(kFrame);
  EXPECT_EQ(world.ActiveScene(), scenes::kHomeScene);
  EXPECT_FALSE(settings.HasKey("CurrentLevel"));
}

// The home screen's notice, or "hidden".
std::string Notice(const engine::World& world) {
  const engine::GameObject* notice = world.FindByName("Notice");
  return notice ? notice->GetComponent<engine::Label>()->text : "hidden";
}

// A map the builder refuses would leave the level empty, and the player would only fall.
TEST_F(HomeTest, ALevelWhoseMapIsRefusedGoesBackHomeAndTheHomeScreenSaysWhyOnce) {
  resources.AddText("Level2", "<map orientation=\"orthogonal\"");
  settings.SetInt("Level", 2);
  engine::LogCapture log;
  OpenHome();
  EXPECT_EQ(Notice(world), "hidden");
  panel->LoadLevel(2);  // between frames the level scene loads at once
  ASSERT_EQ(world.ActiveScene(), scenes::kGameScene);
  world.Frame(kFrame);  // its first frame goes home, at the frame's end
  ASSERT_EQ(world.ActiveScene(), scenes::kHomeScene);
  world.Frame(kFrame);
  EXPECT_EQ(Notice(world),
            "LEVEL 2 COULD NOT BE LOADED\ntmx: [Level2.tmx] line 1: XML error: Error parsing start element\ntag");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Level2.tmx] line 1"));
  EXPECT_EQ(scenes::LevelFailure(world), "level 2 could not be built from its map");

  // A good level plays, and the next home screen has nothing more to say.
  OpenHome();
  panel->LoadLevel(1);
  for (int frame = 0; frame < 10; ++frame) world.Frame(kFrame);
  EXPECT_EQ(world.ActiveScene(), scenes::kGameScene);
  world.LoadScene(scenes::kHomeScene);
  world.Frame(kFrame);
  EXPECT_EQ(Notice(world), "hidden");
}

TEST(HomeNotice, ProgressThatIsNotKeptIsShownOnEveryHomeScreenInTwoLinesAtMost) {
  struct Case {
    std::string reason;
    std::string shown;
  };
  const std::string longWord(80, 'x');
  const Case cases[] = {
      {"no preferences folder: Couldn't create directory '/data/game/'",
       "PROGRESS IS NOT SAVED\nno preferences folder: Couldn't create directory '/data/game/'"},
      // Broken at spaces within 66 characters, a longer word where it must, and cut after two lines.
      {"cannot create the settings folder /home/player/.local/share/platformer: Permission denied",
       "PROGRESS IS NOT SAVED\ncannot create the settings folder\n/home/player/.local/share/platformer: Permission "
       "denied"},
      {longWord + " " + longWord,
       "PROGRESS IS NOT SAVED\n" + longWord.substr(0, 66) + "\n" + longWord.substr(0, 14) + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    engine::MemorySettingsStore settings(c.reason);
    engine::Resources resources{""};
    resources.AddText("Level1", ReadFixture("clean.tmx"));
    engine::World world{{&settings, &resources, 1}};
    scenes::Install(world);
    for (int visit = 0; visit < 2; ++visit) {
      world.LoadScene(scenes::kHomeScene);
      world.Frame(kFrame);
      EXPECT_EQ(Notice(world), c.shown);
    }
  }
}

TEST_F(HomeTest, ThePlatformsBackClosesTheLevelSelect) {
  OpenHome();
  Push("Back");  // on the home screen itself: nothing to go back to
  EXPECT_EQ(world.ActiveScene(), scenes::kHomeScene);
  ShowPanel();
  Push("Back");
  EXPECT_FALSE(panelObject->IsActiveSelf());
  EXPECT_EQ(world.ActiveScene(), scenes::kHomeScene);
}

// A page has no end: no QUIT there, and the bottom row is laid out for the buttons it has.
TEST_F(HomeTest, ABrowserPageShowsNoQuitAndCentresTheRowItHas) {
  OpenHome();
  engine::World page{{&settings, &resources, 1, true}};
  scenes::Install(page);
  page.LoadScene(scenes::kHomeScene);
  page.Frame(kFrame);
  const auto rect = [](const engine::World& w, const char* name) {
    return w.FindByName(name)->GetComponent<engine::Button>()->rect;
  };
  ASSERT_NE(world.FindByName("Quit"), nullptr);
  EXPECT_EQ(page.FindByName("Quit"), nullptr);
  EXPECT_FLOAT_EQ(rect(world, "Sound").x + rect(world, "Quit").x + rect(world, "Quit").width, 1280.0f);
  EXPECT_FLOAT_EQ(rect(page, "Sound").x + rect(page, "Options").x + rect(page, "Options").width, 1280.0f);
}

TEST_F(HomeTest, QuitEndsTheGame) {
  OpenHome();
  EXPECT_FALSE(world.QuitRequested());
  home->QuitGame();
  EXPECT_TRUE(world.QuitRequested());
}

// A missing level must not hide the ones after it from the home screen: the pages go up to the
// highest level with a map, in memory or on disk, named in plain decimal.
TEST(HomeLevels, TheLevelMapsAreCountedUpToTheHighestPastAnyGap) {
  engine::Resources resources{""};
  EXPECT_EQ(scenes::CountLevelMaps(resources), 0);
  for (const char* name : {"Level1", "Level2", "Level3", "Level5", "Level07x", "Level"})
    resources.AddText(name, "<map/>");
  EXPECT_EQ(scenes::CountLevelMaps(resources), 5);

  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("home_levels." + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "Maps");
  for (const char* file :
       {"Maps/Level1.tmx", "Maps/Level8.tmx", "Maps/Level09.tmx", "Maps/Level12.png", "Level10000.tmx"}) {
    std::ofstream(folder / file) << "<map/>";
  }
  EXPECT_EQ(scenes::CountLevelMaps(engine::Resources{folder}), 8);
  std::filesystem::remove_all(folder);
}

}  // namespace
