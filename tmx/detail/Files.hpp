#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tmx/Loader.hpp"
#include "tmx/Result.hpp"

namespace tmx::detail {

/// Resolves and reads the files a map names, never leaving the root folder.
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

  /// Whether root-relative `path` names an existing file inside the root.
  bool Exists(const std::string& path) const;

 private:
  /// The canonical on-disk path of `path`, or an error message.
  Result<std::filesystem::path> Locate(const std::string& path) const;

  const LoadOptions& _options;
  mutable std::optional<std::filesystem::path> _root;  // canonical root, found when first needed; empty if missing
};

}  // namespace tmx::detail
