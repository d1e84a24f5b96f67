#pragma once

// The settings of the window the game is shown in, shared by the options screen, which changes
// them, and the front end, which applies them at once and stores what the player does to the
// window itself (F11, resizing), so that the next start opens it the same way.

#include <string_view>

namespace engine::window_settings {

/// 1 for full screen, 0 (or absent) for a window.
inline constexpr std::string_view kFullscreen = "Fullscreen";
/// The window's last size when not full screen, in screen points; absent before the first.
inline constexpr std::string_view kWidth = "WindowWidth";
inline constexpr std::string_view kHeight = "WindowHeight";

}  // namespace engine::window_settings
