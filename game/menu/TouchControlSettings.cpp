/*
 * Scales the on-screen controls to the stored size and opacity. OnStart records how the scene
 * built them, and OnFrame compares the stored percentages with the last applied ones, calling
 * Apply on a difference.
 */
#include "game/menu/TouchControlSettings.hpp"

#include "engine/ScreenAnchor.hpp"
#include "engine/Transform.hpp"
#include "engine/World.hpp"
#include "game/menu/OptionsPanel.hpp"

void TouchControlSettings::OnStart() {
  for (const engine::Transform* child : Owner().GetTransform().Children()) {
    engine::GameObject& object = child->Owner();
    auto* control = object.GetComponent<engine::TouchControl>();
    const auto* anchor = object.GetComponent<engine::ScreenAnchor>();
    if (!control || !anchor) continue;
    _built.push_back({control, anchor->margin, anchor->size, control->color.a, control->pressedColor.a});
  }
  // The controls stand at 100% as built, so the call below changes them at once if other values
  // are stored.
  _size = _opacity = 100;
  OnFrame();
}

void TouchControlSettings::OnFrame() {
  const engine::SettingsStore& settings = GetWorld().GetSettings();
  const int size = OptionsPanel::TouchSize(settings);
  const int opacity = OptionsPanel::TouchOpacity(settings);
  if (size != _size || opacity != _opacity) Apply(size, opacity);
}

void TouchControlSettings::Apply(int size, int opacity) {
  _size = size;
  _opacity = opacity;
  const float scale = static_cast<float>(size) / 100.0f;
  const float shown = static_cast<float>(opacity) / 100.0f;
  // Scales from the recorded values, not the current ones, so changes do not pile up: a margin of
  // 50 becomes 30 at 60% and is 50 again at 100%.
  for (const Built& built : _built) {
    engine::TouchControl* control = GetWorld().Resolve(built.control);
    if (!control) continue;
    if (auto* anchor = control->Owner().GetComponent<engine::ScreenAnchor>()) {
      anchor->margin = built.margin * scale;
      anchor->size = built.size * scale;
    }
    control->color.a = built.alpha * shown;
    control->pressedColor.a = built.pressedAlpha * shown;
  }
}
