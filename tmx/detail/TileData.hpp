#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tmx/Gid.hpp"
#include "tmx/Layer.hpp"
#include "tmx/Result.hpp"

namespace tmx::detail {

// Decoders for the text of a <data> or <chunk> element. Each produces exactly `count` cells
// or an error that carries only a message.

/// Comma-separated raw gids; whitespace around the values is ignored.
Result<std::vector<Cell>> DecodeCsv(std::string_view text, std::size_t count);

/// Base64 of little-endian 32-bit raw gids, optionally compressed. Compressed data is inflated
/// into a buffer of exactly count * 4 bytes; a stream with more output than that is refused
/// without inflating further.
Result<std::vector<Cell>> DecodeBase64(std::string_view text, Compression compression, std::size_t count);

/// Decodes base64, ignoring whitespace anywhere. Exposed for tests.
Result<std::string> DecodeBase64Bytes(std::string_view text);

/// Inflates `input` into exactly `size` bytes. Exposed for tests.
Result<std::string> Decompress(Compression compression, std::string_view input, std::size_t size);

}  // namespace tmx::detail
