#pragma once

#include "engine/Component.hpp"
#include "game/core/LevelEvents.hpp"

class BackgroundManager;
class CameraController;
class LevelLoad;
class UIManager;

/// The level registry: through it the components of a level find each other, the level's
/// counters live here, and so do its events. One per level scene and found through its world,
/// so two worlds keep their own. The level scene makes it first, so that every component finds
/// it at its own creation (and listens to the events there). Each registering component clears
/// its entry when destroyed, so an entry is either a live component of this level or null.
class GameManager final : public engine::Component {
 public:
  /// `world`'s registry; null outside a level.
  static GameManager* Of(const engine::World& world);

  LevelLoad* _levelLoad = nullptr;
  CameraController* _camera = nullptr;
  BackgroundManager* _background = nullptr;
  UIManager* _uiManager = nullptr;
  /// The time-out has fired; it fires once per level.
  bool isGameOver = false;
  int _gotCoin = 0;
  int _heart = 0;
  /// Bricks broken in this level, for the run's summary.
  int blocksBroken = 0;
  LevelEvents events;

  /// `entry` of `world`'s registry; null outside a level.
  template <class T>
  static T* Entry(const engine::World& world, T* GameManager::*entry) {
    const GameManager* registry = Of(world);
    return registry ? registry->*entry : nullptr;
  }
  /// Points `entry` of `world`'s registry at `self`; nothing outside a level.
  template <class T>
  static void Register(const engine::World& world, T* GameManager::*entry, T& self) {
    if (GameManager* registry = Of(world)) registry->*entry = &self;
  }
  /// Clears `entry` of `world`'s registry if it still points at `self`.
  template <class T>
  static void Unregister(const engine::World& world, T* GameManager::*entry, const T& self) {
    GameManager* registry = Of(world);
    if (registry && registry->*entry == &self) registry->*entry = nullptr;
  }

  /// Becomes its world's registry.
  void OnCreate() override;
  /// A new level: 3 hearts, no time-out, the stored coin total, no bricks broken.
  void OnStart() override;

  /// `_heart` = `hearts`, and the level hears of it (heartsChanged).
  void SetHearts(int hearts);
};
