#pragma once

// The game's bitmap font: fixed-size cells of one picture, in reading order. Its metrics file
// (UI/font.txt) is plain text, one "key value..." per line, '#' starts a comment:
//
//   image font.png      the picture, a plain file name next to the metrics file
//   cell 16 24          cell width and height, pixels
//   first 32            the character in the first cell
//   count 95            how many cells
//   columns 16          cells per row
//   baseline 16         pixels from a cell's top to the baseline (optional)

#include <optional>
#include <string>
#include <string_view>

#include "tmx/Result.hpp"

namespace engine {
class Resources;
}

namespace platform {

class BitmapFont final {
 public:
  static constexpr std::string_view kMetrics = "UI/font.txt";

  struct Cell {
    int x;
    int y;
    int width;
    int height;
  };

  /// Parses a metrics file; `fileName` (relative to the assets folder) names it in messages and
  /// is the folder of its picture. On failure the error names the line and what is wrong
  /// ("FILE:LINE: what").
  static tmx::Result<BitmapFont> Parse(std::string_view text, std::string_view fileName);
  static tmx::Result<BitmapFont> Load(const engine::Resources& resources, std::string_view fileName = kMetrics);

  /// The picture, relative to the assets folder.
  const std::string& Sheet() const { return _sheet; }
  int CellWidth() const { return _cellWidth; }
  int CellHeight() const { return _cellHeight; }
  /// The cell of `c`, or '?' for characters the font lacks, or nullopt when it lacks both.
  std::optional<Cell> Glyph(char c) const;

 private:
  std::string _sheet;
  int _cellWidth = 0;
  int _cellHeight = 0;
  int _first = 0;
  int _count = 0;
  int _columns = 0;
};

}  // namespace platform
