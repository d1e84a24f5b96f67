#pragma once

// Writes what a player does as an input script (InputScript) that plays it back exactly: every
// change of a virtual axis or button in the order it came, and every click of a UI button as a
// tap where the pointer came up, each on the frame it came before. The script starts with the
// seed and the time step it was made at, which a replay must use.
//
// It records the game's own names rather than the keys and buttons behind them, so the replay
// is the same whatever keys the player who replays it has chosen, and the on-screen controls
// are recorded like any key.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Math.hpp"

namespace engine {

class InputRecorder final {
 public:
  /// Replaces `file` with a script that starts with `comment` (lines to be shown as '#'
  /// comments), the seed and the time step. On failure, one line naming the file.
  static std::variant<std::unique_ptr<InputRecorder>, std::string> Open(const std::filesystem::path& file,
                                                                       std::uint64_t seed, double frameSeconds,
                                                                       std::string_view comment);

  /// What comes from now on comes before frame `frame` (counted from 0).
  void SetFrame(std::uint64_t frame) { _frame = frame; }
  /// A virtual axis or button took `value`.
  void Change(std::string_view name, float value);
  /// A UI button was clicked by a pointer that came up at canvas point `canvas`.
  void Tap(Vec2 canvas);
  /// Ends the script with a comment saying how many frames it covers, and closes it. False
  /// when something could not be written (the file's content is then incomplete).
  bool Finish(std::uint64_t frames);

  const std::filesystem::path& File() const { return _path; }

 private:
  InputRecorder(std::filesystem::path path, std::ofstream file) : _path(std::move(path)), _file(std::move(file)) {}

  std::filesystem::path _path;
  std::ofstream _file;
  std::uint64_t _frame = 0;
};

}  // namespace engine
