#include "engine/Ui.hpp"

#include "engine/World.hpp"

namespace engine {

UiWidget* FrontWidgetAt(const World& world, Vec2 canvas) {
  UiWidget* front = nullptr;
  world.ForEachActive<UiWidget>([&](UiWidget& widget) {
    if (dynamic_cast<Label*>(&widget) || !widget.rect.Contains(canvas)) return;
    if (!front || widget.order >= front->order) front = &widget;
  });
  return front;
}

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  // A handler may add or clear handlers (or load a scene); run a copy.
  const std::vector<Handler> handlers = _handlers;
  for (const Handler& h : handlers) h();
}

}  // namespace engine
