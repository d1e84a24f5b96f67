/*
 * Runs a level's countdown and its two possible endings, lost or cleared, and switches the panels
 * that go with them. OnFrame drives the timer and the pause input, while hearts, the clear and the
 * built level arrive as events. `_lost` and `_levelClearStarted` keep the endings apart: whichever
 * is set first refuses the other, and a clear refused during a loss is remembered until Continue.
 * Both endings wait in game time before their panel sets the time scale to 0, so the freeze has to
 * come after the wait.
 */
#include "game/core/UIManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/World.hpp"
#include "game/ads/AdmobAdManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/LevelChoice.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/menu/SoundSwitch.hpp"

namespace {
constexpr double kPanelDelay = 1.0;  // seconds of game time from the game over or clear to its panel

// Whole seconds, rounded up: "1" during the last second, "0" once the time is up.
int WholeSeconds(float seconds) { return static_cast<int>(std::ceil(seconds)); }
}  // namespace

void UIManager::OnCreate() {
  GameManager::Register(GetWorld(), &GameManager::_uiManager, *this);
  if (GameManager* registry = GameManager::Of(GetWorld())) {
    registry->events.heartsChanged.Listen(*this, &UIManager::SetHeart);
    registry->events.levelCleared.Listen(*this, &UIManager::Cleared);
    registry->events.levelBuilt.Listen(*this, &UIManager::TakeLevel);
  }
}

void UIManager::TakeLevel(const LevelBuilt& built) {
  if (built.countdown > 0.0f) {
    // The time already counted (the map is built a frame or two after the level's start) stays
    // counted.
    currentTimer += built.countdown - timeMax;
    // Replaced only after the shift above, which needs the old budget.
    timeMax = built.countdown;
  }
  if (built.music != LevelMusic::Main) PlayLevelMusic(AudioManager::Instance(GetWorld()), built.music);
}

void UIManager::OnDestroy() { GameManager::Unregister(GetWorld(), &GameManager::_uiManager, *this); }

void UIManager::OnStart() {
  // Also right if the level was built before this runs, as TakeLevel has then already put the
  // map's countdown in `timeMax`.
  currentTimer = timeMax;
  ShowCoins();
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) {
    if (IsSoundOn(GetWorld().GetSettings())) {
      audio->ResumeMusic();
    } else {
      audio->OffSound();
    }
  }
}

void UIManager::OnFrame() {
  // Rounding up keeps the count going through the last fraction: 0.3 still reads as 1. Once the
  // time is at or just below 0 it stops, so the label is left at its final value.
  if (WholeSeconds(currentTimer) >= 1) {
    currentTimer -= GetWorld().GetTime().DeltaTime();
    if (engine::Label* timer = GetWorld().Resolve(timerText)) {
      timer->text = std::to_string(WholeSeconds(currentTimer));
    }
  }
  GameManager* registry = GameManager::Of(GetWorld());
  if (WholeSeconds(currentTimer) <= 0 && registry && !registry->isGameOver) {
    // Set before asking BeginGameOver, so the time-out is handled on one frame and not again on
    // each later one. If the last heart went first, or the clear has begun, BeginGameOver refuses
    // and neither the sound nor a second routine starts.
    registry->isGameOver = true;
    if (BeginGameOver()) {
      if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayOutOfTime();
      StartRoutine(GameOver());
    }
  }
  ShowCoins();

  const engine::Input& input = GetWorld().GetInput();
  const OptionsPanel* options = GetWorld().Resolve(optionsPanel);
  // While the options screen shows, a "Pause" press does nothing here, so the game cannot resume
  // underneath it. With another panel up the press reaches Pause(), which ignores it.
  if (input.GetButtonDown("Pause") && !(options && options->IsOpen())) {
    if (IsShown(pausePanel)) {
      Resume();
    } else {
      Pause();
    }
  } else if (input.Interrupted() || input.GetButtonDown(engine::AppButtons::kBack)) {
    // Play stopped from outside, or the platform's back: the level waits, paused; never resumed.
    Pause();
  }
}

void UIManager::SetHeart(int _heart) {
  // The clamp keeps the loop's comparison within the icons there are: 2 hearts show icons 0 and 1
  // and hide icon 2, 5 show all three, -1 shows none.
  const int shown = std::clamp(_heart, 0, static_cast<int>(heart.size()));
  for (int i = 0; i < static_cast<int>(heart.size()); ++i) SetShown(heart[static_cast<std::size_t>(i)], i < shown);
}

// Tests and sets the flag in one call, so when the time and the last heart run out together only
// the first caller gets true and runs GameOver().
bool UIManager::BeginGameOver() {
  if (_lost || _levelClearStarted) return false;
  _lost = true;
  return true;
}

engine::Routine UIManager::GameOver() {
  // The world and the ref are taken before the wait because `this` may be gone after it; from then
  // on the HUD is reached only through the ref.
  engine::World& world = GetWorld();
  const engine::Ref<UIManager> self(this);
  co_await engine::WaitSeconds{kPanelDelay};
  if (UIManager* hud = world.Resolve(self)) hud->ShowRetrieve();
}

void UIManager::ShowRetrieve() {
  GetWorld().GetTime().SetTimeScale(0.0f);
  SetShown(maskPanel, true);
  SetShown(retrievePanel, true);
}

void UIManager::Retrieve() {
  if (AdmobAdManager* ads = AdmobAdManager::Instance(GetWorld())) {
    // The reward arrives later, perhaps after a scene change, so the callback holds a guarded ref
    // instead of a bare `this`. Until it runs, the level stays lost and frozen.
    ads->ShowVideoReward(GetWorld().Guarded(engine::Ref<UIManager>(this), [](UIManager& hud) { hud.Continue(); }));
  }
}

void UIManager::Continue() {
  // Cleared first, because the LevelClear() at the end refuses to start while the level is lost.
  _lost = false;
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->ResumeMusic();
  GameManager* registry = GameManager::Of(GetWorld());
  // The heart is added before continueGranted is raised, so whoever brings the player back finds
  // it already counted: 0 hearts become 1.
  if (registry) registry->SetHearts(registry->_heart + 1);
  GetWorld().GetTime().SetTimeScale(1.0f);
  SetShown(maskPanel, false);
  SetShown(retrievePanel, false);
  if (registry) registry->events.continueGranted.Raise();
  // A clear that came while the level was lost (a boss fell meanwhile) cannot come again: it is now.
  if (std::exchange(_clearWhileLost, false)) LevelClear();
}

// Leaves `_lost` set, so after declining neither a level clear nor another game over can begin.
void UIManager::ShowGameOver() {
  GetWorld().GetTime().SetTimeScale(0.0f);
  SetShown(maskPanel, true);
  SetShown(retrievePanel, false);
  SetShown(gameOverPanel, true);
  if (!LevelChoice::PlayedFile(GetWorld())) GetWorld().GetSettings().SetInt("Coin", Coins());
}

void UIManager::LevelClear() {
  if (_levelClearStarted || _lost) return;
  // Set before the routine starts, so a second call during its one-second wait is turned away, and
  // so is a time-out in that second.
  _levelClearStarted = true;
  StartRoutine(LevelClearIE());
}

void UIManager::Cleared() {
  if (_lost) {
    _clearWhileLost = true;
    return;
  }
  LevelClear();
}

// Both limits are inclusive: of a budget of 100, 75 left gives 3 stars, 74.9 gives 2, 50 gives 2
// and 49.9 gives 1.
int UIManager::Rating(float timeLeft, float budget) {
  if (timeLeft >= 0.75f * budget) return 3;
  if (timeLeft >= 0.5f * budget) return 2;
  return 1;
}

engine::Routine UIManager::LevelClearIE() {
  co_await engine::WaitSeconds{kPanelDelay};
  GetWorld().GetTime().SetTimeScale(0.0f);
  SetShown(maskPanel, true);
  SetShown(levelClearPanel, true);

  // The countdown kept running during the wait above, so that second counts: a clear with 75.5 of
  // 100 left is rated at about 74.5, two stars.
  const int stars = Rating(currentTimer, timeMax);
  _clearedRating = stars;
  // Ratings run from 1 to 3 and the sprites from 0 to 2, hence the -1.
  if (engine::Image* image = GetWorld().Resolve(starImg)) image->sprite = starSpr[static_cast<std::size_t>(stars - 1)];

  // A map played from a file is no numbered level: it keeps the progress as it was.
  if (!LevelChoice::PlayedFile(GetWorld())) {
    engine::SettingsStore& settings = GetWorld().GetSettings();
    const int level = settings.GetInt("CurrentLevel");
    settings.SetInt("Star" + std::to_string(level), stars);
    // However the level was started (from the home screen, or with "Level" still 0 by a command
    // line): the next one is open from now on, and a replay of an earlier one closes nothing.
    if (settings.GetInt("Level") < level + 1) settings.SetInt("Level", level + 1);
    // Moved on last, after the old number has served for the star and the unlock: clearing level 4
    // writes "Star4", raises "Level" to at least 5 and sets "CurrentLevel" to 5.
    settings.SetInt("CurrentLevel", level + 1);
    settings.SetInt("Coin", Coins());
  }

  if (engine::Label* coins = GetWorld().Resolve(coinResultValue)) coins->text = std::to_string(Coins());
}

void UIManager::Pause() {
  // The pause panel counts as showing too, so repeated interruptions change nothing. Keeping pause
  // off the other panels also means Resume() cannot unfreeze a game over or a level clear.
  if (!ShowingPanel().empty()) return;
  GetWorld().GetTime().SetTimeScale(0.0f);
  SetShown(maskPanel, true);
  SetShown(pausePanel, true);
}

// Restarts time without checking what froze it, so call it only while the pause panel is the one
// showing, as OnFrame does.
void UIManager::Resume() {
  GetWorld().GetTime().SetTimeScale(1.0f);
  SetShown(maskPanel, false);
  SetShown(pausePanel, false);
}

void UIManager::ShowOptions() {
  if (OptionsPanel* options = GetWorld().Resolve(optionsPanel)) options->Open();
}

void UIManager::Replay() { LoadScene("Game"); }

void UIManager::Back() { LoadScene("Home"); }

void UIManager::QuitToHome() { LoadScene("Home"); }

// LevelClearIE has already advanced "CurrentLevel", so the map looked up here is the coming
// level's.
void UIManager::NextLevel() {
  engine::World& world = GetWorld();
  // After a map file, home: it has no next level.
  if (!LevelChoice::PlayedFile(GetWorld()) &&
      world.GetResources().Has(LevelChoice::MapResourceName(world.GetSettings().GetInt("CurrentLevel")))) {
    world.LoadScene("Game");
  } else {
    Back();
  }
}

std::string_view UIManager::ShowingPanel() const {
  // Asked before the pause panel, which stays active beneath the options screen and would
  // otherwise be the answer.
  if (const OptionsPanel* options = GetWorld().Resolve(optionsPanel); options && options->IsOpen()) return "options";
  if (IsShown(pausePanel)) return "pause";
  if (IsShown(retrievePanel)) return "continue";
  if (IsShown(gameOverPanel)) return "game over";
  if (IsShown(levelClearPanel)) return "level clear";
  return "";
}

int UIManager::ShownHearts() const {
  return static_cast<int>(
      std::count_if(heart.begin(), heart.end(), [this](engine::ObjectId id) { return IsShown(id); }));
}

int UIManager::Coins() const {
  const GameManager* registry = GameManager::Of(GetWorld());
  return registry ? registry->_gotCoin : 0;
}

void UIManager::ShowCoins() {
  if (engine::Label* coins = GetWorld().Resolve(coinValueText)) coins->text = std::to_string(Coins());
}

void UIManager::SetShown(engine::ObjectId object, bool shown) {
  if (engine::GameObject* target = GetWorld().Resolve(object)) target->SetActive(shown);
}

bool UIManager::IsShown(engine::ObjectId object) const {
  const engine::GameObject* target = GetWorld().Resolve(object);
  // An object that no longer resolves counts as hidden, so unset panels never block a pause.
  return target && target->IsActiveSelf();
}

void UIManager::LoadScene(const char* scene) {
  // The panels whose buttons lead here have set the scale to 0, and the next scene should not
  // start frozen.
  GetWorld().GetTime().SetTimeScale(1.0f);
  GetWorld().LoadScene(scene);
}
