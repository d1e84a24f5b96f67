#pragma once

#include "engine/Component.hpp"

/// The level's HUD. This holds what the level's lifecycle calls: the heart display and the
/// game over; the countdown, panels and level clear come with the HUD's own work.
class UIManager final : public engine::Component {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  /// Shows `_heart` heart icons.
  void SetHeart(int _heart);
  int ShownHearts() const { return _shownHearts; }

  /// Waits 1 second of game time, then freezes time and opens the continue offer.
  engine::Routine GameOver();
  bool IsRetrieveShown() const { return _retrieveShown; }

 private:
  void ShowRetrieve();

  int _shownHearts = 0;
  bool _retrieveShown = false;
};
