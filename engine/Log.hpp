#pragma once

// The engine's log: plain "info: ", "warning: " and "error: " lines on stderr.
// Tests capture the lines instead with a LogCapture.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Writes one line. Newlines inside the message become spaces, so a line stays a line, and
/// other unprintable bytes are escaped (see Printable).
void LogLine(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { LogLine(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { LogLine(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { LogLine(LogLevel::Error, message); }

/// While alive, log lines are collected here instead of written to stderr. Captures nest; the
/// innermost one collects. Main thread only, like the rest of the engine.
class LogCapture final {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return _lines; }
  /// True when some line of that level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear() { _lines.clear(); }

 private:
  friend void LogLine(LogLevel, std::string_view);
  std::vector<Line> _lines;
  LogCapture* _outer;
};

}  // namespace engine
