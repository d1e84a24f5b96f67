/*
 * Writes PNG, WAV and tileset files to a temporary folder and reads them back as raw bytes, so the
 * checks rest on the file formats and not on a reader from the same project. Build sends a text
 * through the ArtLibrary and a Writer type, and ExpectErrors sends bad texts down the same path to
 * compare messages. Dir names the folder after the process and the running test and empties it on
 * each call, so a test keeps the returned path for as long as it needs the files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/ArtLibrary.hpp"
#include "tools/assetgen/ObjectTileset.hpp"
#include "tools/assetgen/PngWriter.hpp"
#include "tools/assetgen/Sheets.hpp"
#include "tools/assetgen/WavWriter.hpp"

namespace {

// Binary mode keeps line-end bytes as they are, and the stream buffer iterator does not skip white
// space. A file that cannot be opened gives an empty string, which is why size checks come before
// the indexing in the tests.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Reads four bytes, most significant first for PNG and least significant first for WAV. The caller
// makes sure that at + 4 bytes exist. Example: 22050 is 0x5622, stored in a WAV as 22 56 00 00;
// the index 3 - i visits them backwards and rebuilds the number.
std::uint32_t U32(const std::string& bytes, std::size_t at, bool bigEndian) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    // Plain char may be signed; without this cast a byte of 0x80 or more would be sign-extended
    // and overwrite the higher bits of v.
    const auto b = static_cast<std::uint8_t>(bytes[at + (bigEndian ? i : 3 - i)]);
    v = (v << 8) | b;
  }
  return v;
}

class WritersTest : public ::testing::Test {
 protected:
  // Works only while a test is running, since the name comes from the current test. The folder is
  // removed but not created again, so the writers have to make it themselves.
  std::filesystem::path Dir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named by the process too: test runs of two builds on one machine never share a folder.
    auto dir = std::filesystem::temp_directory_path() / ("assetgen_" + std::to_string(::getpid()) + "_" + info->name());
    std::filesystem::remove_all(dir);
    return dir;
  }

  /// Reads `text` as the art file `name` with the directives of the pictures and of `Writer`
  /// (Sheets, ObjectTileset), then writes what it defines under `out`.
  template <class Writer>
  static void Build(const std::string& name, const std::string& text, const std::filesystem::path& out) {
    assetgen::TextFile palette("palette.txt", "K #000000 outline\nr #ff0000 red\n");
    assetgen::ArtLibrary art(assetgen::Palette::Parse(palette));
    Writer writer;
    assetgen::TextFile file(name, text);
    // The art library is asked first and the writer only sees what it declines. A directive that
    // neither knows becomes an error at its line.
    for (auto tokens = file.NextTokens(); !tokens.empty(); tokens = file.NextTokens())
      if (!art.ParseDirective(file, tokens) && !writer.ParseDirective(art, file, tokens)) file.Fail("unknown");
    // Finish comes after the last directive and before Write, so the writer draws on a completed
    // library.
    art.Finish();
    std::map<std::string, assetgen::Image> built;
    writer.Write(art, out, built);
  }

  struct BadDefinition {
    const char* name;
    std::string text;
    std::string expected;  // the whole one-line message
  };
  /// Each definition fails to build with its message.
  template <class Writer, std::size_t N>
  void ExpectErrors(const std::string& name, const BadDefinition (&cases)[N]) {
    for (const BadDefinition& c : cases) {
      SCOPED_TRACE(c.name);
      try {
        // Parsing and writing both happen in here, so a message may come from either stage.
        Build<Writer>(name, c.text, Dir());
        ADD_FAILURE() << "no error";
      } catch (const assetgen::DefinitionError& e) {
        EXPECT_EQ(e.what(), c.expected);
      }
    }
  }
};

TEST_F(WritersTest, PngHasSignatureSizeAndRgbaHeaderAndIsRepeatable) {
  // Width and height differ so that swapping them in the header would show.
  assetgen::Image image(5, 3, {10, 20, 30, 255});
  image.Set(4, 2, {0, 0, 0, 0});
  const auto dir = Dir();
  assetgen::WritePng(dir / "sub" / "a.png", image);  // also makes the missing folder
  assetgen::WritePng(dir / "b.png", image);
  const std::string bytes = ReadAll(dir / "sub" / "a.png");
  // 33 is the 8-byte signature plus the 25-byte IHDR chunk: 4 for length, 4 for type, 13 for data
  // and 4 for the checksum. The type therefore starts at 12, the width at 16 and the height at 20.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(U32(bytes, 16, true), 5u);
  EXPECT_EQ(U32(bytes, 20, true), 3u);
  EXPECT_EQ(bytes[24], 8);  // bits per channel
  EXPECT_EQ(bytes[25], 6);  // RGBA
  // IEND carries no data, so the file ends with its 4-byte type and 4-byte checksum.
  EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
  EXPECT_EQ(bytes, ReadAll(dir / "b.png")) << "same pixels must give the same bytes";
}

// The desktop's icon: one file per asked size in the hicolor layout, scaled by whole multiples
// only; a picture that cannot be scaled so is refused with its definition's line.
TEST_F(WritersTest, IconsComeInEveryAskedSizeAndOnlyInWholeMultiples) {
  const auto dir = Dir();
  // The picture is 2 pixels wide, so the sizes are 1, 2 and 3 times its own.
  Build<assetgen::Sheets>("icon.art", "image a 2 2\nKr\nrK\nicon app a 2 4 6\n", dir);
  for (const std::uint32_t size : {2u, 4u, 6u}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::string bytes = ReadAll(dir / "icons" / "hicolor" / folder / "apps" / "app.png");
    ASSERT_GT(bytes.size(), 24u) << folder;
    EXPECT_EQ(U32(bytes, 16, true), size);
    EXPECT_EQ(U32(bytes, 20, true), size);
  }

  // In "fraction" size 4 fits twice but 5 does not, so the message has to name 5 and not the first
  // size listed.
  const BadDefinition errors[] = {
      {"fraction", "image a 2 2\nKr\nrK\nicon app a 4 5\n",
       "icon.art:4: icon size 5 is not a whole multiple of the picture's 2 pixels"},
      {"not square", "image a 2 1\nKr\nicon app a 4\n", "icon.art:3: icon picture 'a' is not square"},
      {"no size", "image a 1 1\nK\nicon app a\n", "icon.art:3: expected 'icon NAME PICTURE SIZE...'"},
  };
  ExpectErrors<assetgen::Sheets>("icon.art", errors);
}

// The level editor's object pictures: one image per object, listed in a tileset whose tile ids
// follow the listing (the editor's templates name tiles by id) and whose types name the objects.
TEST_F(WritersTest, ObjectSetsListEveryPictureInOrderWithItsSizeAndName) {
  const auto dir = Dir();
  // Pictures are written at twice their drawn size: a is 2 by 1 and becomes 4 by 2. The canvas
  // option places the 1 by 1 picture b on a 1 by 3 area, which becomes 2 by 6.
  Build<assetgen::ObjectTileset>(
      "editor.art",
      "image a 2 1\nKr\nimage b 1 1\nK\nobjectset Maps/things.tsx\nobject wide a\nobject tall b canvas 1 3 0 0\nend\n",
      dir);
  const std::string tsx = ReadAll(dir / "Maps" / "things.tsx");
  const std::size_t wide = tsx.find(R"(<tile id="0" type="wide">)");
  const std::size_t tall = tsx.find(R"(<tile id="1" type="tall">)");
  // npos is the largest possible value, so without these two checks a missing "tall" would still
  // pass the order test.
  ASSERT_NE(wide, std::string::npos) << tsx;
  ASSERT_NE(tall, std::string::npos) << tsx;
  EXPECT_LT(wide, tall);
  // Image paths are relative to the tileset file, in a folder that carries its name without the
  // extension.
  EXPECT_NE(tsx.find(R"(<image width="4" height="2" source="things/wide.png"/>)"), std::string::npos) << tsx;
  EXPECT_NE(tsx.find(R"(<image width="2" height="6" source="things/tall.png"/>)"), std::string::npos) << tsx;
  // The tile size is the largest width and the largest height over the whole set, 4 from "wide"
  // and 6 from "tall", so no single picture needs to have both.
  EXPECT_NE(tsx.find(R"(tilewidth="4" tileheight="6" tilecount="2" columns="0")"), std::string::npos) << tsx;
  const std::string png = ReadAll(dir / "Maps" / "things" / "tall.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(U32(png, 16, true), 2u);
  EXPECT_EQ(U32(png, 20, true), 6u);

  const BadDefinition errors[] = {
      {"twice", "image a 1 1\nK\nobjectset o.tsx\nobject x a\nobject x a\nend\n",
       "editor.art:5: object 'x' is listed twice"},
      {"open", "image a 1 1\nK\nobjectset o.tsx\nobject x a\n",
       "editor.art:4: the file ends inside 'objectset o.tsx': 'end' is missing"},
      {"not a tileset", "objectset o.png\nend\n", "editor.art:1: an object set is a Tiled tileset: FILE ends in .tsx"},
      {"empty", "objectset o.tsx\nend\n", "editor.art:2: object set 'o.tsx' lists no object"},
      {"unknown picture", "objectset o.tsx\nobject x nothing\nend\n", "editor.art:2: unknown picture 'nothing'"},
  };
  ExpectErrors<assetgen::ObjectTileset>("editor.art", errors);
}

TEST_F(WritersTest, WavHasMonoPcmHeaderAndTheSamples) {
  // Covers zero, both signs and the two ends of the 16-bit range.
  const std::vector<std::int16_t> samples{0, 1000, -1000, 32767, -32768};
  const auto path = Dir() / "clip.wav";
  assetgen::WriteWav(path, samples, 22050);
  const std::string bytes = ReadAll(path);
  // 44 bytes of header and 5 samples of 2 bytes make 54. The RIFF size leaves out its own first 8
  // bytes, so it reads 46.
  ASSERT_EQ(bytes.size(), 44u + samples.size() * 2);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(U32(bytes, 4, false), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(bytes[20], 1);  // PCM
  EXPECT_EQ(bytes[22], 1);  // mono
  EXPECT_EQ(U32(bytes, 24, false), 22050u);
  // Bytes per second: one channel of 2 bytes per sample.
  EXPECT_EQ(U32(bytes, 28, false), 22050u * 2);
  EXPECT_EQ(bytes[34], 16);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(U32(bytes, 40, false), samples.size() * 2);
  // Sample 2 starts at 44 + 2 * 2 = 48, low byte first. -1000 is 0xFC18, so the bytes are 18 and
  // FC; both go through an unsigned type so that the low one cannot disturb the high one.
  const auto third =
      static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[48]) | (static_cast<std::uint8_t>(bytes[49]) << 8));
  EXPECT_EQ(third, -1000);
}

TEST(PcmTest, ClampsOutOfRangeSamples) {
  // 0.5 * 32767 is 16383.5 and must round to 16384, where plain truncation would give 16383. -2.0
  // is clamped to -1.0 and gives -32767, so the scale is the same on both sides of zero.
  const auto pcm = assetgen::ToPcm16({0.0f, 0.5f, 1.5f, -2.0f});
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 16384, 32767, -32767}));
}

}  // namespace
