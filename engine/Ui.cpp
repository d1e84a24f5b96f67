/*
 * Finds which widget a pointer hits, also where the screen reaches past the canvas, and runs a
 * button's click handlers.
 */
#include "engine/Ui.hpp"

#include <algorithm>

#include "engine/World.hpp"

namespace engine {

UiRect ScreenArea(const UiWidget& widget, const UiScreen& screen) {
  const UiRect& r = widget.rect;
  if (widget.onScreen) return r;
  const UiRect& canvas = UiScreen::kCanvas;
  const UiRect& s = screen.area;
  float left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
  // On a screen from x = -160 to 1440, a canvas panel from 0 to 1280 covers -160 to 1440, while
  // one from 10 to 1270 stays as it is.
  if (left <= canvas.x) left = std::min(left, s.x);
  if (top <= canvas.y) top = std::min(top, s.y);
  if (right >= canvas.x + canvas.width) right = std::max(right, s.x + s.width);
  if (bottom >= canvas.y + canvas.height) bottom = std::max(bottom, s.y + s.height);
  return {left, top, right - left, bottom - top};
}

UiWidget* FrontWidgetAt(const World& world, Vec2 canvas) {
  UiWidget* front = nullptr;
  world.ForEachActive<UiWidget>([&](UiWidget& widget) {
    if (dynamic_cast<Label*>(&widget) || !ScreenArea(widget, world.GetScreen()).Contains(canvas)) return;
    if (!front || widget.order >= front->order) front = &widget;
  });
  return front;
}

void Button::Click() {
  // Checked at the click itself, because a posted click runs later than the lift that caused it.
  if (!interactable || !IsActiveAndEnabled()) return;
  // A handler may add or clear handlers (or load a scene); run a copy.
  const std::vector<Handler> handlers = _handlers;
  for (const Handler& h : handlers) h();
}

}  // namespace engine
