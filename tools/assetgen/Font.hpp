#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/ArtLibrary.hpp"

namespace assetgen {

/// The game's bitmap font: one glyph per printable ASCII character (32..126) in fixed cells.
///
///   font FILE OUTLINE      then, until "end":
///     glyph C              C: the character itself, or its decimal code; then up to
///                          kGlyphHeight rows of exactly kGlyphWidth palette keys (rows
///                          left out are blank), ended by the next glyph or "end"
/// Each glyph is drawn one cell in from the top left of its cell and outlined (also on the
/// corners) with the palette key OUTLINE. The picture goes to FILE, the metrics next to it
/// as font.txt.
class Font {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 9;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 12;
  static constexpr int kFirst = 32;
  static constexpr int kCount = 95;
  static constexpr int kColumns = 16;

  bool ParseDirective(ArtLibrary& art, TextFile& file, const std::vector<std::string>& tokens);
  void Write(const ArtLibrary& art, const std::filesystem::path& outDir) const;

 private:
  SourcePos _pos;
  std::string _file;
  char _outline = '.';
  std::array<std::optional<Grid>, kCount> _glyphs;
};

}  // namespace assetgen
