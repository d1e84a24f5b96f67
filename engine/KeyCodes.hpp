#pragma once

// The physical keys and controller buttons that the player binds to actions.
//
// Keys are numbered by where they sit on the keyboard, as USB keyboards report them (the HID
// keyboard usage codes, 1 to 255: A is 4, Space 44, the left arrow 80), so a binding means the
// same key under any layout; the front end translates its device codes to these. Controller
// buttons are those of the common gamepad: four face buttons, two shoulders and two triggers
// (a trigger counts as a button once pulled halfway), the d-pad, the sticks' clicks, Back,
// Guide and Start.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Key codes the game names in its defaults; any other code from 1 to kLastKey is a key too.
namespace keys {
inline constexpr int kNone = 0;
inline constexpr int kA = 4;
inline constexpr int kD = 7;
inline constexpr int kS = 22;
inline constexpr int kW = 26;
inline constexpr int kReturn = 40;
inline constexpr int kEscape = 41;
inline constexpr int kBackspace = 42;
inline constexpr int kSpace = 44;
inline constexpr int kRight = 79;
inline constexpr int kLeft = 80;
inline constexpr int kDown = 81;
inline constexpr int kUp = 82;
inline constexpr int kKeypadEnter = 88;
inline constexpr int kLeftCtrl = 224;
inline constexpr int kLeftShift = 225;
inline constexpr int kRightCtrl = 228;
inline constexpr int kRightShift = 229;
inline constexpr int kLastKey = 255;
}  // namespace keys

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
  Count,
};
/// No button: the value of an action's button slot that holds none.
inline constexpr int kNoPadButton = -1;

/// The name a key is shown and written under: "A", "SPACE", "LEFT", "LSHIFT", "F1", "KP8";
/// keys without a name of their own are "KEY" and the code ("KEY100"). Upper-case ASCII
/// without spaces, so it fits the game's font and a line of an input script.
std::string KeyName(int code);
/// The code of a name KeyName gives (any case); nullopt for anything else.
std::optional<int> KeyFromName(std::string_view name);

/// "A", "B", "X", "Y", "BACK", "GUIDE", "START", "LSTICK", "RSTICK", "LB", "RB", "UP", "DOWN",
/// "LEFT", "RIGHT", "LT", "RT"; "" for anything else.
std::string_view PadButtonName(int button);
std::optional<int> PadButtonFromName(std::string_view name);

}  // namespace engine
