#pragma once

// Level1 and Level2 as they were when the recorded runs of tests/data were made: the tests and
// benchmarks that need a map that never changes (the runs, the blocks and pickups met on the way,
// the frame costs) play these, while the shipped maps are redesigned at will. They name no
// templates (saved with them detached); the folder lies over the assets' own "Maps", so their
// tileset pictures come from there.

#include <string>

#include "engine/Resources.hpp"

namespace test {

/// The folder of the fixed maps: tests/data/levels.
inline std::string FixtureLevelsFolder() { return std::string(GAME_SOURCE_DIR) + "/tests/data/levels"; }

/// The game's assets (from the source tree) with the fixed Level1 and Level2 in place of the shipped ones.
inline engine::Resources FixtureLevels() {
  engine::Resources resources{std::string(GAME_SOURCE_DIR) + "/assets"};
  resources.Mount("Maps", FixtureLevelsFolder());
  return resources;
}

}  // namespace test
