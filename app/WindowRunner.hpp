#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/HeadlessRunner.hpp"

namespace app {

struct WindowOptions {
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;  // --window-size: else the size the window had last, when stored
  std::optional<std::uint64_t> frameLimit;  // --frames given
  std::uint64_t screenshotAfter = 0;        // 0: play normally
  std::filesystem::path screenshotFile;
};

/// Plays the game in a window. Settings live in the folder the run names, else in the user's
/// preferences folder, except in scripted and screenshot runs, which keep them in memory so a
/// test never touches the player's progress. When there is no display, says so in one line on stderr and runs the
/// headless demo instead, except for a screenshot run, which fails. Returns the process exit
/// status: 1 when the screenshot cannot be taken or written.
int RunWindow(const RunOptions& run, const WindowOptions& window);

}  // namespace app
