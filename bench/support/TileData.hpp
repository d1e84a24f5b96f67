#pragma once

// Writing a tile layer's data the way maps store it, for benchmarks that generate their maps.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr const char* kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// `bytes` as base64 text, padded with '='.
std::string Base64(std::string_view bytes);

/// The little-endian bytes of `gids`, as tile data stores them before encoding.
std::string GidBytes(const std::vector<std::uint32_t>& gids);

/// `gids` as a map's base64 text of their zlib-compressed little-endian bytes, at
/// compression `level` (1 fast .. 9 small).
std::string ZlibBase64(const std::vector<std::uint32_t>& gids, int level = 6);

}  // namespace bench
