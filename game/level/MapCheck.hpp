#pragma once

// Reads a level map as the game would and lists what would go wrong or be skipped.

#include <filesystem>
#include <string>
#include <vector>

#include "tmx/Loader.hpp"

namespace level {

struct MapCheckReport {
  /// The map cannot be read or built (the level would stay empty), cannot be seen as made (a
  /// tileset picture is missing), or cannot be finished (no player start, no finish or boss, a
  /// castle with no room).
  std::vector<std::string> errors;
  /// Things the game skips or cannot use (unknown object layers, objects without the
  /// properties they need or with numbers the builder cannot hold, values that name nothing)
  /// and mistakes that spoil a level without stopping it (objects outside the map, paths into
  /// walls, ground tiles and colliders that disagree, gaps with no trap below).
  std::vector<std::string> warnings;
};

/// Checks the map file at `file` with the reader and limits the game uses; every file it names
/// is found as `options` say (its root empty: the map's own folder). Each line is prefixed with the file
/// name as given. Lines of one kind (the same text but for numbers and quoted names) are kept
/// to the first 20, then one line counts the rest. Time is linear in the map's size, but for the
/// cells its ellipses and polygons cover.
MapCheckReport CheckMapFile(const std::filesystem::path& file, const tmx::LoadOptions& options);

/// The gaps in the level numbers of the folders that `files` lie in: for each folder holding
/// one of them named "Level<N>.tmx", one error per missing number below its highest, since the
/// levels after a missing one can never be unlocked by play. Prefixed with the folder as given.
std::vector<std::string> CheckLevelNumbers(const std::vector<std::filesystem::path>& files);

}  // namespace level
