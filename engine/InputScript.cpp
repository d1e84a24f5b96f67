/*
 * Turns script text into a checked list of changes and plays it into a world. Load reads the file
 * and hands it to Parse, which sends Seed and FrameTime lines to ParseHeader and the others to
 * ParseLine. Parse keeps the list in frame order, so Apply can stop at the first change that is
 * still to come. Its place in the list, _next, only moves forward: each change takes effect once.
 */
#include "engine/InputScript.hpp"

#include <fstream>
#include <optional>

#include "engine/Config.hpp"
#include "engine/Input.hpp"
#include "engine/KeyCodes.hpp"
#include "engine/TextFields.hpp"
#include "engine/World.hpp"

namespace engine {
namespace {

std::string ParseTap(const std::vector<std::string_view>& f, InputScript::Change& change) {
  if (f.size() != 4) return "expected 'frame Tap x y', found " + std::to_string(f.size()) + " fields";
  if (!ParseNumber(f[2], change.at.x) || !ParseNumber(f[3], change.at.y)) {
    return "bad tap point '" + std::string(f[2]) + " " + std::string(f[3]) + "'";
  }
  // Zero is on the canvas, but the width and the height themselves are already off it.
  if (change.at.x < 0.0f || change.at.y < 0.0f || change.at.x >= kViewWidth || change.at.y >= kViewHeight) {
    return "tap at " + std::string(f[2]) + " " + std::string(f[3]) + " is off the " + std::to_string(kViewWidth) +
           " x " + std::to_string(kViewHeight) + " canvas";
  }
  return {};
}

// "frame Key NAME 0|1" or "frame Pad NAME 0|1".
std::string ParseDevice(const std::vector<std::string_view>& f, InputScript::Change& change) {
  const bool key = f[1] == InputScript::kKey;
  const std::optional<int> code = key ? KeyFromName(f[2]) : PadButtonFromName(f[2]);
  if (!code) return std::string(key ? "unknown key '" : "unknown controller button '") + std::string(f[2]) + "'";
  change.code = *code;
  if (!ParseNumber(f[3], change.value) || (change.value != 0.0f && change.value != 1.0f)) {
    return std::string(f[1]) + " " + std::string(f[2]) + " takes 0 or 1";
  }
  return {};
}

// Checks one line's fields; returns what is wrong, or empty.
std::string ParseLine(const std::vector<std::string_view>& f, const Input& declared, std::uint64_t lastFrame,
                      InputScript::Change& change) {
  // Tap, Key and Pad are matched before the declared names, so a plain line cannot reach an input
  // declared under one of them. Field counts are settled before f[2] or f[3] is read; a tap's is
  // checked in ParseTap.
  const bool tap = f.size() >= 2 && f[1] == InputScript::kTap;
  const bool device = f.size() >= 2 && (f[1] == InputScript::kKey || f[1] == InputScript::kPad);
  if (device && f.size() != 4) {
    return "expected 'frame " + std::string(f[1]) + " NAME 0|1', found " + std::to_string(f.size()) + " fields";
  }
  if (!tap && !device && f.size() != 3) {
    return "expected 'frame name value', found " + std::to_string(f.size()) + " fields";
  }
  if (!ParseNumber(f[0], change.frame)) return "bad frame number '" + std::string(f[0]) + "'";
  // Equal frames pass, so several changes can share one: 30 after 30 is fine, 29 after 30 is
  // refused.
  if (change.frame < lastFrame) return "frame " + std::string(f[0]) + " goes back in time";
  change.name = std::string(f[1]);
  if (tap) return ParseTap(f, change);
  if (device) return ParseDevice(f, change);
  if (!ParseNumber(f[2], change.value)) {
    return "bad value '" + std::string(f[2]) + "'";
  }
  if (declared.IsButton(change.name)) {
    if (change.value != 0.0f && change.value != 1.0f) return "button " + change.name + " takes 0 or 1";
  } else if (declared.IsAxis(change.name)) {
    if (change.value < -1.0f || change.value > 1.0f) return "axis " + change.name + " takes -1..1";
  } else {
    return "unknown input name '" + change.name + "'";
  }
  return {};
}

}  // namespace

std::string InputScript::ParseHeader(const std::vector<std::string_view>& fields, InputScript& script) {
  // Parse sends only the two header names here, so what is not Seed is FrameTime. Each is checked
  // against its own slot, so they may come in either order.
  const bool seed = fields[0] == kSeed;
  if (!script._changes.empty()) return std::string(fields[0]) + " must come before the first change";
  if (seed ? script._seed.has_value() : script._frameTime.has_value()) return std::string(fields[0]) + " given twice";
  // Parsed into locals, so a refused line leaves the script's own values unset.
  std::uint64_t seedValue = 0;
  double seconds = 0.0;
  if (seed && (fields.size() != 2 || !ParseNumber(fields[1], seedValue))) return "expected 'Seed N', N a whole number";
  if (!seed && (fields.size() != 2 || !ParseNumber(fields[1], seconds) || seconds <= 0.0)) {
    return "expected 'FrameTime SECONDS', above 0";
  }
  if (seed) {
    script._seed = seedValue;
  } else {
    script._frameTime = seconds;
  }
  return {};
}

tmx::Result<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName, const Input& declared) {
  // Some editors start a UTF-8 file with a byte-order mark; it is not part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  InputScript script;
  std::uint64_t lastFrame = 0;
  auto error = ForEachFieldLine(text, fileName, [&](std::size_t, const std::vector<std::string_view>& fields) {
    if (fields[0] == kSeed || fields[0] == kFrameTime) return ParseHeader(fields, script);
    Change change;
    if (std::string what = ParseLine(fields, declared, lastFrame, change); !what.empty()) return what;
    lastFrame = change.frame;
    script._changes.push_back(std::move(change));
    return std::string();
  });
  if (error) return std::move(*error);
  return script;
}

tmx::Result<InputScript> InputScript::Load(const std::string& path, const Input& declared) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return TextFileError(path, 0, "cannot open the input file");
  // Read what is there, a piece at a time: a script is usually a few lines, and a pipe or a
  // device has no size to ask for in advance.
  std::string text;
  char piece[64 * 1024];
  // A last piece shorter than the buffer makes read fail though it delivered bytes, hence the
  // gcount test. A file of 100 KiB gives 65536 bytes, then 36864 with a failed read, then 0, which
  // ends the loop.
  while (file.read(piece, sizeof piece) || file.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(file.gcount()));
    // Checked after each piece, so an endless source is cut off at most one piece past the limit;
    // exactly 16 MiB still passes.
    if (text.size() > kMaxBytes) return TextFileError(path, 0, "input file larger than 16 MiB");
  }
  // Reaching the end sets only the eof and fail bits; bad means the read itself broke.
  if (file.bad()) return TextFileError(path, 0, "cannot read the input file");
  return Parse(text, path, declared);
}

bool InputScript::Apply(std::uint64_t frame, World& world) {
  Input& input = world.GetInput();
  bool tapped = false;
  for (; _next < _changes.size() && _changes[_next].frame <= frame; ++_next) {
    const Change& c = _changes[_next];
    if (c.name == kTap) {
      _finger.Down(world, 0, c.at);
      _finger.Up(world, 0, c.at);
      tapped = true;
    } else if (c.name == kKey || c.name == kPad) {
      const bool button = c.name == kPad;
      std::set<int>& held = button ? _buttons : _keys;
      if (c.value != 0.0f) {
        // insert reports true only if the key was up, so a second "Key J 1" without a release
        // between notes no new press.
        if (held.insert(c.code).second) input.NotePress({button, c.code});
      } else {
        held.erase(c.code);
      }
      // Only what the keys change: the script's own lines for other names stand.
      BoundValues now = input.Bindings().Values(_keys, _buttons);
      BoundValues changed;
      for (const auto& [name, value] : now) {
        const auto before = _bound.find(name);
        // A name not fed before counts as 0. With two keys that feed Horizontal -1 and 1, the
        // first press takes it from 0 to -1 and the second from -1 to a sum of 0; both differ, so
        // both are passed on.
        if (value != (before == _bound.end() ? 0.0f : before->second)) changed.emplace(name, value);
      }
      input.Apply(changed);
      _bound = std::move(now);
    } else if (input.IsButton(c.name)) {
      input.SetButton(c.name, c.value != 0.0f);
    } else {
      // Parse let only declared names through, so what is left is an axis, provided the world's
      // input declares the same names.
      input.SetAxis(c.name, c.value);
    }
  }
  return tapped;
}

}  // namespace engine
