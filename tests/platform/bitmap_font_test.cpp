/*
 * Parses font metrics from text and checks both what a good description yields and how a bad one
 * is refused. The good one is asked for glyph cells, which follow from a character's distance from
 * the first one and the number of columns. The bad ones must each fail with a message that a
 * person editing the file can act on.
 */
#include "platform/BitmapFont.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The comment line and the single CRLF ending are deliberate: the parser has to accept both. First
// 32 and count 95 cover characters 32 to 126.
constexpr const char* kMetrics =
    "# Bitmap font\n"
    "image font.png\n"
    "cell 16 24\r\n"
    "first 32\n"
    "count 95\n"
    "columns 16\n"
    "baseline 16\n";

TEST(BitmapFont, FindsEachCharactersCellInReadingOrder) {
  auto parsed = BitmapFont::Parse(kMetrics, "UI/font.txt");
  ASSERT_TRUE(parsed.Ok()) << parsed.Error().ToString();
  const BitmapFont& font = *parsed;
  EXPECT_EQ(font.Sheet(), "UI/font.png");
  EXPECT_EQ(font.CellWidth(), 16);
  EXPECT_EQ(font.CellHeight(), 24);
  struct Case {
    char c;
    int x, y;
  };
  // 'A' is 65, so its index is 65 - 32 = 33: row 33 / 16 = 2, column 1, hence x 16 and y 48. '/'
  // at index 15 ends the first row, and '0' starts the second.
  const Case cases[] = {{' ', 0, 0}, {'/', 240, 0}, {'0', 0, 24}, {'A', 16, 48}, {'~', 224, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    const auto cell = font.Glyph(c.c);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->x, c.x);
    EXPECT_EQ(cell->y, c.y);
    EXPECT_EQ(cell->width, 16);
  }
  // Characters the font lacks show as '?'.
  EXPECT_EQ(font.Glyph('\x7f')->x, font.Glyph('?')->x);
  // Above 127, so negative where char is signed; it must still fall back to '?' and not index
  // outside the sheet.
  EXPECT_EQ(font.Glyph('\xe9')->y, font.Glyph('?')->y);
}

TEST(BitmapFont, RejectsBadMetricsWithFileLineAndReason) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  // Faults in a line carry its number, counted from 1, while a missing line is reported for the
  // file as a whole. In the last case 200 + 95 - 1 = 294, beyond 255.
  const Case cases[] = {
      {"unknown key", "image f.png\nsize 3\n", "UI/font.txt:2: unknown key 'size'"},
      {"image climbs out", "image ../f.png\n", "UI/font.txt:1: expected 'image <file name>'"},
      {"zero cell", "image f.png\ncell 0 24\n", ":2: expected 'cell <width> <height>'"},
      {"huge cell", "image f.png\ncell 16 99999\n", "1 to 4096"},
      {"negative count", "image f.png\ncell 8 8\ncount -1\n", ":3: expected 'count <0 to 256>'"},
      {"no image", "cell 8 8\ncount 95\ncolumns 16\n", "UI/font.txt: no 'image' line"},
      {"no cell", "image f.png\ncount 95\ncolumns 16\n", "UI/font.txt: no 'cell' line"},
      {"no columns", "image f.png\ncell 8 8\ncount 95\n", "'count' and 'columns' must be given and positive"},
      {"past 255", "image f.png\ncell 8 8\nfirst 200\ncount 95\ncolumns 16\n", "run past character 255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parsed = BitmapFont::Parse(c.text, "UI/font.txt");
    ASSERT_FALSE(parsed.Ok());
    EXPECT_NE(parsed.Error().ToString().find(c.expected), std::string::npos) << parsed.Error().ToString();
  }
}

}  // namespace
}  // namespace platform
