#pragma once

// Scripted input for headless runs and replays: plain text, one change per line,
//
//   # frame  name        value
//   0        Horizontal  1
//   30       Jump        1
//   42       Jump        0
//   120      Tap         640 360
//   200      Key         SPACE  1
//   240      Pad         A      0
//
// Frames count from 0 (the first frame of the run) and never go back; a name is an axis (value
// -1..1) or a button (value 0 or 1) the game has declared. "Tap x y" touches the canvas at
// (x, y) and lifts the finger at once, as a quick finger would: it clicks the UI button there
// (in that frame) or presses and releases the touch control there. "Key NAME 0|1" and "Pad NAME
// 0|1" hold and release a key (KeyName) or a controller button (PadButtonName) of a keyboard and
// a controller of the script's own: they change what the player's bindings make of them (and
// nothing else: "0 Horizontal 1" stands through a "Key J" line), and a key or button going down
// is a press as the options screen sees it. '#' starts a comment. A UTF-8 byte-order mark at the
// start is skipped.
//
// A recorded script (InputRecorder) starts with the seed and the time step it was made at,
// before its first change; a run that plays it takes them, and must not be given others:
//
//   Seed       1
//   FrameTime  0.016666666666666666

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputBindings.hpp"
#include "engine/Math.hpp"
#include "engine/UiPointer.hpp"
#include "tmx/Result.hpp"

namespace engine {

class Input;
class World;

class InputScript final {
 public:
  /// The name of a tap line.
  static constexpr std::string_view kTap = "Tap";
  static constexpr std::string_view kKey = "Key";
  static constexpr std::string_view kPad = "Pad";
  static constexpr std::string_view kSeed = "Seed";
  static constexpr std::string_view kFrameTime = "FrameTime";

  struct Change {
    std::uint64_t frame = 0;
    std::string name;
    float value = 0.0f;  // an axis or a button
    Vec2 at{0.0f};       // a tap's canvas point
    int code = 0;        // a key's or button's code
  };

  /// Parses `text`; on failure the error names the line and what is wrong ("FILE:LINE: what").
  /// `fileName` only names the source in messages. Names are checked against `declared`.
  static tmx::Result<InputScript> Parse(std::string_view text, std::string_view fileName, const Input& declared);
  /// Reads and parses a file (at most kMaxBytes).
  static tmx::Result<InputScript> Load(const std::string& path, const Input& declared);
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

  /// Applies every change of frame `frame` (and any skipped before it) to the world's input
  /// and canvas. Call it before the world's frame `frame`. Returns whether a tap was among them.
  bool Apply(std::uint64_t frame, World& world);
  const std::vector<Change>& Changes() const { return _changes; }
  /// The seed and the time step the script was recorded at, when it says.
  std::optional<std::uint64_t> Seed() const { return _seed; }
  std::optional<double> FrameTime() const { return _frameTime; }

 private:
  /// A "Seed" or "FrameTime" line; what is wrong with it, or "".
  static std::string ParseHeader(const std::vector<std::string_view>& fields, InputScript& script);

  std::vector<Change> _changes;
  std::optional<std::uint64_t> _seed;
  std::optional<double> _frameTime;
  std::size_t _next = 0;
  UiPointer _finger;
  std::set<int> _keys;     // held on the script's keyboard
  std::set<int> _buttons;  // held on the script's controller
  BoundValues _bound;      // what they fed last
};

}  // namespace engine
