/*
 * Matches a pointer's press with its release to click buttons. Down remembers the button under the
 * pointer, and Up clicks it if ButtonAt still finds the same one there.
 */
#include "platform/UiPointer.hpp"

#include "engine/World.hpp"

namespace platform {

engine::Button* UiPointer::ButtonAt(engine::World& world, engine::Vec2 canvas) {
  // Panels and images in front of a button (a modal panel's mask) catch the pointer too.
  engine::UiWidget* front = nullptr;
  world.ForEachActive<engine::UiWidget>([&](engine::UiWidget& w) {
    if (dynamic_cast<engine::Label*>(&w) || !w.rect.Contains(canvas)) return;
    // With >=, the later visited of two equal orders wins, as it is also drawn later.
    if (!front || w.order >= front->order) front = &w;
  });
  auto* button = dynamic_cast<engine::Button*>(front);
  return button && button->interactable ? button : nullptr;
}

bool UiPointer::Down(engine::World& world, std::int64_t pointer, engine::Vec2 canvas) {
  engine::Button* button = ButtonAt(world, canvas);
  if (!button) return false;
  _pressed[pointer] = button;
  return true;
}

bool UiPointer::Up(engine::World& world, std::int64_t pointer, engine::Vec2 canvas) {
  auto it = _pressed.find(pointer);
  if (it == _pressed.end()) return false;
  engine::Button* pressed = world.Resolve(it->second);
  // Forgotten before Click runs, so whatever the click sets off finds this pointer already
  // released.
  _pressed.erase(it);
  if (pressed && pressed == ButtonAt(world, canvas)) pressed->Click();
  return true;
}

}  // namespace platform
