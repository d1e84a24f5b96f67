/*
 * Reads the metrics of a fixed-cell font and maps characters to pixel rectangles in its sheet.
 * Parsing checks each line as it comes, then the values together, so that a font it returns has
 * positive cell sizes and columns, which the glyph arithmetic divides and multiplies by.
 */
#include "platform/BitmapFont.hpp"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/Resources.hpp"
#include "engine/TextFields.hpp"

namespace platform {

tmx::Result<BitmapFont> BitmapFont::Parse(std::string_view text, std::string_view fileName) {
  std::map<std::string_view, int> numbers;  // key -> value, for the single-number keys
  const std::map<std::string_view, int> kLimits = {
      {"first", 255}, {"count", 256}, {"columns", 256}, {"baseline", 4096}};
  BitmapFont font;
  auto error = engine::ForEachFieldLine(text, fileName, [&](std::size_t, const std::vector<std::string_view>& f) {
    if (f[0] == "image") {
      if (f.size() != 2 || !engine::IsPlainFileName(f[1])) return std::string("expected 'image <file name>'");
      // The picture sits beside the metrics file: "UI/font.txt" with "image font.png" gives
      // "UI/font.png".
      const std::string folder = std::filesystem::path(fileName).parent_path().generic_string();
      font._sheet = (folder.empty() ? "" : folder + "/") + std::string(f[1]);
    } else if (f[0] == "cell") {
      if (f.size() != 3 || !engine::ParseNumber(f[1], font._cellWidth) ||
          !engine::ParseNumber(f[2], font._cellHeight) || font._cellWidth <= 0 || font._cellHeight <= 0 ||
          font._cellWidth > 4096 || font._cellHeight > 4096) {
        return std::string("expected 'cell <width> <height>' in pixels, 1 to 4096");
      }
    } else if (auto limit = kLimits.find(f[0]); limit != kLimits.end()) {
      int value = 0;
      if (f.size() != 2 || !engine::ParseNumber(f[1], value) || value < 0 || value > limit->second) {
        return "expected '" + std::string(f[0]) + " <0 to " + std::to_string(limit->second) + ">'";
      }
      // Keyed by the table's literal, not by the view into the line; a repeated key overwrites the
      // earlier value.
      numbers[limit->first] = value;
    } else {
      return "unknown key '" + std::string(f[0]) + "'";
    }
    // An empty string means the line was accepted.
    return std::string();
  });
  if (error) return std::move(*error);
  const auto fault = [&](const char* what) { return engine::TextFileError(fileName, 0, what); };
  if (font._sheet.empty()) return fault("no 'image' line");
  // Width alone is enough to test, since an accepted 'cell' line sets both sizes.
  if (font._cellWidth <= 0) return fault("no 'cell' line");
  // A key that was not given reads as 0 here, so 'first' may be left out while the check below
  // rejects a missing 'count' or 'columns'.
  font._first = numbers["first"];
  font._count = numbers["count"];
  font._columns = numbers["columns"];
  if (font._count <= 0 || font._columns <= 0) return fault("'count' and 'columns' must be given and positive");
  if (font._first + font._count > 256) return fault("the cells run past character 255");
  return font;
}

tmx::Result<BitmapFont> BitmapFont::Load(const engine::Resources& resources, std::string_view fileName) {
  const std::optional<std::string> text = resources.LoadText(fileName);
  if (!text) return engine::TextFileError(fileName, 0, "cannot read the font metrics");
  return Parse(*text, fileName);
}

std::optional<BitmapFont::Cell> BitmapFont::Glyph(char c) const {
  // Tries the character, then '?'. Going through unsigned char keeps codes above 127 from turning
  // negative where char is signed.
  for (const int code : {static_cast<int>(static_cast<unsigned char>(c)), static_cast<int>('?')}) {
    const int index = code - _first;
    if (index >= 0 && index < _count) {
      // With first 32, 16 columns and 16 by 24 cells, 'A' (65) has index 33: column 1, row 2, so x
      // 16 and y 48.
      return Cell{(index % _columns) * _cellWidth, (index / _columns) * _cellHeight, _cellWidth, _cellHeight};
    }
  }
  return std::nullopt;
}

}  // namespace platform
