#pragma once

// Writing a tile layer's data the way maps store it, for benchmarks that generate their maps.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

/// `gids` as a map's base64 text of their zlib-compressed little-endian bytes, at
/// compression `level` (1 fast .. 9 small).
std::string ZlibBase64(const std::vector<std::uint32_t>& gids, int level = 6);

}  // namespace bench
