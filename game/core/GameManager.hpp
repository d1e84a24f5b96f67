#pragma once

#include "engine/Component.hpp"

class BackgroundManager;
class CameraController;
class LevelLoad;
class UIManager;

/// The level registry: through these the components of a level find each other, and the
/// level's counters live here. Each registering component clears its entry when destroyed, so
/// an entry is either a live component of the current level or null.
class GameManager final : public engine::Component {
 public:
  static inline LevelLoad* _levelLoad = nullptr;
  static inline CameraController* _camera = nullptr;
  static inline BackgroundManager* _background = nullptr;
  static inline UIManager* _uiManager = nullptr;
  /// The time-out has fired; it fires once per level.
  static inline bool isGameOver = false;
  static inline int _gotCoin = 0;
  static inline int _heart = 0;
  /// Bricks broken in this level, for the run's summary.
  static inline int blocksBroken = 0;

  /// Clears a registry entry if it still points at `self`.
  template <class T>
  static void Unregister(T*& entry, const T* self) {
    if (entry == self) entry = nullptr;
  }

  /// A new level: 3 hearts, no time-out, the stored coin total, no bricks broken.
  void OnStart() override;
};
