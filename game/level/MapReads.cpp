#include "game/level/MapReads.hpp"

#include "tmx/Loader.hpp"

namespace level {

bool MapReads(const std::filesystem::path& file, const std::filesystem::path& root) {
  tmx::LoadOptions options;
  options.root = root;
  const auto map = tmx::LoadMapFile(file, options);
  return map && map->orientation == tmx::Orientation::Orthogonal;
}

}  // namespace level
