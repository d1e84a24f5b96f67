/*
 * Turns tile gids into map text in steps: their bytes are copied out, optionally packed by zlib,
 * then written as base64.
 */
#include "bench/support/TileData.hpp"

#include <zlib.h>

#include <cstring>
#include <string_view>

namespace bench {

std::string Base64(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() / 3 * 4 + 4);
  std::size_t i = 0;
  auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])); };
  // Adding to i, not subtracting from the size, avoids unsigned wraparound on inputs under three
  // bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    std::uint32_t v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) out += kBase64Digits[(v >> shift) & 63];
  }
  if (i < bytes.size()) {
    // Missing bytes count as zero bits: the single byte 77 gives digits 19 and 16, so "TQ==".
    std::uint32_t v = byte(i) << 16 | (i + 1 < bytes.size() ? byte(i + 1) << 8 : 0);
    out += kBase64Digits[v >> 18];
    out += kBase64Digits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64Digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string GidBytes(const std::vector<std::uint32_t>& gids) {
  std::string raw(gids.size() * 4, '\0');
  std::memcpy(raw.data(), gids.data(), raw.size());  // little-endian machines only, as are the benchmarks
  return raw;
}

std::string ZlibBase64(const std::vector<std::uint32_t>& gids, int level) {
  const std::string raw = GidBytes(gids);
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  // packedSize goes in as the capacity and comes out as the length used, hence the resize.
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), level);
  packed.resize(packedSize);
  return Base64(packed);
}

}  // namespace bench
