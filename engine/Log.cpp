/*
 * Cleans each message into a single line, then gives it to the innermost live capture or, with
 * none, to stderr. Captures form a stack linked through _outer, with gCapture at its top.
 */
#include "engine/Log.hpp"

#include <cstdio>

#include "engine/TextFields.hpp"

namespace engine {
namespace {

LogCapture* gCapture = nullptr;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info: ";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

void LogLine(LogLevel level, std::string_view message) {
  std::string text(message);
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  // Messages quote bytes from files; a terminal must not take them for commands.
  text = Printable(text);
  if (gCapture) {
    // The level is stored beside the text, so captured lines carry no prefix.
    gCapture->_lines.push_back({level, std::move(text)});
    return;
  }
  std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
}

// _outer must take the old top before gCapture is replaced. Captures have to end in reverse order
// of creation, as scopes do, or gCapture could be left pointing at a dead one.
LogCapture::LogCapture() : _outer(gCapture) { gCapture = this; }
LogCapture::~LogCapture() { gCapture = _outer; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const Line& line : _lines) {
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
