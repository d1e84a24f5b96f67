/*
 * Reads a bitmap font definition and writes it as a sheet of outlined cells plus a text file of
 * metrics. ParseDirective fills a table with one slot per character code and reports faults while
 * the line is still at hand; Write needs every slot filled and places the cells in code order. An
 * empty _file means that no font was defined, and Write then does nothing.
 */
#include "tools/assetgen/Font.hpp"

#include <sstream>

#include "tools/assetgen/PngWriter.hpp"
#include "tools/assetgen/Sheets.hpp"

namespace assetgen {

namespace {

// A single character stands for itself, so "7" is the digit with code 55, not code 7; a longer
// token is read as a number. The result is 32 to 126, which makes code - kFirst a valid index into
// _glyphs.
int GlyphCode(const SourcePos& pos, const std::string& token) {
  const int code = token.size() == 1 ? static_cast<unsigned char>(token[0]) : ParseInt(pos, token);
  if (code < Font::kFirst || code >= Font::kFirst + Font::kCount)
    pos.Fail("glyph '" + token + "' is not a printable ASCII character");
  return code;
}

bool IsDirective(const std::string& raw) {
  const auto tokens = Tokenize(raw);
  return !tokens.empty() && (tokens[0] == "glyph" || tokens[0] == "end");
}

}  // namespace

bool Font::ParseDirective(ArtLibrary& art, TextFile& file, const std::vector<std::string>& tokens) {
  if (tokens[0] != "font") return false;
  if (!_file.empty()) file.Fail("the font is already defined at " + _pos.file + ":" + std::to_string(_pos.line));
  if (tokens.size() != 3 || tokens[2].size() != 1) file.Fail("expected 'font FILE OUTLINE'");
  _pos = file.Pos();
  _file = tokens[1];
  CheckRelativePath(_pos, _file);
  _outline = tokens[2][0];
  art.Colors().Check(_pos, _outline, "the font outline");
  auto line = file.NextTokens();
  while (true) {
    if (line.empty()) file.Fail("the file ends inside the font: 'end' is missing");
    if (line[0] == "end") break;
    if (line[0] != "glyph" || line.size() != 2) file.Fail("expected 'glyph C' or 'end'");
    const SourcePos glyphPos = file.Pos();
    const int code = GlyphCode(glyphPos, line[1]);
    if (_glyphs[code - kFirst]) file.Fail("glyph '" + line[1] + "' is defined twice");
    Grid glyph(kGlyphWidth, kGlyphHeight);
    int row = 0;
    // Stays empty when the rows run to the end of the file, so that the top of the loop reports
    // the missing 'end'.
    line.clear();
    while (!file.AtEnd()) {
      const std::string& raw = file.NextRaw();
      if (IsDirective(raw)) {
        // This line is already taken from the file, so its tokens are handed to the next round of
        // the outer loop.
        line = Tokenize(raw);
        break;
      }
      // An empty line is skipped, not counted as a blank row; a blank row between others is
      // written as five '.' keys.
      if (raw.empty() || raw[0] == '#') continue;
      if (row == kGlyphHeight) file.Fail("a glyph has at most " + std::to_string(kGlyphHeight) + " rows");
      if (static_cast<int>(raw.size()) != kGlyphWidth)
        file.Fail("row has " + std::to_string(raw.size()) + " pixels, expected " + std::to_string(kGlyphWidth));
      for (char c : raw) art.Colors().Check(file.Pos(), c, "a glyph");
      glyph.SetRow(row++, raw);
    }
    _glyphs[code - kFirst] = glyph;
  }
  return true;
}

void Font::Write(const ArtLibrary& art, const std::filesystem::path& outDir) const {
  if (_file.empty()) return;
  const int rows = (kCount + kColumns - 1) / kColumns;
  Grid sheet(kCellWidth * kColumns, kCellHeight * rows);
  for (int i = 0; i < kCount; ++i) {
    if (!_glyphs[i]) _pos.Fail("the font has no glyph for '" + std::string(1, static_cast<char>(kFirst + i)) + "'");
    // A 5 x 9 glyph at (1, 1) of an 8 x 12 cell leaves one free pixel left and above and two right
    // and below, so the outline fits.
    const Grid cell = _glyphs[i]->Reframed(kCellWidth, kCellHeight, 1, 1).Outlined(_outline, true);
    // 'A' has i = 65 - 32 = 33: column 1, row 2, so its cell goes to (8, 24) before scaling.
    sheet.Put(cell, (i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight);
  }
  const int scale = Sheets::kDefaultScale;
  WritePng(outDir / _file, sheet.ToImage(art.Colors()).Scaled(scale));
  const auto metrics = outDir / std::filesystem::path(_file).parent_path() / "font.txt";
  std::ostringstream out;
  out << "# Bitmap font: fixed cells in reading order, characters first..first+count-1.\n"
      << "image " << std::filesystem::path(_file).filename().string() << "\n"
      << "cell " << kCellWidth * scale << ' ' << kCellHeight * scale << "\n"
      << "first " << kFirst << "\ncount " << kCount << "\ncolumns " << kColumns << "\n"
      << "baseline " << 8 * scale << "\n";
  WriteText(metrics, out.str());
}

}  // namespace assetgen
