#pragma once

// Numbers on the command line are plain decimal: "010" is ten, "0x10" and "1e3" for a count
// are errors, and a number that does not fit its type is an error rather than a wrapped value.

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace app {

/// `text` as a number of type T within [min, max]: digits, with a '-' for signed types and a
/// fraction or exponent for floating point (which must be finite). Otherwise throws a
/// CLI::ValidationError naming `option`.
template <class T>
T ParseOptionNumber(const std::string& option, std::string_view text, T min, T max) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  bool number = stop == end && error != std::errc::invalid_argument;
  if constexpr (std::is_floating_point_v<T>) number = number && !std::isnan(value);
  if (!number) throw CLI::ValidationError(option, "'" + std::string(text) + "' is not a plain decimal number");
  if (error == std::errc::result_out_of_range || !(value >= min && value <= max)) {
    std::ostringstream range;
    range << text << " is out of range " << min << " to " << max;
    throw CLI::ValidationError(option, range.str());
  }
  return value;
}

/// Adds option `name` whose value ParseOptionNumber reads into `target`.
template <class T>
CLI::Option* AddNumberOption(CLI::App& cli, const std::string& name, T& target, T min, T max,
                             const std::string& description) {
  return cli
      .add_option_function<std::string>(
          name,
          [&target, name, min, max](const std::string& text) { target = ParseOptionNumber(name, text, min, max); },
          description)
      ->type_name(
          (std::ostringstream() << (std::is_floating_point_v<T> ? "NUMBER " : "INT ") << min << ".." << max).str());
}

}  // namespace app
