/*
 * Keeps the current value of each declared axis and button. Apply feeds bound values through
 * SetAxis and SetButton, which drop undeclared names and values that change nothing and report the
 * rest to the listener. The down and up edges gather until EndFrame clears them, so the game must
 * read them before that call.
 */
#include "engine/Input.hpp"

#include <algorithm>

namespace engine {

// Declaring a name again keeps its current value.
void Input::DeclareAxis(std::string name) { _axes.try_emplace(std::move(name), 0.0f); }
void Input::DeclareButton(std::string name) { _buttons.try_emplace(std::move(name)); }
bool Input::IsAxis(std::string_view name) const { return _axes.contains(name); }
bool Input::IsButton(std::string_view name) const { return _buttons.contains(name); }

std::vector<std::string> Input::AxisNames() const {
  std::vector<std::string> names;
  for (const auto& [name, value] : _axes) names.push_back(name);
  return names;
}

std::vector<std::string> Input::ButtonNames() const {
  std::vector<std::string> names;
  for (const auto& [name, button] : _buttons) names.push_back(name);
  return names;
}

void Input::SetAxis(std::string_view name, float value) {
  auto it = _axes.find(name);
  if (it == _axes.end()) return;
  value = std::clamp(value, -1.0f, 1.0f);
  // Compared after the clamp, so 1.5 on an axis already at 1 is no change and is not reported.
  if (it->second == value) return;
  it->second = value;
  if (_listener) _listener(it->first, value);
}

void Input::SetButton(std::string_view name, bool held) {
  auto it = _buttons.find(name);
  if (it == _buttons.end() || it->second.held == held) return;
  // Sets the edge for this change and leaves the other alone: a press and release in one frame
  // ends with held false but down and up both true.
  it->second.held = held;
  (held ? it->second.down : it->second.up) = true;
  if (_listener) _listener(it->first, held ? 1.0f : 0.0f);
}

float Input::GetAxis(std::string_view name) const {
  auto it = _axes.find(name);
  return it == _axes.end() ? 0.0f : it->second;
}

bool Input::GetButton(std::string_view name) const {
  auto it = _buttons.find(name);
  return it != _buttons.end() && it->second.held;
}

bool Input::GetButtonDown(std::string_view name) const {
  auto it = _buttons.find(name);
  return it != _buttons.end() && it->second.down;
}

bool Input::GetButtonUp(std::string_view name) const {
  auto it = _buttons.find(name);
  return it != _buttons.end() && it->second.up;
}

void Input::Apply(const BoundValues& values) {
  for (const auto& [name, value] : values) {
    if (IsAxis(name)) {
      SetAxis(name, value);
    } else {
      SetButton(name, value != 0.0f);
    }
  }
}

void Input::EndFrame() {
  for (auto& [name, button] : _buttons) button.down = button.up = false;
  _presses.clear();
  _interrupted = false;
}

void Input::ReleaseAll() {
  for (auto& [name, value] : _axes) value = 0.0f;
  // SetButton gives an up edge only to buttons still held.
  for (auto& [name, button] : _buttons) SetButton(name, false);
}

}  // namespace engine
