#include "game/menu/OwnLevels.hpp"

#include "engine/Resources.hpp"
#include "game/level/MapCheck.hpp"

std::vector<OwnLevel> FindOwnLevels(const engine::Resources& resources) {
  std::vector<OwnLevel> levels;
  const std::filesystem::path* folder = resources.Mounted(kOwnLevelsFolder);
  if (!folder) return levels;
  for (std::string& name : resources.List(kOwnLevelsFolder, ".tmx")) {
    const level::MapCheckReport report = level::CheckMapFile(*folder / (name + ".tmx"), *folder);
    std::string problem;
    if (!report.errors.empty()) {
      // The line less the file it names, which the list shows already.
      problem = report.errors.front();
      if (const std::size_t at = problem.find(": error: "); at != std::string::npos) problem.erase(0, at + 9);
    }
    levels.push_back({std::move(name), std::move(problem)});
  }
  return levels;
}
