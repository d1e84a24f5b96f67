/*
 * Checks the numbering of the given files as a set, then each map by itself, printing the findings
 * to stdout and folding them into one exit status that never falls.
 */
#include "app/CheckMapCommand.hpp"

#include <cstdio>

#include "engine/TextFields.hpp"
#include "game/level/MapCheck.hpp"

namespace app {

int CheckMaps(const std::vector<std::string>& files, const std::string& root, const std::filesystem::path& kit) {
  tmx::LoadOptions options;
  options.root = root;
  options.fallbackRoot = kit;
  int status = 0;
  const std::vector<std::string> gaps = level::CheckLevelNumbers({files.begin(), files.end()});
  for (const std::string& line : gaps) std::printf("%s\n", engine::Printable(line).c_str());
  if (!gaps.empty()) status = 2;
  for (const std::string& file : files) {
    const auto report = level::CheckMapFile(file, options);
    // A line may quote bytes of the map itself, which need not be printable.
    for (const std::string& line : report.errors) std::printf("%s\n", engine::Printable(line).c_str());
    for (const std::string& line : report.warnings) std::printf("%s\n", engine::Printable(line).c_str());
    if (!report.errors.empty()) {
      status = 2;
    } else if (!report.warnings.empty() && status == 0) {
      // Warnings raise the status only from 0, so a 2 set by the numbering check or by an earlier
      // file stays.
      status = 1;
    }
  }
  return status;
}

}  // namespace app
