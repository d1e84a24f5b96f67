#pragma once

#include <filesystem>

namespace app {

/// The assets folder of the running program, found from the program's own folder, so that it
/// runs from its build tree and from any install prefix: `<program's folder>/../assets` (a
/// build), else `<program's folder>/<installed>` (an install, e.g. ../share/castle-dash),
/// whichever holds the game's maps first. When neither does, the build's, for the error.
std::filesystem::path DefaultAssetsFolder(const std::filesystem::path& installed);

}  // namespace app
