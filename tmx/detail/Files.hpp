#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tmx/Loader.hpp"
#include "tmx/Result.hpp"

namespace tmx::detail {

/// Resolves and reads the files a map names, never leaving the root folder (or, for a file
/// the root lacks, the fallback root).
class Files {
 public:
  explicit Files(const LoadOptions& options);

  /// Resolves `reference` as written in the file `from` (both root-relative) to a normalised
  /// root-relative path, or sets `error` and returns nullopt: absolute paths and `..` past the
  /// root are refused. Pure string work; the disk is not touched.
  static std::optional<std::string> Resolve(std::string_view from, std::string_view reference, std::string& error);

  /// The bytes of the root-relative `path` (at most kMaxFileBytes). On disk the canonical path
  /// must lie inside the root, so a symlink cannot lead out. Errors carry only a message.
  Result<std::string> Read(const std::string& path) const;

  /// Whether root-relative `path` names an existing file inside the root (or the fallback root).
  bool Exists(const std::string& path) const;

 private:
  /// The canonical on-disk path of `path`, or an error message.
  Result<std::filesystem::path> Locate(const std::string& path) const;

  const LoadOptions& _options;
  // The canonical root and fallback root, found when first needed; empty where missing or none.
  mutable std::optional<std::array<std::filesystem::path, 2>> _roots;
};

}  // namespace tmx::detail
