#pragma once

// A map made with the level kit names the kit's templates and their pictures: a copy of such a
// map in a folder of its own needs them beside it, as its tileset pictures.

#include <filesystem>

namespace test {

/// Copies the kit of the maps folder `maps` (templates/, objects.tsx, objects/) into `folder`,
/// keeping what is there.
inline void CopyMapKit(const std::filesystem::path& maps, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const auto options = fs::copy_options::recursive | fs::copy_options::skip_existing;
  for (const char* part : {"templates", "objects.tsx", "objects"}) fs::copy(maps / part, folder / part, options);
}

}  // namespace test
