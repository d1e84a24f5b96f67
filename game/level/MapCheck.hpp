#pragma once

// Reads a level map as the game would and lists what would go wrong or be skipped.

#include <filesystem>
#include <string>
#include <vector>

namespace level {

struct MapCheckReport {
  /// The map cannot be read or built (the level would stay empty), or cannot be seen as made
  /// (a tileset picture is missing).
  std::vector<std::string> errors;
  /// Things the game skips or cannot use (unknown object layers, objects without the
  /// properties they need or with numbers the builder cannot hold, external tilesets, a
  /// missing player start, ...).
  std::vector<std::string> warnings;
};

/// Checks the map file at `file` with the reader and limits the game uses; every file it names
/// must stay inside `root` (empty: the map's own folder). Each line is prefixed with the file
/// name as given. Lines of one kind (the same text but for numbers and quoted names) are kept
/// to the first 20, then one line counts the rest. Time is linear in the map's size.
MapCheckReport CheckMapFile(const std::filesystem::path& file, const std::filesystem::path& root);

}  // namespace level
