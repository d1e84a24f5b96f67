/*
 * Turns definition text into lines and tokens for parsers, and writes text results back to disk.
 * Loading hands the whole file to the constructor, which splits it once; the readers then only
 * move a shared cursor, whose value doubles as the 1-based number of the line last read. Positions
 * for errors come from that cursor, so take them before reading on.
 */
#include "tools/assetgen/TextFile.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetgen {

std::vector<std::string> Tokenize(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) tokens.emplace_back(line.substr(start, i - start));
  }
  return tokens;
}

TextFile TextFile::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DefinitionError(path.string(), 0, "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  return TextFile(path.string(), text.str());
}

TextFile::TextFile(std::string name, std::string_view text) : _name(std::move(name)) {
  std::size_t start = 0;
  // The <= lets empty text, or text after a final newline, yield one more empty line, which the
  // last loop drops again.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    _lines.push_back(std::move(line));
    start = end + 1;
  }
  while (!_lines.empty() && _lines.back().empty()) _lines.pop_back();
}

const std::string& TextFile::NextRaw() {
  static const std::string kEmpty;
  if (AtEnd()) {
    // Moving on past the end makes errors name the line after the last: 4 in a three-line file.
    ++_next;
    return kEmpty;
  }
  return _lines[_next++];
}

std::vector<std::string> TextFile::NextTokens() {
  while (!AtEnd()) {
    const std::string& line = NextRaw();
    std::size_t first = line.find_first_not_of(" \t");
    // A # counts only as the first non-blank character, so a token such as F#5 survives.
    if (first == std::string::npos || line[first] == '#') continue;
    return Tokenize(line);
  }
  return {};
}

int ParseInt(const SourcePos& pos, const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Checking the end rejects "12x", where parsing stops at x; overflow arrives through ec.
  if (ec != std::errc() || end != text.data() + text.size()) pos.Fail("'" + text + "' is not a whole number");
  return value;
}

double ParseDouble(const SourcePos& pos, const std::string& text) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // Empty text needs its own test, since strtod then stops exactly at the end.
  if (text.empty() || end != text.c_str() + text.size()) pos.Fail("'" + text + "' is not a number");
  return value;
}

void CheckRelativePath(const SourcePos& pos, const std::string& path) {
  std::filesystem::path p(path);
  if (path.empty() || p.is_absolute()) pos.Fail("output path '" + path + "' must be relative");
  for (const auto& part : p) {
    // Whole components are compared, so "a..b" passes but "a/../b" fails.
    if (part == "..") pos.Fail("output path '" + path + "' leaves the output folder");
  }
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  // A failed open also leaves the stream failed, so it is caught here too.
  if (!out) throw std::runtime_error(path.string() + ": cannot write the file");
}

}  // namespace assetgen
