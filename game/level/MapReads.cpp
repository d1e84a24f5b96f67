/*
 * Tells whether a map file loads and is orthogonal, dropping any load error's details.
 */
#include "game/level/MapReads.hpp"

namespace level {

bool MapReads(const std::filesystem::path& file, const tmx::LoadOptions& options) {
  const auto map = tmx::LoadMapFile(file, options);
  return map && map->orientation == tmx::Orientation::Orthogonal;
}

}  // namespace level
