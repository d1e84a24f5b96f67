/*
 * Reads the colour table that gives palette keys their meaning, and answers questions about it.
 * Parse fills one optional slot per possible character and stops with the position of the
 * offending line on a bad key, a repeated key or a malformed colour.
 */
#include "tools/assetgen/Palette.hpp"

#include <algorithm>
#include <cctype>

namespace assetgen {

namespace {

std::optional<Rgba> ParseHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Checking the digits first matters because std::stoi would throw on non-hex text, or accept a
  // sign or stop early at a stray character. "#FF800080" then gives 255, 128, 0 and alpha 128;
  // without the last pair alpha is 255.
  if (!std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)); };
  return Rgba{byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : std::uint8_t{255}};
}

}  // namespace

Palette Palette::Parse(TextFile& file) {
  Palette palette;
  for (auto tokens = file.NextTokens(); !tokens.empty(); tokens = file.NextTokens()) {
    // Tokens after the colour are ignored, which leaves room for the optional name.
    if (tokens.size() < 2 || tokens[0].size() != 1) file.Fail("expected 'KEY #RRGGBB [name]'");
    const char key = tokens[0][0];
    if (key == kTransparent || key == '#' || !std::isprint(static_cast<unsigned char>(key)))
      file.Fail(std::string("'") + key + "' cannot be a palette key");
    if (palette._colors[Slot(key)]) file.Fail(std::string("palette key '") + key + "' is defined twice");
    auto color = ParseHexColor(tokens[1]);
    if (!color) file.Fail("'" + tokens[1] + "' is not a colour like #RRGGBB or #RRGGBBAA");
    palette._colors[Slot(key)] = color;
  }
  return palette;
}

void Palette::Check(const SourcePos& pos, char key, const std::string& what) const {
  if (!Has(key)) pos.Fail(std::string("unknown palette key '") + key + "' in " + what);
}

int Palette::Size() const {
  // The transparent key is not counted, because Parse refuses to store it.
  return static_cast<int>(std::count_if(_colors.begin(), _colors.end(), [](const auto& c) { return c.has_value(); }));
}

}  // namespace assetgen
