#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "tmx/Map.hpp"
#include "tmx/Result.hpp"

namespace tmx {

/// Reads a file by its root-relative, '/'-separated, normalised path (e.g. "tilesets/a.tsx").
/// Return the bytes, or a LoadError whose message says why (its other fields are ignored).
using FileReader = std::function<Result<std::string>(const std::string& path)>;
/// Tells whether a root-relative path names an existing file.
using FileExists = std::function<bool(const std::string& path)>;

/// How a map and the files it names are found.
///
/// Every file a map names (external tilesets, templates, images) is resolved relative to the
/// file that names it and must stay inside `root`: absolute paths and `..` past the root are
/// errors. On disk, symlinks are followed and the canonical path must still lie in the root
/// (or in `fallbackRoot`, for a file found there).
struct LoadOptions {
  /// Folder that every referenced file must stay inside. LoadMapFile: empty = the map's own
  /// folder. ParseMap: empty = the current directory.
  std::filesystem::path root;
  /// Also require every image (tileset, tile and image-layer images) to exist. Images are never
  /// opened; the map builder loads them through Image::path.
  bool checkImages = false;
  /// When set, tilesets and templates are read through this instead of from disk under `root`.
  FileReader readFile;
  /// When set, image existence checks use this instead of the disk.
  FileExists fileExists;
  /// Where a file the map names is looked for when `root` lacks it: the same root-relative
  /// path under this folder, which the file must then stay inside (a kit of shared tilesets
  /// and templates, say). Empty: nowhere. The map itself is never looked for here.
  std::filesystem::path fallbackRoot;
};

/// Reads and parses the map file at `file` (a path on disk). The map's path inside the root
/// (LoadOptions::root, default: the file's folder) becomes Map::path and names the map in
/// errors. Never throws.
Result<Map> LoadMapFile(const std::filesystem::path& file, LoadOptions options = {});

/// Parses map text held in memory. `mapPath` is the map's root-relative path: it names the map
/// in errors and is the base for the relative paths the map contains. Never throws.
Result<Map> ParseMap(std::string_view text, std::string_view mapPath, const LoadOptions& options = {});

}  // namespace tmx
