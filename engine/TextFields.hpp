#pragma once

// Small pieces shared by the readers of our plain-text formats (input scripts, the art
// manifest, the font description): fields of a line, checked numbers, safe file names.

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "compat/CharConv.hpp"
#include "tmx/Result.hpp"

namespace engine {

/// The space- or tab-separated fields of one line.
std::vector<std::string_view> SplitFields(std::string_view line);

/// A fault of the text file `fileName`, at `line` (0: of the file as a whole). It reads
/// "FILE:LINE: what" (or "FILE: what").
tmx::LoadError TextFileError(std::string_view fileName, std::size_t line, std::string what);

/// Calls `line(number, fields)` for each line of `text` (numbered from 1) that has fields once a
/// '#' comment and a trailing CR are cut off; `line` returns what is wrong with it, or "". Stops
/// at the first fault and returns it as the TextFileError of `fileName`; nullopt when every
/// line was fine.
using FieldLineReader = std::function<std::string(std::size_t number, const std::vector<std::string_view>& fields)>;
std::optional<tmx::LoadError> ForEachFieldLine(std::string_view text, std::string_view fileName,
                                               const FieldLineReader& line);

/// Parses all of `text` as a number; floats must be finite. Leaves `out` unspecified on failure.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = compat::FromChars(text.data(), end, out);
  if (ec != std::errc() || ptr != end) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

/// `bytes` safe to show on a terminal: control bytes (C0, DEL and C1) and bytes that are not
/// well-formed UTF-8 become "\xNN"; everything else, UTF-8 text included, stays as it is.
std::string Printable(std::string_view bytes);

/// `text` in lines of at most `width` characters joined by '\n', broken at spaces where it has
/// them (a word longer than a line is cut); past `maxLines` the last line ends in "...".
std::string WrapText(std::string_view text, std::size_t width, std::size_t maxLines);

/// A file name with no folder part and nothing that could lead elsewhere ("..", separators,
/// control characters).
bool IsPlainFileName(std::string_view name);

}  // namespace engine
