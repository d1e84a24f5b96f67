/*
 * Checks the path of tile data from text through base64, decompression and gid splitting to cells.
 * Fixture maps test the whole path against one shared list of raw gids, so each encoding has to
 * give the same answer. Other tests call the detail decoders directly to reach single rules and
 * error messages. For the size rules, Bomb compresses blocks of zeros into a stream, and the
 * decompressor is asked for fewer bytes, exactly as many, or more than the stream holds.
 */
#include <gtest/gtest.h>

#include <zlib.h>
#include <zstd.h>

#include <string>
#include <vector>

#include "tests/tmx/TestSupport.hpp"
#include "tmx/Gid.hpp"
#include "tmx/detail/TileData.hpp"

namespace tmx {
namespace {

// Masks to be ORed onto an id to write a raw gid as a map file does: 2 | H is 0x80000002.
constexpr std::uint32_t H = kFlippedHorizontallyBit, V = kFlippedVerticallyBit, D = kFlippedDiagonallyBit,
                        R = kRotatedHexagonal120Bit;
// The raw gids that every fixture under encodings/ holds (tests/data/tmx/make_fixtures.py).
const std::vector<std::uint32_t> kRawGids = {1, 2 | H, 0, 3 | V, 4 | D, 5 | H | V, 9, 10 | R, 0, 8, 1 | H | V | D, 2};

TEST(TileData, EveryEncodingDecodesToTheSameCells) {
  struct Case {
    const char* file;
    Encoding encoding;
    Compression compression;
  };
  const Case cases[] = {
      {"xml", Encoding::Xml, Compression::None},       {"csv", Encoding::Csv, Compression::None},
      {"base64", Encoding::Base64, Compression::None}, {"zlib", Encoding::Base64, Compression::Zlib},
      {"gzip", Encoding::Base64, Compression::Gzip},   {"zstd", Encoding::Base64, Compression::Zstd},
  };
  for (const Case& c : cases) {
    // Adds the file name to each failure inside the loop, since the checks themselves look alike
    // for all cases.
    SCOPED_TRACE(c.file);
    Result<Map> map = test::LoadFixture(std::string("encodings/") + c.file + ".tmx");
    ASSERT_TRUE(map.Ok()) << map.Error().ToString();
    ASSERT_EQ(map->layers.size(), 1u);
    const Layer& layer = map->layers[0];
    EXPECT_EQ(layer.encoding, c.encoding);
    EXPECT_EQ(layer.compression, c.compression);
    // Fatal on purpose: the loop below indexes cells by the length of kRawGids and would read past
    // the end of a shorter layer.
    ASSERT_EQ(layer.cells.size(), kRawGids.size());
    for (std::size_t i = 0; i < kRawGids.size(); ++i) {
      // Raw() joins id and flags again, so one comparison covers both. For 2 | H the cell holds
      // gid 2 and flags 8, and 8 << 28 gives the top bit back.
      EXPECT_EQ(layer.cells[i].Raw(), kRawGids[i]) << "cell " << i;
    }
  }
}

// Traced through DecodeGid, 5 | H | V is 0xC0000005, which gives gid 5 and flags 0xC. 10 | R | D
// is 0x3000000A, which gives gid 10 and flags 3.
TEST(TileData, FlagBitsAreSplitOffAndKept) {
  Cell cell = DecodeGid(5 | H | V);
  EXPECT_EQ(cell.gid, 5u);
  EXPECT_TRUE(cell.FlippedHorizontally());
  EXPECT_TRUE(cell.FlippedVertically());
  EXPECT_FALSE(cell.FlippedDiagonally());
  EXPECT_FALSE(cell.RotatedHexagonal120());
  Cell hex = DecodeGid(10 | R | D);
  EXPECT_EQ(hex.gid, 10u);
  EXPECT_TRUE(hex.RotatedHexagonal120());
  EXPECT_TRUE(hex.FlippedDiagonally());
  EXPECT_EQ(hex.Raw(), 10 | R | D);
}

TEST(TileData, InfiniteMapsKeepTheirChunks) {
  Result<Map> map = test::LoadFixture("infinite.tmx");
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  EXPECT_TRUE(map->infinite);
  ASSERT_EQ(map->layers.size(), 2u);
  const Layer& csv = map->layers[0];
  // On an infinite map the tiles are in chunks and cells stays empty, so code that walks only
  // cells sees no tiles.
  EXPECT_TRUE(csv.cells.empty());
  ASSERT_EQ(csv.chunks.size(), 2u);
  // Chunk positions are tile coordinates and may be negative.
  EXPECT_EQ(csv.chunks[0].x, -2);
  EXPECT_EQ(csv.chunks[0].y, 0);
  EXPECT_EQ(csv.chunks[0].width, 2);
  // Each pair is gid and flags in the field order of Cell. Four cells at width 2 make two rows: 1
  // and 2, then 3 and 4.
  EXPECT_EQ(csv.chunks[0].cells, (std::vector<Cell>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(csv.chunks[1].cells[0], DecodeGid(5 | H));
  const Layer& zlib = map->layers[1];
  ASSERT_EQ(zlib.chunks.size(), 1u);
  EXPECT_EQ(zlib.chunks[0].y, -2);
  EXPECT_EQ(zlib.chunks[0].cells, (std::vector<Cell>{DecodeGid(7), DecodeGid(8), DecodeGid(9), DecodeGid(10 | V)}));
}

TEST(TileData, CsvAcceptsWhitespaceAndATrailingComma) {
  // The last argument is the number of cells wanted. The closing comma must not count as a fourth,
  // empty value.
  Result<std::vector<Cell>> cells = detail::DecodeCsv(" 1 ,\n2,\r\n 3,", 3);
  ASSERT_TRUE(cells.Ok()) << cells.Error().message;
  EXPECT_EQ(cells->size(), 3u);
  EXPECT_EQ((*cells)[2].gid, 3u);
}

TEST(TileData, Base64DecodesWithAndWithoutPadding) {
  struct Case {
    const char* text;
    const char* bytes;
  };
  // Four characters carry three bytes, and each '=' takes one byte away: "QQ==" gives one, "QUI="
  // two, "QUJD" three. The last case is "QUJDRA==" with blanks, a line break and a tab in between,
  // which the decoder skips.
  const Case cases[] = {{"", ""}, {"QQ==", "A"}, {"QUI=", "AB"}, {"QUJD", "ABC"}, {" QU\nJD\tRA== ", "ABCD"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<std::string> bytes = detail::DecodeBase64Bytes(c.text);
    ASSERT_TRUE(bytes.Ok()) << bytes.Error().message;
    EXPECT_EQ(*bytes, c.bytes);
  }
}

TEST(TileData, BadBase64IsRefused) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each case breaks a different rule: a length that is no multiple of four, data after padding, a
  // character outside the alphabet, and three padding signs, which leave a single character of 6
  // bits, too few for one byte.
  const Case cases[] = {
      {"QUJ", "truncated base64 data (3 characters)"},
      {"QU=D", "base64 data continues after its padding"},
      {"QUJ*", "bad base64 character '*'"},
      {"Q===", "bad base64 padding"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<std::string> bytes = detail::DecodeBase64Bytes(c.text);
    ASSERT_FALSE(bytes.Ok());
    EXPECT_EQ(bytes.Error().message, c.message);
  }
}

/// `megabytes` of zeros compressed as `compression`, built in pieces so the test never holds
/// the inflated data.
std::string Bomb(Compression compression, int megabytes) {
  // One block of 1 MiB is fed in again on each round, so memory use does not grow with the size
  // asked for.
  const std::string zeros(1 << 20, '\0');
  std::string out;
  if (compression == Compression::Zstd) {
    ZSTD_CCtx* cctx = ZSTD_createCCtx();
    std::vector<char> buffer(ZSTD_CStreamOutSize());
    for (int i = 0; i < megabytes; ++i) {
      ZSTD_inBuffer in{zeros.data(), zeros.size(), 0};
      // Only the last block may end the frame. With megabytes = 3, rounds 0 and 1 continue and
      // round 2 ends it.
      ZSTD_EndDirective mode = i + 1 == megabytes ? ZSTD_e_end : ZSTD_e_continue;
      std::size_t left = 0;
      do {
        ZSTD_outBuffer dst{buffer.data(), buffer.size(), 0};
        // With ZSTD_e_end the result is the amount still to be flushed, and 0 means the frame is
        // complete. With ZSTD_e_continue it does not say whether the block was consumed, so the
        // loop watches the input position instead.
        left = ZSTD_compressStream2(cctx, &dst, &in, mode);
        out.append(buffer.data(), dst.pos);
      } while (mode == ZSTD_e_end ? left != 0 : in.pos != in.size);
    }
    ZSTD_freeCCtx(cctx);
    return out;
  }
  z_stream zs{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
  deflateInit2(&zs, 9, Z_DEFLATED, compression == Compression::Gzip ? 16 + MAX_WBITS : MAX_WBITS, 9,
               Z_DEFAULT_STRATEGY);
  std::vector<unsigned char> buffer(1 << 16);
  for (int i = 0; i < megabytes; ++i) {
    // Depending on how zlib is configured, next_in is a pointer to non-const data; deflate only
    // reads from it, so the cast does not expose zeros to writes.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    zs.avail_in = static_cast<uInt>(zeros.size());
    int flush = i + 1 == megabytes ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    // A full output buffer can mean that more output is waiting, so deflate is called again. The
    // last block also repeats until Z_STREAM_END, or the trailer could be cut off.
    do {
      zs.next_out = buffer.data();
      zs.avail_out = static_cast<uInt>(buffer.size());
      status = deflate(&zs, flush);
      out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - zs.avail_out);
    } while (zs.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  }
  deflateEnd(&zs);
  return out;
}

TEST(TileData, CompressedBombsStopAtTheDeclaredSize) {
  for (Compression compression : {Compression::Zlib, Compression::Gzip, Compression::Zstd}) {
    SCOPED_TRACE(static_cast<int>(compression));
    std::string bomb = Bomb(compression, 100);
    // Makes sure the input really is tiny next to its content: 100 MiB packed into less than
    // 200,000 bytes, over 500 to 1.
    ASSERT_LT(bomb.size(), 200000u);
    // 400 bytes are 100 cells of four bytes each, which is the tile count the message has to name.
    Result<std::string> inflated = detail::Decompress(compression, bomb, 400);
    ASSERT_FALSE(inflated.Ok());
    EXPECT_NE(inflated.Error().message.find("inflates to more than the layer's 400 bytes (100 tiles)"),
              std::string::npos)
        << inflated.Error().message;
  }
}

TEST(TileData, CompressedDataMustFillTheLayerExactly) {
  for (Compression compression : {Compression::Zlib, Compression::Gzip, Compression::Zstd}) {
    SCOPED_TRACE(static_cast<int>(compression));
    std::string packed = Bomb(compression, 1);  // exactly 1 MiB of zeros
    // 1 << 20 bytes is exactly what the stream holds, so this is the one size that has to pass.
    EXPECT_TRUE(detail::Decompress(compression, packed, 1 << 20).Ok());
    // One cell of four bytes more than the stream holds, hence 1048576 against 1048580 in the
    // message.
    Result<std::string> large = detail::Decompress(compression, packed, (1 << 20) + 4);
    ASSERT_FALSE(large.Ok());
    EXPECT_NE(large.Error().message.find("inflates to 1048576 bytes, the layer needs 1048580 bytes"), std::string::npos)
        << large.Error().message;
    // Half a stream stops before its end mark. Only the refusal is checked, not its wording.
    Result<std::string> cut =
        detail::Decompress(compression, std::string_view(packed).substr(0, packed.size() / 2), 1 << 20);
    EXPECT_FALSE(cut.Ok());
    // The stream itself is complete and of the right size, so only the check for bytes after its
    // end can refuse this.
    Result<std::string> trailing = detail::Decompress(compression, packed + "xyz", 1 << 20);
    ASSERT_FALSE(trailing.Ok());
    EXPECT_NE(trailing.Error().message.find("3 stray bytes after the"), std::string::npos) << trailing.Error().message;
  }
}

}  // namespace
}  // namespace tmx
