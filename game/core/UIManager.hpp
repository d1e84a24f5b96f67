#pragma once

#include <array>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Sprite.hpp"
#include "engine/Ui.hpp"
#include "game/core/LevelEvents.hpp"
#include "game/menu/OptionsPanel.hpp"

/// The level's HUD and everything around the play of a level: the countdown, the coin total
/// and the hearts; pause and resume; the game over with its continue offer (a rewarded video
/// buys one more heart); the level clear with its star rating and the progress it stores
/// ("Star" + n, "CurrentLevel", "Coin", and "Level" raised to the next level if it was below);
/// the scene changes of the panels' buttons.
///
/// Every modal panel shows over `maskPanel` and freezes the game (time scale 0); resuming,
/// a continue and every scene change set the time scale back to 1, except `NextLevel`, whose
/// new level does so itself.
class UIManager final : public engine::Component {
 public:
  engine::ObjectId maskPanel;
  engine::ObjectId pausePanel;
  /// The continue offer: watch a video for one more heart, or decline.
  engine::ObjectId retrievePanel;
  engine::ObjectId gameOverPanel;
  engine::ObjectId levelClearPanel;
  /// Time left in whole seconds, rounded up; "0" once it has run out.
  engine::Ref<engine::Label> timerText;
  engine::Ref<engine::Label> coinValueText;
  /// The level's time budget, seconds: the scene's, or what the map says once it is built.
  float timeMax = 0.0f;
  /// The heart icons; index 0 is the last one to go.
  std::array<engine::ObjectId, 3> heart;
  /// The ratings of one, two and three stars.
  std::array<engine::Sprite, 3> starSpr;
  /// Shows the rating on the level-clear panel.
  engine::Ref<engine::Image> starImg;
  /// The coin total on the level-clear panel.
  engine::Ref<engine::Label> coinResultValue;
  /// The continue offer's watch-video button (scene set-up only).
  engine::Ref<engine::Button> watchAdButton;
  /// The options screen, opened from the pause panel.
  engine::Ref<OptionsPanel> optionsPanel;

  /// Registers as the level's HUD; shows the hearts the level has and clears the level when it
  /// is cleared (the level's events heartsChanged and levelCleared).
  void OnCreate() override;
  void OnDestroy() override;
  /// The full time budget, the coin total, and the sound as the stored switch has it: the
  /// music back on after a jingle of the last level, or everything muted when the switch is
  /// off (also when the level was started without passing the home screen).
  void OnStart() override;
  /// The countdown and its time-out, the coin total, and the "Pause" button (pauses during
  /// play, resumes when paused; nothing while the options screen shows). Play interrupted
  /// from outside (the window lost its focus, a controller went away) pauses too, so the
  /// player comes back to the pause panel; so does the platform's "Back" (a browser's back).
  void OnFrame() override;

  /// Shows min(`_heart`, 3) heart icons, none for 0 or less.
  void SetHeart(int _heart);
  /// The level is lost (out of time, or the last heart gone): true when this starts its game
  /// over, and the caller then runs GameOver(). A level is either lost or cleared, and one loss
  /// opens one continue offer: false while a loss waits for its continue, or once the level
  /// clear has begun.
  bool BeginGameOver();
  /// Waits 1 second of game time, then freezes time and opens the continue offer. The level
  /// manager runs it too, so it does nothing if the HUD has gone meanwhile.
  engine::Routine GameOver();
  /// Asks the rewarded-video manager for the video; once it is watched to the reward, the
  /// player continues with one more heart. Nothing changes here when no video can be shown.
  void Retrieve();
  /// The continue declined: the game-over panel instead, and the coin total stored.
  void ShowGameOver();
  /// Rates the level and stores the progress 1 second of game time later. Only the first
  /// call of a level counts (the gate and a boss may both end it), and none while it is lost.
  void LevelClear();

  /// Freezes the game under the pause panel; nothing while another panel shows.
  void Pause();
  void Resume();
  /// Opens the options screen over the pause panel.
  void ShowOptions();
  /// Plays "CurrentLevel" again (after a level clear, that is already the next level).
  void Replay();
  void Back();
  void QuitToHome();
  /// Plays "CurrentLevel", or goes home when it has no map (the last level was cleared).
  void NextLevel();

  /// Stars for `timeLeft` of a budget of `budget`: 3 from 0.75 of it, 2 from half, else 1.
  static int Rating(float timeLeft, float budget);

  float TimeLeft() const { return currentTimer; }
  /// A loss waits for its continue (or was declined).
  bool IsLost() const { return _lost; }
  /// The stars the level clear gave, once it has rated the level; 0 before.
  int ClearedRating() const { return _clearedRating; }
  /// The modal panel showing: "options" (over the pause panel), "pause", "continue", "game
  /// over", "level clear", or "".
  std::string_view ShowingPanel() const;
  int ShownHearts() const;

 private:
  void ShowRetrieve();
  engine::Routine LevelClearIE();
  /// The built level's own countdown (which the rating then goes by) and song.
  void TakeLevel(const LevelBuilt& built);
  /// The level is cleared (levelCleared): the level clear, or, while the level is lost (a boss
  /// fell during the game over's wait; the castle gate takes nobody then), the clear as soon as
  /// a continue brings the player back.
  void Cleared();
  /// The reward of the continue offer: music, a heart, time, panels, the player back.
  void Continue();
  /// The level's coin total; 0 outside a level.
  int Coins() const;
  void ShowCoins();
  void SetShown(engine::ObjectId object, bool shown);
  bool IsShown(engine::ObjectId object) const;
  void LoadScene(const char* scene);

  float currentTimer = 0.0f;
  bool _levelClearStarted = false;
  bool _lost = false;
  bool _clearWhileLost = false;
  int _clearedRating = 0;
};
