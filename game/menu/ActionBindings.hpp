#pragma once

// The game's actions, each bound to two keys and one controller button of the player's choice,
// with the defaults a first launch plays with.

#include <string_view>

namespace engine {
class InputBindings;
}  // namespace engine

namespace actions {

/// Play actions clash with each other, menu actions with each other; a play action and a menu
/// action may share a key (the arrows move the player and a menu's highlight).
inline constexpr int kPlay = 0;
inline constexpr int kMenu = 1;

/// Adds every action with its default keys and button: Left, Right, Up, Down (the arrows or
/// WASD, the d-pad), Jump (Space, A), Run (either Shift, X), Fire (either Ctrl, B), Pause
/// (Escape, Start); the menu keys MenuUp, MenuDown, MenuLeft, MenuRight (the arrows or WASD,
/// the d-pad), Submit (Enter or the keypad's, A) and Cancel (Escape, B).
void Declare(engine::InputBindings& bindings);

/// How the options screen names an action: "JUMP", "MENU UP".
std::string_view Caption(std::string_view action);

}  // namespace actions
