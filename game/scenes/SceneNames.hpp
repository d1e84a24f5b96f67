#pragma once

// The names of the game's two scenes, for whatever loads one of them.

namespace scenes {

/// The home screen and the level select.
inline constexpr const char* kHomeScene = "Home";
/// One level.
inline constexpr const char* kGameScene = "Game";

}  // namespace scenes
