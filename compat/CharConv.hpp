#pragma once

// std::from_chars and std::to_chars for every arithmetic type, also where the C++ library has
// them for integers only (the libc++ of Debian's Emscripten, for the browser build): there
// floating-point numbers go through strtod / strtof and snprintf, held to what the standard's
// functions accept and write.

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace compat {

/// Reads a float or double as std::from_chars does in its general format: an optional '-',
/// then decimal digits with an optional point and exponent, or "inf", "infinity", "nan"
/// (any case). No leading space, no '+', no hexadecimal. Out of range: result_out_of_range,
/// `value` untouched.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const auto at = [&](const char* q) { return q != last ? static_cast<unsigned char>(*q) : 0; };
  if (!(std::isdigit(at(p)) || at(p) == '.' || std::isalpha(at(p)))) return {first, std::errc::invalid_argument};
  // "0x…" is the number 0 followed by other text.
  if (at(p) == '0' && (at(p + 1) == 'x' || at(p + 1) == 'X')) {
    value = (p == first) ? T(0) : -T(0);
    return {p + 1, std::errc{}};
  }
  const std::string text(first, last);  // strtod needs the end marked
  char* end = nullptr;
  errno = 0;
  T parsed;
  if constexpr (std::is_same_v<T, float>) {
    parsed = std::strtof(text.c_str(), &end);
  } else {
    parsed = std::strtod(text.c_str(), &end);
  }
  const char* stop = first + (end - text.c_str());
  if (stop == first) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc{}};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
  if constexpr (std::is_floating_point_v<T>) {
    return FloatFromChars(first, last, value);
  } else {
    return std::from_chars(first, last, value);
  }
#else
  return std::from_chars(first, last, value);
#endif
}

/// Writes `value` as std::to_chars(first, last, value) does: the fewest digits that read back
/// as the same double, in fixed or scientific notation, whichever is shorter (fixed on a tie).
inline std::to_chars_result DoubleToChars(char* first, char* last, double value) {
  char scientific[40];
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    if (std::strtod(scientific, nullptr) == value) break;
  }
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
  std::string text = scientific;
  if (std::isfinite(value)) {
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
    if (std::strlen(fixed) <= text.size()) text = fixed;
  }
  if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
#if !defined(__cpp_lib_to_chars)
  if constexpr (std::is_floating_point_v<T>) {
    return DoubleToChars(first, last, static_cast<double>(value));
  } else {
    return std::to_chars(first, last, value);
  }
#else
  return std::to_chars(first, last, value);
#endif
}

}  // namespace compat
