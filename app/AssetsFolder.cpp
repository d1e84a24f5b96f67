/*
 * Resolves the running executable's real path, symlinks included, and probes two folders relative
 * to it for a Maps subfolder.
 */
#include "app/AssetsFolder.hpp"

#include <system_error>

namespace app {

std::filesystem::path DefaultAssetsFolder(const std::filesystem::path& installed) {
  std::error_code ec;
  const auto program = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return "assets";
  const std::filesystem::path folder = program.parent_path();
  const std::filesystem::path build = folder.parent_path() / "assets";
  for (const std::filesystem::path& candidate : {build, (folder / installed).lexically_normal()}) {
    // With ec passed, an unreadable candidate counts as absent instead of throwing.
    if (std::filesystem::is_directory(candidate / "Maps", ec)) return candidate;
  }
  return build;
}

}  // namespace app
