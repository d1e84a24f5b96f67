/*
 * Computes a rectangle inset from one corner of the safe area and writes it to the owner's widget,
 * looked up anew on each placement.
 */
#include "engine/ScreenAnchor.hpp"

#include "engine/GameObject.hpp"
#include "engine/World.hpp"

namespace engine {

UiRect ScreenAnchor::On(const UiScreen& screen) const {
  const UiRect& safe = screen.safe;
  const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
  const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
  // With safe.x 0, width 1280, margin 24 and size 136, a right-hand corner gives x = 1120.
  const float x = left ? safe.x + margin.x : safe.x + safe.width - margin.x - size.x;
  const float y = top ? safe.y + margin.y : safe.y + safe.height - margin.y - size.y;
  return {x, y, size.x, size.y};
}

void ScreenAnchor::Place() {
  UiWidget* widget = Owner().GetComponent<UiWidget>();
  if (!widget) return;
  widget->rect = On(GetWorld().GetScreen());
  widget->onScreen = true;
}

}  // namespace engine
