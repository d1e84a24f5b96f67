/*
 * Small helpers that parse attribute text and make input fit for error messages. The parsers
 * return nullopt for text they do not accept instead of falling back to a value, and ParseColor
 * builds its channels from HexByte, which wants both digits valid.
 */
#include "tmx/detail/Text.hpp"

#include <algorithm>

namespace tmx::detail {
namespace {

// Reads two characters straight from the view's data, so the view must hold that many;
// ParseColor's length check sees to it. Comparing ptr refuses input such as "4G", where only the
// first digit parses.
std::optional<std::uint8_t> HexByte(std::string_view two) {
  std::uint8_t value = 0;
  auto [ptr, ec] = std::from_chars(two.data(), two.data() + 2, value, 16);
  if (ec != std::errc{} || ptr != two.data() + 2) return std::nullopt;
  return value;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t maxLength) {
  std::string out;
  for (char c : text.substr(0, maxLength)) {
    out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  }
  if (text.size() > maxLength) out += "...";
  return out;
}

std::uint32_t LineOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 +
         static_cast<std::uint32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::optional<Color> ParseColor(std::string_view text) {
  if (!text.empty() && text[0] == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  if (text.find_first_of("+-") != std::string_view::npos) return std::nullopt;
  Color color;
  std::size_t at = 0;
  // Eight digits put alpha first: "80FF0000" gives a = 128, r = 255, g = 0, b = 0. With six digits
  // alpha keeps Color's default.
  if (text.size() == 8) {
    auto a = HexByte(text.substr(0, 2));
    if (!a) return std::nullopt;
    color.a = *a;
    at = 2;
  }
  auto r = HexByte(text.substr(at, 2));
  auto g = HexByte(text.substr(at + 2, 2));
  auto b = HexByte(text.substr(at + 4, 2));
  if (!r || !g || !b) return std::nullopt;
  color.r = *r;
  color.g = *g;
  color.b = *b;
  return color;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  return std::nullopt;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  std::size_t begin = text.find_first_not_of(kSpace);
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(kSpace);
  return text.substr(begin, end - begin + 1);
}

}  // namespace tmx::detail
