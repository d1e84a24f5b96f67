#pragma once
// Files for tests: a file read whole, and a scratch folder of a test's own.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace test {

// The bytes of `file`; empty when it cannot be read (the test's own expectations say why).
inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A new, empty folder under the system's temporary folder, named after `prefix` and unique to
// this call, so tests running at once never share one; empty when it cannot be made.
inline std::filesystem::path MakeScratchFolder(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + ".XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace test
