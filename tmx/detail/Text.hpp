#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "compat/CharConv.hpp"
#include "tmx/Color.hpp"

namespace tmx::detail {

/// `text` cut to `maxLength` characters with control characters replaced, so an error quoting
/// input stays on one readable line.
std::string Printable(std::string_view text, std::size_t maxLength = 40);

/// Printable with room for a long path.
inline std::string PrintablePath(std::string_view path) { return Printable(path, 200); }

/// 1-based line of byte `offset` in `text` (offsets past the end count as the last line).
std::uint32_t LineOf(std::string_view text, std::size_t offset);

/// `text` as a whole number of at most 15 digits with an optional '-' (nothing else), which a
/// double holds exactly; nullopt for anything else, including "-" alone.
inline std::optional<double> ParseWholeNumber(const char* begin, const char* end) {
  const bool negative = begin != end && *begin == '-';
  const char* p = begin + (negative ? 1 : 0);
  if (p == end || end - p > 15) return std::nullopt;
  std::int64_t value = 0;
  for (; p != end; ++p) {
    if (*p < '0' || *p > '9') return std::nullopt;
    value = value * 10 + (*p - '0');
  }
  return negative ? -static_cast<double>(value) : static_cast<double>(value);
}

/// Checked number parsing: the whole of `text` must be the number, nothing around it.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (!text.empty() && *begin == '+') {  // some writers emit "+3"
    ++begin;
    if (begin != end && *begin == '-') return std::nullopt;
  }
  if constexpr (std::is_same_v<T, double>) {
    // Map coordinates are nearly always whole pixels: those are read without the general parse.
    if (std::optional<double> whole = ParseWholeNumber(begin, end)) return whole;
  }
  auto [ptr, ec] = compat::FromChars(begin, end, value);
  if (ec != std::errc{} || ptr != end || begin == end) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

/// "#AARRGGBB", "#RRGGBB", or the same without '#'.
std::optional<Color> ParseColor(std::string_view text);

/// "1"/"0" or "true"/"false".
std::optional<bool> ParseBool(std::string_view text);

/// `text` without leading and trailing XML whitespace.
std::string_view Trim(std::string_view text);

}  // namespace tmx::detail
