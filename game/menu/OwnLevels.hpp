#pragma once

// The levels of the player's own: the Tiled maps in the "levels" folder of the player's data
// folder, which the run mounts in its resources under kOwnLevelsFolder. One that does not read
// as the level builder reads it is listed with the first error --check-map finds in it, to be
// shown, never played.

#include <string>
#include <vector>

namespace engine {
class Resources;
}

inline constexpr const char* kOwnLevelsFolder = "OwnLevels";

struct OwnLevel {
  std::string name;     ///< the file's name without ".tmx"
  std::string problem;  ///< why it cannot be played (the checker's first error); "" when it can
};

/// The own levels in name order; none when the run mounted no folder for them.
std::vector<OwnLevel> FindOwnLevels(const engine::Resources& resources);
