#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Virtual input: named axes (-1..1) and buttons, fed by whatever drives the game (keyboard,
/// controllers, touch controls, a script) and read by the game. A press and release within one
/// frame still counts as pressed this frame. Names must be declared before they are fed;
/// reading an undeclared name gives 0 / false.
class Input final {
 public:
  void DeclareAxis(std::string name);
  void DeclareButton(std::string name);
  bool IsAxis(std::string_view name) const;
  bool IsButton(std::string_view name) const;
  std::vector<std::string> AxisNames() const;
  std::vector<std::string> ButtonNames() const;

  /// Clamped to -1..1. Ignored for undeclared names.
  void SetAxis(std::string_view name, float value);
  void SetButton(std::string_view name, bool held);

  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;      // held
  bool GetButtonDown(std::string_view name) const;  // went down this frame
  bool GetButtonUp(std::string_view name) const;    // went up this frame

  /// Clears the this-frame edges; the world calls it at the end of every frame.
  void EndFrame();
  /// Releases everything (focus lost, scene reset), reporting releases as edges.
  void ReleaseAll();

 private:
  struct Button {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  std::map<std::string, float, std::less<>> _axes;
  std::map<std::string, Button, std::less<>> _buttons;
};

}  // namespace engine
