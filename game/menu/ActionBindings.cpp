/*
 * Registers the game's actions with the engine's input bindings and gives the options screen their
 * captions. Each action feeds one or more named inputs with a signed value, so opposite directions
 * can share one axis, and belongs to the play or the menu group. The action names link the two
 * halves: a name that is declared but not in the caption table is shown as it is.
 */
#include "game/menu/ActionBindings.hpp"

#include <array>
#include <string>
#include <utility>

#include "engine/InputBindings.hpp"
#include "engine/KeyCodes.hpp"
#include "engine/Ui.hpp"

namespace actions {
namespace {

namespace keys = engine::keys;
using engine::PadButton;
using Feeds = std::vector<engine::InputBindings::Feed>;

engine::Binding Bound(int key1, int key2, PadButton button) { return {{key1, key2}, static_cast<int>(button)}; }

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kCaptions{{
    {"Left", "LEFT"},
    {"Right", "RIGHT"},
    {"Up", "UP"},
    {"Down", "DOWN"},
    {"Jump", "JUMP"},
    {"Run", "RUN"},
    {"Fire", "FIRE"},
    {"Pause", "PAUSE"},
    {"MenuUp", "MENU UP"},
    {"MenuDown", "MENU DOWN"},
    {"MenuLeft", "MENU LEFT"},
    {"MenuRight", "MENU RIGHT"},
    {"Submit", "MENU OK"},
    {"Cancel", "MENU BACK"},
}};

}  // namespace

void Declare(engine::InputBindings& bindings) {
  bindings.Add("Left", Feeds{{"Horizontal", -1.0f}}, kPlay, Bound(keys::kLeft, keys::kA, PadButton::DpadLeft));
  bindings.Add("Right", Feeds{{"Horizontal", 1.0f}}, kPlay, Bound(keys::kRight, keys::kD, PadButton::DpadRight));
  bindings.Add("Up", Feeds{{"Vertical", 1.0f}}, kPlay, Bound(keys::kUp, keys::kW, PadButton::DpadUp));
  // Down is the one play action with two feeds: it pulls the vertical axis to -1 and also raises
  // an input of its own name.
  bindings.Add("Down", Feeds{{"Vertical", -1.0f}, {"Down", 1.0f}}, kPlay,
               Bound(keys::kDown, keys::kS, PadButton::DpadDown));
  bindings.Add("Jump", Feeds{{"Jump", 1.0f}}, kPlay, Bound(keys::kSpace, keys::kNone, PadButton::A));
  // The shoulder buttons have always run and fired too, beside the bound buttons.
  bindings.Add("Run", Feeds{{"Run", 1.0f}}, kPlay, Bound(keys::kLeftShift, keys::kRightShift, PadButton::X),
               static_cast<int>(PadButton::RightShoulder));
  bindings.Add("Fire", Feeds{{"Fire", 1.0f}}, kPlay, Bound(keys::kLeftCtrl, keys::kRightCtrl, PadButton::B),
               static_cast<int>(PadButton::LeftShoulder));
  bindings.Add("Pause", Feeds{{"Pause", 1.0f}}, kPlay, Bound(keys::kEscape, keys::kNone, PadButton::Start));
  // A menu action feeds the input of its own name, so one key string serves for both.
  const auto menu = [&bindings](std::string_view key, int key1, int key2, PadButton button) {
    bindings.Add(std::string(key), Feeds{{std::string(key), 1.0f}}, kMenu, Bound(key1, key2, button));
  };
  menu(engine::MenuKeys::kUp, keys::kUp, keys::kW, PadButton::DpadUp);
  menu(engine::MenuKeys::kDown, keys::kDown, keys::kS, PadButton::DpadDown);
  menu(engine::MenuKeys::kLeft, keys::kLeft, keys::kA, PadButton::DpadLeft);
  menu(engine::MenuKeys::kRight, keys::kRight, keys::kD, PadButton::DpadRight);
  menu(engine::MenuKeys::kSubmit, keys::kReturn, keys::kKeypadEnter, PadButton::A);
  // Escape is also the default of Pause, and B of Fire, which is allowed because those are in the
  // play group.
  menu(engine::MenuKeys::kCancel, keys::kEscape, keys::kNone, PadButton::B);
}

std::string_view Caption(std::string_view action) {
  for (const auto& [name, caption] : kCaptions) {
    if (name == action) return caption;
  }
  // The result may view the caller's own characters, so it must not outlive them.
  return action;
}

}  // namespace actions
