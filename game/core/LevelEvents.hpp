#pragma once

// The level's events: what happens in a level that other parts of it act on. The level core
// owns them, one set per level in its registry (GameManager::events). The level builder, the
// player and the flow (the level manager, the HUD) raise them; the HUD, the intro, the
// background, the camera, the player and the level manager listen. So the parts of a level meet
// without including each other: the player does not call the level manager that calls it back,
// and the registry does not call the HUD.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/World.hpp"
#include "game/core/LevelMusic.hpp"

/// One kind of event. Listeners are components, called in the order they began to listen, and
/// only while they live; they listen once, at their creation.
template <class... Args>
class LevelEvent {
 public:
  template <class T>
  void Listen(T& listener, void (T::*handler)(Args...)) {
    const engine::World* world = &listener.GetWorld();
    _listeners.push_back([world, ref = engine::Ref<T>(&listener), handler](Args... args) {
      if (T* target = world->Resolve(ref)) (target->*handler)(args...);
    });
  }

  void Raise(Args... args) const {
    // By index, and each taken before it is called: a listener may make others listen.
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
      const std::function<void(Args...)> listener = _listeners[i];
      listener(args...);
    }
  }

 private:
  std::vector<std::function<void(Args...)>> _listeners;
};

/// What the level builder made of the map, once its object pass is done.
struct LevelBuilt {
  /// The intro's title: "LEVEL 3", or a map file's name.
  std::string title;
  /// What the map says of its level: its name ("" when none), its countdown in seconds (0: the
  /// HUD's own), its song.
  std::string name;
  float countdown = 0.0f;
  LevelMusic music = LevelMusic::Main;
  /// The tileset image's file name as the map writes it; it picks the background.
  std::string tileset;
  /// The bonus area has the sea.
  bool isSea = false;
  /// Where the player starts: the map's "player" object, or a start asked for further in, where
  /// the player is brought as at a respawn.
  engine::Vec3 start{0.0f};
  bool startAskedFor = false;
  /// Where the pipes lead: into the bonus area, and back out to the level.
  engine::Vec3 fallPosition{0.0f};
  engine::Vec3 spawnPosition{0.0f};
  /// Where the camera stops: the level's exit and its rightmost barrier (an x of 0: none).
  engine::Vec3 exitPosition{0.0f};
  engine::Vec3 firstEnemyObstacle{0.0f};
};

struct LevelEvents {
  /// The builder has built the level from its map.
  LevelEvent<const LevelBuilt&> levelBuilt;
  /// The player met its death: a trap, its health used up, crushed, or out of the level's bounds.
  LevelEvent<> playerDied;
  /// The hearts left changed (a new level, a death, a continue), to this many.
  LevelEvent<int> heartsChanged;
  /// The continue offer's reward: the player comes back.
  LevelEvent<> continueGranted;
  /// The player came out of a pipe: into the bonus area (true), or back in the level (false).
  LevelEvent<bool> playerChangedArea;
  /// The castle gate took the player in, or the boss fell.
  LevelEvent<> levelCleared;
};
