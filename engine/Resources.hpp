#pragma once

// Text resources (maps, definitions) loaded by name from the assets folder.
//
// Names come from outside (maps name other files, the command line names levels), so a name
// never reaches a file outside the assets folder: absolute paths, "..", backslashes, control
// bytes and anything that resolves outside the folder (symbolic links included) are refused.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tmx/Limits.hpp"

namespace engine {

class Resources final {
 public:
  /// Largest resource file read, bytes; bigger files are refused with a warning. Maps are the
  /// largest texts, so this is the map reader's own bound: a map the checker reads, loads.
  static constexpr std::uintmax_t kMaxFileBytes = tmx::kMaxFileBytes;

  /// `root` is the assets folder; it need not exist (nothing is found then).
  explicit Resources(std::filesystem::path root);

  /// The text of resource `name`, e.g. "Level1" or "Maps/Level1". Texts added with AddText
  /// win; otherwise the first regular file among `<root>/<name>`, `<name>.txt`, `<name>.tmx`,
  /// then the same in each immediate subfolder of root in sorted order.
  /// Missing: nullopt, nothing logged (the caller decides). Unsafe name, a match outside
  /// root, a file over kMaxFileBytes or a read error: nullopt and one warning.
  std::optional<std::string> LoadText(std::string_view name) const;

  /// Whether LoadText would find `name` (it may still fail to read it), without reading it.
  /// An unsafe name: false and one warning.
  bool Has(std::string_view name) const;

  /// Adds or replaces an in-memory text under exactly `name`, for tests and generated data.
  void AddText(std::string name, std::string text);

  /// The assets folder as given to the constructor.
  const std::filesystem::path& Root() const { return _root; }

  /// `<root>/<relativePath>` (lexically normalised) when the path is safe and does not
  /// resolve outside root through existing links; whether the file exists is not checked.
  /// Unsafe: nullopt and one warning.
  std::optional<std::filesystem::path> Resolve(std::string_view relativePath) const;

 private:
  // Where a name's text is: an added text, or a file below the (canonical) root; neither when
  // it is missing or unsafe.
  struct Found {
    const std::string* text = nullptr;
    std::filesystem::path root;
    std::filesystem::path file;
  };
  Found Find(std::string_view name) const;

  std::filesystem::path _root;
  std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace engine
