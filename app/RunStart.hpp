#pragma once

#include <optional>

#include "app/HeadlessRunner.hpp"
#include "engine/InputScript.hpp"

namespace engine {
class World;
}

namespace app {

/// A run's first scene, ready in the world, with its scripted input if it has one.
struct StartedRun {
  bool ok = false;
  std::optional<engine::InputScript> script;
};

/// Checks the options against a world the game is installed in (the scene exists; the level
/// asked for, or else level 1, has a map), reads the input script, chooses the first scene
/// (the one asked for; else "Game" when a level is given; else the home screen) and, for
/// "Game", the level (the one asked for; else the stored one; else 1), and loads the scene.
/// On bad options prints one line on stderr and returns !ok.
StartedRun StartRun(engine::World& world, const RunOptions& options);

}  // namespace app
