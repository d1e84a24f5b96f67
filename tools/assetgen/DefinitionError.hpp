#pragma once

#include <stdexcept>
#include <string>

namespace assetgen {

/// A fault in a definition file: what() is one line, "file:line: message".
class DefinitionError : public std::runtime_error {
 public:
  DefinitionError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

/// Where a definition came from, so that late checks can still name the file and line.
struct SourcePos {
  std::string file;
  int line = 0;

  [[noreturn]] void Fail(const std::string& message) const { throw DefinitionError(file, line, message); }
};

}  // namespace assetgen
