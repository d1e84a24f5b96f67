#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// `game --check-map [--root DIR] FILE...`: prints every error and warning of each map, one
/// line each. Returns 0 when all are clean, 1 when there are only warnings, 2 when some map
/// cannot be read or built. What a map names and its root lacks is looked for in `kit` (the
/// game's own maps folder), as the game does.
int CheckMaps(const std::vector<std::string>& files, const std::string& root, const std::filesystem::path& kit);

}  // namespace app
