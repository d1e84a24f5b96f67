#pragma once

#include <filesystem>

#include "tools/assetgen/Image.hpp"

namespace assetgen {

/// Writes `image` as an 8-bit RGBA PNG, creating missing folders. The bytes depend only on
/// the pixels (no time stamp), so repeated runs give identical files. Throws std::runtime_error
/// naming the file on failure.
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace assetgen
