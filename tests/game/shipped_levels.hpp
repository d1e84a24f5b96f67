#pragma once

// The levels the game ships a map of, by number. The level select leaves a button for a number
// without a map (a level still being made), so the tests of every shipped level go by the maps
// there are instead of counting up to the highest.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Resources.hpp"
#include "game/scenes/HomeScene.hpp"

namespace test {

inline std::filesystem::path ShippedAssets() { return std::filesystem::path(GAME_SOURCE_DIR) / "assets"; }

inline std::filesystem::path ShippedMap(int level) {
  return ShippedAssets() / "Maps" / ("Level" + std::to_string(level) + ".tmx");
}

/// Level1, Level2, ...: every level up to the highest the assets hold whose map is there.
inline std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  const int highest = scenes::CountLevelMaps(engine::Resources{ShippedAssets()});
  for (int level = 1; level <= highest; ++level) {
    if (std::filesystem::exists(ShippedMap(level))) levels.push_back(level);
  }
  return levels;
}

}  // namespace test
