// Scripted input files are outside input: any bytes must parse or be refused cleanly.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Input.hpp"
#include "engine/InputScript.hpp"
#include "engine/World.hpp"

// Parses the bytes as an input script against axes and buttons declared once, then plays an
// accepted script into a fresh world, with Apply before each Frame so that frame runs on its
// input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Input declared = [] {
    engine::Input input;
    input.DeclareAxis("Horizontal");
    input.DeclareAxis("Vertical");
    for (const char* b : {"Jump", "Run", "Down", "Fire"}) input.DeclareButton(b);
    return input;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::InputScript::Parse(text, "fuzz.txt", declared);
  if (parsed) {
    engine::World world;
    // A copy, so nothing a script presses carries over into the next run.
    world.GetInput() = declared;
    for (std::uint64_t frame = 0; frame < 64; ++frame) {
      parsed->Apply(frame, world);
      world.Frame(1.0f / 60.0f);
    }
  }
  return 0;
}
