/*
 * Lists the maps in the mounted folder and tries to read each, keeping the failures in the list
 * with a reason.
 */
#include "game/menu/OwnLevels.hpp"

#include "engine/Resources.hpp"
#include "engine/TiledMap.hpp"
#include "game/level/MapCheck.hpp"
#include "game/level/MapReads.hpp"

std::vector<OwnLevel> FindOwnLevels(const engine::Resources& resources) {
  std::vector<OwnLevel> levels;
  const std::filesystem::path* folder = resources.Mounted(kOwnLevelsFolder);
  if (!folder) return levels;
  const tmx::LoadOptions options = engine::MapLoadOptions(resources, kOwnLevelsFolder);
  for (std::string& name : resources.List(kOwnLevelsFolder, ".tmx")) {
    const std::filesystem::path file = *folder / (name + ".tmx");
    std::string problem;
    if (!level::MapReads(file, options)) {
      const level::MapCheckReport report = level::CheckMapFile(file, options);
      // An empty problem marks a map as playable, so a failed map needs some text even when the
      // checker reports nothing. Below, 9 is the length of ": error: ".
      problem = report.errors.empty() ? "does not read" : report.errors.front();
      // The line less the file it names, which the list shows already.
      if (const std::size_t at = problem.find(": error: "); at != std::string::npos) problem.erase(0, at + 9);
    }
    levels.push_back({std::move(name), std::move(problem)});
  }
  return levels;
}
