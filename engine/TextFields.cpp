/*
 * Cuts text into numbered lines and fields, and checks or reshapes strings for file names and
 * messages. ForEachFieldLine is the main loop: it strips each line, splits it with SplitFields,
 * hands the fields to the caller's reader and turns the first complaint into a TextFileError. The
 * functions keep no state between calls. Fields are views into the caller's text, so that text
 * must outlive them.
 */
#include "engine/TextFields.hpp"

#include <algorithm>
#include <utility>

namespace engine {

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of a line leave i equal to start; the test keeps them from adding an empty
    // field. " a\tb " gives "a" and "b".
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

tmx::LoadError TextFileError(std::string_view fileName, std::size_t line, std::string what) {
  return {std::string(fileName), static_cast<std::uint32_t>(line), 0, std::move(what), ""};
}

std::optional<tmx::LoadError> ForEachFieldLine(std::string_view text, std::string_view fileName,
                                               const FieldLineReader& line) {
  std::size_t number = 0;
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(pos, end - pos);
    // After the last line this steps past text.size(), which ends the loop.
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so the numbers match those of an editor.
    ++number;
    if (const std::size_t hash = content.find('#'); hash != std::string_view::npos) content = content.substr(0, hash);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    const auto fields = SplitFields(content);
    if (fields.empty()) continue;
    if (std::string what = line(number, fields); !what.empty()) return TextFileError(fileName, number, std::move(what));
  }
  return std::nullopt;
}

namespace {

// The length of the well-formed UTF-8 sequence of a printable character at the start of
// `bytes`, or 0 when its first byte must be escaped.
std::size_t PrintableSequence(std::string_view bytes) {
  // Bytes past the end read as 0, which fails every range test below, so a sequence cut short is
  // refused without reading out of bounds.
  const auto byte = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
  const unsigned lead = byte(0);
  if (lead >= 0x20 && lead < 0x7f) return 1;
  // The allowed range of the second byte shuts out overlong forms, surrogates and values past
  // U+10FFFF; C2 80..9F are the C1 control characters.
  unsigned low = 0x80, high = 0xbf;
  std::size_t length = 0;
  if (lead == 0xc2) {
    length = 2, low = 0xa0;
  } else if (lead > 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
  } else {
    // C0 controls, DEL, stray continuation bytes, C0, C1 and F5 upwards end here.
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return length;
}

}  // namespace

std::string Printable(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    if (const std::size_t length = PrintableSequence(bytes.substr(i)); length > 0) {
      shown.append(bytes.substr(i, length));
      i += length;
      continue;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    // Only one byte is escaped before trying again at the next, so a broken sequence cannot
    // swallow good text: E2 82 41 becomes "\xe2\x82A".
    const auto byte = static_cast<unsigned char>(bytes[i++]);
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 0xf];
  }
  return shown;
}

std::string WrapText(std::string_view text, std::size_t width, std::size_t maxLines) {
  // At least 4 leaves room for one character before "..." and keeps width - 3 from wrapping below
  // zero. At least one line keeps lines.back() valid after the resize.
  width = std::max<std::size_t>(width, 4);
  maxLines = std::max<std::size_t>(maxLines, 1);
  std::vector<std::string> lines;
  std::string line;
  const auto add = [&](std::string_view word) {
    // The 1 is the joining space: at width 7, "one two" fits exactly and "three" starts a new
    // line.
    if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::exchange(line, {}));
    if (!line.empty()) line += ' ';
    line += word;
  };
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    for (; word.size() > width; word.remove_prefix(width)) add(word.substr(0, width));
    add(word);
  }
  if (!line.empty()) lines.push_back(line);
  if (lines.size() > maxLines) {
    lines.resize(maxLines);
    // With width 7 and one line, "one two three" ends as "one ...": four characters kept, then the
    // dots.
    lines.back() = lines.back().substr(0, width - 3) + "...";
  }
  std::string joined;
  for (const std::string& l : lines) joined += (joined.empty() ? "" : "\n") + l;
  return joined;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    // The cast matters where char is signed: UTF-8 bytes would be negative and count as control
    // characters.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace engine
