#pragma once

// Keeps a UI widget at a fixed distance from a corner of the screen's safe area, whatever the
// screen's shape: on a phone wider than 16:9 the widget moves out onto the bars beside the
// canvas, where a thumb rests, instead of staying inside the view.
//
//   auto& jump = world.CreateObject("Jump");
//   jump.AddComponent<engine::TouchControl>();
//   auto& anchor = jump.AddComponent<engine::ScreenAnchor>();
//   anchor.corner = engine::ScreenAnchor::Corner::BottomRight;
//   anchor.margin = {24, 24};
//   anchor.size = {136, 136};

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ui.hpp"

namespace engine {

/// Places the first UiWidget of its object (and marks it `onScreen`) when enabled and at the
/// end of every frame, so it follows a resized window at once.
class ScreenAnchor final : public Component {
 public:
  enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
  Corner corner = Corner::BottomLeft;
  /// Canvas units from the corner to the widget's nearest corner, inwards on both axes.
  Vec2 margin{0.0f, 0.0f};
  Vec2 size{0.0f, 0.0f};

  /// The widget's rectangle on that screen.
  UiRect On(const UiScreen& screen) const;

  void OnEnable() override { Place(); }
  void OnLateFrame() override { Place(); }

 private:
  void Place();
};

}  // namespace engine
