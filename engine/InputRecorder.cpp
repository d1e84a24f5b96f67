/*
 * Writes play to a text file as it happens. Open writes the header before it builds the recorder;
 * Change and Tap then append one line each, stamped with the frame last set, which must not go
 * down because InputScript refuses a frame that goes back. Finish answers for every write before
 * it, since a failed stream stays failed.
 */
#include "engine/InputRecorder.hpp"

#include <cmath>
#include <system_error>

#include "compat/CharConv.hpp"
#include "engine/InputScript.hpp"

namespace engine {
namespace {

// The fewest digits that read back as the same number.
template <class T>
std::string Exact(T value) {
  char text[64];
  const auto [end, ec] = compat::ToChars(text, text + sizeof text, value);
  return std::string(text, ec == std::errc() ? end : text);
}

}  // namespace

std::variant<std::unique_ptr<InputRecorder>, std::string> InputRecorder::Open(const std::filesystem::path& file,
                                                                            std::uint64_t seed, double frameSeconds,
                                                                            std::string_view comment) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return file.string() + ": cannot write the recording";
  // Gives each comment line its own '#'. For "a", a newline and "b", the first pass ends at 1; the
  // second finds no newline, clamps to the size, 3, and start becomes 4, which ends the loop.
  for (std::size_t start = 0; start < comment.size();) {
    const std::size_t end = std::min(comment.find('\n', start), comment.size());
    out << "# " << comment.substr(start, end - start) << '\n';
    start = end + 1;
  }
  out << InputScript::kSeed << ' ' << seed << '\n' << InputScript::kFrameTime << ' ' << Exact(frameSeconds) << '\n';
  if (!out) return file.string() + ": cannot write the recording";
  return std::unique_ptr<InputRecorder>(new InputRecorder(file, std::move(out)));
}

void InputRecorder::Change(std::string_view name, float value) {
  _file << _frame << ' ' << name << ' ' << Exact(value) << '\n';
}

void InputRecorder::Tap(Vec2 canvas) {
  _file << _frame << ' ' << InputScript::kTap << ' ' << Exact(canvas.x) << ' ' << Exact(canvas.y) << '\n';
}

bool InputRecorder::Finish(std::uint64_t frames) {
  _file << "# " << frames << " frames: replay with --frames " << frames << '\n';
  // Closing flushes what is still buffered, so the check must come after it.
  _file.close();
  return !_file.fail();
}

}  // namespace engine
