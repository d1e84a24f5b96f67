#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/DefinitionError.hpp"

namespace assetgen {

/// Splits a line on blanks.
std::vector<std::string> Tokenize(std::string_view line);

/// A definition file read as lines, walked with a cursor. Comment lines start with '#'; the
/// trailing blanks and carriage returns of every line are dropped.
class TextFile {
 public:
  /// Reads the whole file; throws DefinitionError (line 0) when it cannot be read.
  static TextFile Load(const std::filesystem::path& path);
  /// For tests and generated text: `name` is what errors call the file.
  TextFile(std::string name, std::string_view text);

  const std::string& Name() const { return _name; }
  bool AtEnd() const { return _next >= _lines.size(); }
  /// The next line, raw (grid rows keep their exact characters); advances the cursor.
  const std::string& NextRaw();
  /// Skips blank and comment lines, then returns the tokens of the next line (empty at the end).
  std::vector<std::string> NextTokens();
  /// Line number (1-based) of the line last returned.
  int Line() const { return static_cast<int>(_next); }
  SourcePos Pos() const { return {_name, Line()}; }
  [[noreturn]] void Fail(const std::string& message) const { throw DefinitionError(_name, Line(), message); }

 private:
  std::string _name;
  std::vector<std::string> _lines;
  std::size_t _next = 0;
};

/// Number parsing with a clear error at `pos` when the text is not a number.
int ParseInt(const SourcePos& pos, const std::string& text);
double ParseDouble(const SourcePos& pos, const std::string& text);

/// Rejects output paths that are absolute or climb out of the output folder.
void CheckRelativePath(const SourcePos& pos, const std::string& path);

/// Writes `text` to the file at `path`, making its folders; throws naming the file on failure.
void WriteText(const std::filesystem::path& path, const std::string& text);

}  // namespace assetgen
