#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/TouchControl.hpp"

/// Applies the options screen's "TouchSize" and "TouchOpacity" (percent, OptionsPanel) to the
/// on-screen controls under its object, from the next frame after a change: each control's size
/// and its distance from its screen corner scale with the size (so the pad keeps its shape and
/// its corner), and its colours' opacity with the opacity (100% is the opacity the scene gave
/// them).
class TouchControlSettings final : public engine::Component {
 public:
  /// Takes the controls as the scene built them.
  void OnStart() override;
  void OnFrame() override;

 private:
  struct Built {
    engine::Ref<engine::TouchControl> control;
    engine::Vec2 margin;
    engine::Vec2 size;
    float alpha = 1.0f;
    float pressedAlpha = 1.0f;
  };
  void Apply(int size, int opacity);

  std::vector<Built> _built;
  int _size = 100;
  int _opacity = 100;
};
