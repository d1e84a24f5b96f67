/*
 * Translates key codes and controller buttons to names and back. KeyName tries the numbered runs
 * in SerialName, then the kNamedKeys table, then falls back to "KEY" and the code. KeyFromName
 * finds a code by comparing with what KeyName gives, so a key renamed in one place reads back
 * under its new name.
 */
#include "engine/KeyCodes.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {
namespace {

// The named keys beyond the letters, the digits and the function keys.
constexpr std::array<std::pair<int, std::string_view>, 46> kNamedKeys{{
    {40, "ENTER"},     {41, "ESCAPE"},  {42, "BACKSPACE"}, {43, "TAB"},       {44, "SPACE"},    {45, "MINUS"},
    {46, "EQUALS"},    {47, "LBRACKET"}, {48, "RBRACKET"}, {49, "BACKSLASH"}, {51, "SEMICOLON"}, {52, "QUOTE"},
    {53, "BACKQUOTE"}, {54, "COMMA"},   {55, "PERIOD"},    {56, "SLASH"},     {57, "CAPSLOCK"}, {73, "INSERT"},
    {74, "HOME"},      {75, "PAGEUP"},  {76, "DELETE"},    {77, "END"},       {78, "PAGEDOWN"}, {79, "RIGHT"},
    {80, "LEFT"},      {81, "DOWN"},    {82, "UP"},        {84, "KPDIVIDE"},  {85, "KPMULTIPLY"}, {86, "KPMINUS"},
    {87, "KPPLUS"},    {88, "KPENTER"}, {99, "KPPERIOD"},  {224, "LCTRL"},    {225, "LSHIFT"},  {226, "LALT"},
    {227, "LMETA"},    {228, "RCTRL"},  {229, "RSHIFT"},   {230, "RALT"},     {231, "RMETA"},   {101, "MENU"},
    {70, "PRINTSCREEN"}, {71, "SCROLLLOCK"}, {72, "PAUSE"}, {83, "NUMLOCK"},
}};

// Indexed by the PadButton value, so the order must follow the enum. The size comes from Count: an
// enumerator added without a name here would leave an empty name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(PadButton::Count)> kPadNames{
    "A", "B", "X", "Y", "BACK", "GUIDE", "START", "LSTICK", "RSTICK", "LB", "RB", "UP", "DOWN", "LEFT", "RIGHT",
    "LT", "RT"};

// Letters 4..29, digits 1..9 at 30..38 and 0 at 39, F1..F12 at 58..69, keypad 1..9 at 89..97
// and 0 at 98.
std::string SerialName(int code) {
  if (code >= 4 && code <= 29) return std::string(1, static_cast<char>('A' + code - 4));
  // The modulo puts 0 after 9: code 30 gives 1, 38 gives 9, and 39 gives 10 % 10 = 0.
  if (code >= 30 && code <= 39) return std::to_string((code - 29) % 10);
  if (code >= 58 && code <= 69) return "F" + std::to_string(code - 57);
  if (code >= 89 && code <= 98) return "KP" + std::to_string((code - 88) % 10);
  return {};
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  // Takes unsigned char because toupper is undefined for negative values, which a plain char can
  // hold.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper;
}

}  // namespace

std::string KeyName(int code) {
  if (code < 1 || code > keys::kLastKey) return {};
  if (std::string name = SerialName(code); !name.empty()) return name;
  for (const auto& [named, name] : kNamedKeys) {
    if (named == code) return std::string(name);
  }
  return "KEY" + std::to_string(code);
}

std::optional<int> KeyFromName(std::string_view name) {
  const std::string upper = Upper(name);
  if (upper.starts_with("KEY")) {
    int code = 0;
    const char* end = upper.data() + upper.size();
    const auto [last, error] = std::from_chars(upper.data() + 3, end, code);
    // Comparing with KeyName leaves one spelling per key: "KEY100" is accepted, but "KEY4" is
    // refused because code 4 is "A", and "KEY0100" because of its leading zero.
    if (error == std::errc() && last == end && KeyName(code) == upper) return code;
    return std::nullopt;
  }
  // An empty name matches nothing here, since each code in this range has a name.
  for (int code = 1; code <= keys::kLastKey; ++code) {
    if (KeyName(code) == upper) return code;
  }
  return std::nullopt;
}

std::string_view PadButtonName(int button) {
  // Also covers kNoPadButton, whose -1 gives an empty name.
  if (button < 0 || button >= static_cast<int>(kPadNames.size())) return {};
  return kPadNames[static_cast<std::size_t>(button)];
}

std::optional<int> PadButtonFromName(std::string_view name) {
  const std::string upper = Upper(name);
  for (std::size_t i = 0; i < kPadNames.size(); ++i) {
    if (kPadNames[i] == upper) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace engine
