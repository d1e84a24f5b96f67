/*
 * Turns the text of a tile layer into cells, either from CSV or from base64 with optional
 * compression. On the base64 path DecodeBase64Bytes yields the packed bytes, DecompressInto
 * unpacks them straight into the memory of the cell vector, and FixUpCells then converts that
 * memory in place where a Cell is not laid out like the file. The helpers below DecodeBase64
 * report failure as a message, with the empty string meaning success, and the public functions
 * wrap it with Problem. The expected size is fixed by the caller beforehand, so the data never
 * decides how large the output buffer gets.
 */
#include "tmx/detail/TileData.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>

#include <zlib.h>
#include <zstd.h>

#include "tmx/detail/Text.hpp"

namespace tmx::detail {
namespace {

// Both markers lie above 63, the largest base64 value, so the test `value < 64` alone picks out
// the alphabet.
constexpr std::uint8_t kSpace = 0xFE;
constexpr std::uint8_t kInvalid = 0xFF;
// Zstd frames may ask for a large window; the largest layer needs 64 MiB, so 2^26 is plenty.
constexpr int kZstdWindowLogMax = 26;

// These decoders do not know where in a file their text came from, so the other fields of the
// error stay empty or zero.
LoadError Problem(std::string message) { return LoadError{{}, 0, 0, std::move(message)}; }

constexpr std::array<std::uint8_t, 256> MakeBase64Table() {
  std::array<std::uint8_t, 256> table{};
  for (auto& entry : table) entry = kInvalid;
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = kSpace;
  return table;
}
constexpr std::array<std::uint8_t, 256> kBase64 = MakeBase64Table();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Bytes(std::size_t n) { return std::to_string(n) + " bytes"; }

std::string Needed(std::size_t count) { return Bytes(count * 4) + " (" + std::to_string(count) + " tiles)"; }

/// Whether a Cell's bytes are the raw little-endian gid as the file stores it, so inflated
/// bytes can stay as they are.
bool CellsMatchFileLayout() {
  // Worked out once, on the first call, and then reused.
  static const bool same = [] {
    if constexpr (std::endian::native != std::endian::little || sizeof(Cell) != 4) {
      return false;
    } else {
      // Tests the layout by example instead of assuming it: a gid with high and low bits set is
      // decoded, and the memory of the resulting Cell is compared with the original number. A
      // change to Cell that moves its bits makes this false, and FixUpCells then does the
      // conversion.
      Cell cell = DecodeGid(0x90000005u);
      std::uint32_t bytes = 0;
      std::memcpy(&bytes, &cell, sizeof bytes);
      return bytes == 0x90000005u;
    }
  }();
  return same;
}

/// Turns cells that hold the file's little-endian bytes into proper cells.
void FixUpCells(std::vector<Cell>& cells) {
  if (CellsMatchFileLayout()) return;
  const auto* p = reinterpret_cast<const unsigned char*>(cells.data());
  for (Cell& cell : cells) {
    // Building the number byte by byte works on either endianness: 05 00 00 90 gives 0x90000005.
    // It is complete before the cell is assigned, because p walks the same memory that is being
    // rewritten.
    std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    cell = DecodeGid(raw);
    p += 4;
  }
}

/// Room for `count` cells to be filled with the file's bytes.
std::vector<Cell> RawCells(std::size_t count) { return std::vector<Cell>(count); }

unsigned char* BytesOf(std::vector<Cell>& cells) { return reinterpret_cast<unsigned char*>(cells.data()); }

/// Inflates `input` into exactly `size` bytes at `out`; the error message, or "" when fine.
std::string Inflate(std::string_view input, unsigned char* out, std::size_t size, bool gzip) {
  const char* kind = gzip ? "gzip" : "zlib";
  z_stream zs{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
  if (inflateInit2(&zs, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) return "cannot start inflating";
  unsigned char probe = 0;
  bool probing = false;  // the output is full; one more byte would make the data too large
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  zs.avail_in = static_cast<uInt>(input.size());
  zs.next_out = out;
  zs.avail_out = static_cast<uInt>(size);
  std::string error;
  for (;;) {
    // A full buffer does not prove that the stream is over, since its end marker and checksum may
    // still be unread. Inflating therefore goes on into a single spare byte: if the stream ends
    // without touching it, the size was right, and if it gets filled, there is too much data. With
    // a size of 0 the spare byte is used from the start.
    if (zs.avail_out == 0) {
      if (probing) {
        error = std::string(kind) + " data inflates to more than the layer's " + Needed(size / 4);
        break;
      }
      probing = true;
      zs.next_out = &probe;
      zs.avail_out = 1;
    }
    int status = inflate(&zs, Z_NO_FLUSH);
    // At the end of the stream three things can still be wrong: the spare byte was written, the
    // real buffer was not filled, or input is left over. Inflating stops at the end of the first
    // gzip member, so a second one counts as stray bytes.
    if (status == Z_STREAM_END) {
      if (probing && zs.avail_out == 0) {
        error = std::string(kind) + " data inflates to more than the layer's " + Needed(size / 4);
      } else if (!probing && zs.avail_out != 0) {
        error = std::string(kind) + " data inflates to " + Bytes(size - zs.avail_out) + ", the layer needs " +
                Needed(size / 4);
      } else if (zs.avail_in != 0) {
        error = std::to_string(zs.avail_in) + " stray bytes after the " + kind + " data";
      }
      break;
    }
    if (status == Z_OK) continue;
    // Z_BUF_ERROR means that no progress was possible. With room left in the output, the missing
    // part must be input.
    if (status == Z_BUF_ERROR && zs.avail_out != 0) {
      error = std::string("truncated ") + kind + " data";
      break;
    }
    if (status != Z_BUF_ERROR) {
      error = std::string("corrupt ") + kind + " data" + (zs.msg ? std::string(": ") + zs.msg : std::string{});
      break;
    }
  }
  // Every exit from the loop is a break, so the state is released here on success and on failure
  // alike.
  inflateEnd(&zs);
  return error;
}

std::string Unzstd(std::string_view input, unsigned char* out, std::size_t size) {
  std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> dctx(ZSTD_createDCtx(), &ZSTD_freeDCtx);
  if (!dctx) return "cannot start zstd";
  // Frames that ask for a window above 64 MiB are refused, which bounds the memory a small input
  // can demand.
  ZSTD_DCtx_setParameter(dctx.get(), ZSTD_d_windowLogMax, kZstdWindowLogMax);
  const std::string tooLarge = "zstd data inflates to more than the layer's " + Needed(size / 4);
  unsigned char probe = 0;
  ZSTD_inBuffer in{input.data(), input.size(), 0};
  ZSTD_outBuffer dst{out, size, 0};
  for (;;) {
    std::size_t before = in.pos;
    std::size_t produced = dst.pos;
    std::size_t status = ZSTD_decompressStream(dctx.get(), &dst, &in);
    if (ZSTD_isError(status)) return std::string("corrupt zstd data: ") + ZSTD_getErrorName(status);
    if (status == 0) break;  // frame complete
    // The output is full but the frame is not finished, which may only mean that its closing bytes
    // are still unread. Decoding goes on with a one-byte buffer in place of the real one.
    if (dst.pos == dst.size) {
      if (dst.dst == &probe) return tooLarge;
      ZSTD_outBuffer probeBuffer{&probe, 1, 0};
      status = ZSTD_decompressStream(dctx.get(), &probeBuffer, &in);
      if (ZSTD_isError(status)) return std::string("corrupt zstd data: ") + ZSTD_getErrorName(status);
      if (probeBuffer.pos != 0) return tooLarge;
      if (status == 0) break;
      dst = probeBuffer;
      continue;
    }
    // The call had no input left to read and wrote nothing, so another call would not help either.
    // Without this test a cut-off frame would loop forever.
    if (in.pos == in.size && in.pos == before && dst.pos == produced) return "truncated zstd data";
  }
  if (dst.dst == out && dst.pos != size) {
    return "zstd data inflates to " + Bytes(dst.pos) + ", the layer needs " + Needed(size / 4);
  }
  // Decoding stops after one frame, so a second frame behind it is reported as stray bytes.
  if (in.pos != in.size) return std::to_string(in.size - in.pos) + " stray bytes after the zstd data";
  return {};
}

/// Inflates `input` into exactly `size` bytes at `out`; the error message, or "" when fine.
std::string DecompressInto(Compression compression, std::string_view input, unsigned char* out, std::size_t size) {
  switch (compression) {
    case Compression::Zlib:
      return Inflate(input, out, size, false);
    case Compression::Gzip:
      return Inflate(input, out, size, true);
    case Compression::Zstd:
      return Unzstd(input, out, size);
    case Compression::None:
      break;
  }
  if (input.size() != size) return "base64 data is " + Bytes(input.size()) + ", the layer needs " + Needed(size / 4);
  std::memcpy(out, input.data(), size);
  return {};
}

}  // namespace

Result<std::vector<Cell>> DecodeCsv(std::string_view text, std::size_t count) {
  std::vector<Cell> cells;
  // The text length caps the reservation, so a large count with little text does not allocate
  // much. "1,2,3" has 5 characters and room is made for 5 / 2 + 1 = 3 cells.
  cells.reserve(std::min(count, text.size() / 2 + 1));  // every value but the last needs a comma
  const char* p = text.data();
  const char* end = p + text.size();
  for (;;) {
    while (p != end && IsSpace(*p)) ++p;
    // Reached after a comma too, so a comma behind the last value is accepted. An empty value
    // between two commas is not: from_chars finds no digits there.
    if (p == end) break;
    std::uint32_t raw = 0;
    auto [next, ec] = std::from_chars(p, end, raw);
    // Also catches numbers above 32 bits, which from_chars reports as out of range, and negative
    // ones, which it does not parse for an unsigned type.
    if (ec != std::errc{} || next == p) {
      const char* stop = p;
      while (stop != end && *stop != ',' && !IsSpace(*stop)) ++stop;
      return Problem("bad CSV value '" + Printable(std::string_view(p, static_cast<std::size_t>(stop - p))) + "'");
    }
    // Tested before the push, so the vector never grows past count however long the text is.
    if (cells.size() == count) return Problem("CSV data has more than the layer's " + std::to_string(count) + " tiles");
    cells.push_back(DecodeGid(raw));
    p = next;
    while (p != end && IsSpace(*p)) ++p;
    if (p == end) break;
    if (*p != ',') return Problem("bad CSV separator '" + Printable(std::string_view(p, 1)) + "'");
    ++p;
  }
  if (cells.size() != count) {
    return Problem("CSV data has " + std::to_string(cells.size()) + " tiles, the layer needs " + std::to_string(count));
  }
  return cells;
}

Result<std::string> DecodeBase64Bytes(std::string_view text) {
  // Three bytes for each full group of four characters, plus three to spare for a remainder.
  // Whitespace only makes this too large, and the resize at the end cuts it to what was written.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  char* write = out.data();
  std::uint32_t group = 0;
  int have = 0;     // 6-bit values in `group`
  int padding = 0;  // '=' seen
  std::size_t symbols = 0;
  for (char c : text) {
    std::uint8_t value = kBase64[static_cast<unsigned char>(c)];
    // Once padding has been seen, letters of the alphabet no longer match here and fall through to
    // the last error in the loop.
    if (value < 64 && padding == 0) {
      group = group << 6 | value;
      if (++have == 4) {
        write[0] = static_cast<char>(group >> 16);
        write[1] = static_cast<char>(group >> 8);
        write[2] = static_cast<char>(group);
        write += 3;
        group = 0;
        have = 0;
      }
      ++symbols;
      continue;
    }
    if (value == kSpace) continue;
    ++symbols;
    // '=' is not in the alphabet and so is marked kInvalid in the table; it has to be handled
    // before that marker is tested.
    if (c == '=') {
      if (++padding > 2) return Problem("bad base64 padding");
      continue;
    }
    if (value == kInvalid) return Problem("bad base64 character '" + Printable(std::string_view(&c, 1)) + "'");
    return Problem("base64 data continues after its padding");
  }
  // Padding counts towards the symbols, so "TQ==" passes with 4 and "TQ=" fails with 3. This also
  // rules out a single leftover value, which would hold only 6 bits and could not make a byte.
  if (symbols % 4 != 0 || (padding != 0 && have + padding != 4)) {
    return Problem("truncated base64 data (" + std::to_string(symbols) + " characters)");
  }
  // Three leftover values hold 18 bits, of which the top 16 make two bytes: "TWE=" gives "Ma". Two
  // values hold 12 bits and make one byte: "TQ==" gives "M". The bits below are dropped.
  if (have == 3) {
    *write++ = static_cast<char>(group >> 10);
    *write++ = static_cast<char>(group >> 2);
  } else if (have == 2) {
    *write++ = static_cast<char>(group >> 4);
  }
  out.resize(static_cast<std::size_t>(write - out.data()));
  return out;
}

Result<std::string> Decompress(Compression compression, std::string_view input, std::size_t size) {
  std::string out(size, '\0');
  std::string error = DecompressInto(compression, input, reinterpret_cast<unsigned char*>(out.data()), size);
  if (!error.empty()) return Problem(std::move(error));
  return out;
}

Result<std::vector<Cell>> DecodeBase64(std::string_view text, Compression compression, std::size_t count) {
  Result<std::string> bytes = DecodeBase64Bytes(text);
  if (!bytes) return bytes.Error();
  std::vector<Cell> cells = RawCells(count);
  std::string error = DecompressInto(compression, *bytes, BytesOf(cells), count * 4);
  if (!error.empty()) return Problem(std::move(error));
  // Must come after a successful unpacking, since until then the cells hold raw file bytes or only
  // part of them.
  FixUpCells(cells);
  return cells;
}

}  // namespace tmx::detail
