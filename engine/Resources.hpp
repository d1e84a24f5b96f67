#pragma once

// Text resources (maps, definitions) loaded by name from the assets folder.
//
// Names come from outside (maps name other files, the command line names levels), so a name
// never reaches a file outside the assets folder: absolute paths, "..", backslashes, control
// bytes and anything that resolves outside the folder (symbolic links included) are refused.
//
// A folder elsewhere can be mounted under a name: "<name>/..." is then looked for in that
// folder first, and in the assets folder's own <name>/ only where the mounted one lacks it
// (a map file played from where the designer saves it, the maps of a checkout over the
// build's copies, the player's own levels). What a mounted folder holds must stay inside it.
// A mount may fall back on another folder of the assets for the files it lacks (a map saved
// anywhere finds the tileset pictures and templates it names among the game's own maps).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  /// The file LoadText would read for `name`; nullopt for a missing, unsafe or in-memory one.
  std::optional<std::filesystem::path> FileOf(std::string_view name) const;

  /// Mounts `folder` (it need not exist) under `name`, one plain path component; a name
  /// mounted before is replaced. The unqualified search of LoadText goes through a mounted
  /// folder only where it lies over a subfolder of root. `fallback`, when given, names the
  /// resource folder (e.g. "Maps") where Resolve looks for a file the mounted folder lacks.
  void Mount(std::string name, std::filesystem::path folder, std::string fallback = {});
  /// The folder mounted under `name`, or nullptr.
  const std::filesystem::path* Mounted(std::string_view name) const {
    const auto it = _mounts.find(name);
    return it == _mounts.end() ? nullptr : &it->second.folder;
  }
  /// The folder on disk that Resolve falls back on for resource folder `name`: its mount's
  /// fallback, resolved; nullopt when it has none.
  std::optional<std::filesystem::path> FallbackFolder(std::string_view name) const;
  /// The names without `extension` of the regular files with it in `folder` (a mounted one and
  /// root's own), sorted, each once; names that could not be loaded are left out.
  std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

  /// The names starting with `prefix` that LoadText would find, each once, in no set order: the
  /// added texts and the files of root and its immediate subfolders, without their extension.
  std::vector<std::string> NamesStartingWith(std::string_view prefix) const;

  /// Adds or replaces an in-memory text under exactly `name`, for tests and generated data.
  void AddText(std::string name, std::string text);

  /// The assets folder as given to the constructor.
  const std::filesystem::path& Root() const { return _root; }

  /// `<root>/<relativePath>` (lexically normalised), or the same in the folder mounted over
  /// its first component when that one has it, else in its mount's fallback folder when that
  /// one has it, when the path is safe and does not resolve outside its folder through
  /// existing links; whether the file exists is not checked otherwise. Unsafe: nullopt and
  /// one warning.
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
  // Where a root-relative path may lie, in the order they are tried: the mounted folder's
  // copy (when its first component is mounted), with `withFallback` then the places of the
  // same path in the mount's fallback folder, then root's own. Each with its folder.
  struct Place {
    std::filesystem::path folder;
    std::filesystem::path path;
  };
  std::vector<Place> Places(const std::filesystem::path& relative, bool withFallback = false) const;

  struct MountedFolder {
    std::filesystem::path folder;
    std::string fallback;
  };
  std::filesystem::path _root;
  std::map<std::string, std::string, std::less<>> _texts;
  std::map<std::string, MountedFolder, std::less<>> _mounts;
};

}  // namespace engine
