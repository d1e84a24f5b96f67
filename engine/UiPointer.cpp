/*
 * Decides when a pointer goes down whether a button or the touch controls get it, and remembers
 * the button in _pressed until the lift, which posts the click if the same button is still under
 * the pointer.
 */
#include "engine/UiPointer.hpp"

#include "engine/World.hpp"

namespace engine {

Button* UiPointer::ButtonAt(const World& world, Vec2 canvas) {
  auto* button = dynamic_cast<Button*>(FrontWidgetAt(world, canvas));
  return button && button->interactable ? button : nullptr;
}

void UiPointer::Down(World& world, std::int64_t pointer, Vec2 canvas) {
  _pressed.erase(pointer);  // an id seen again without its lift
  if (Button* button = _clicksButtons ? ButtonAt(world, canvas) : nullptr) {
    // Frees a control this id may still hold, as the early return skips _touch.Down.
    _touch.Up(world, pointer);
    _pressed[pointer] = button;
    return;
  }
  _touch.Down(world, pointer, canvas);
}

// _pressed stays as it is, so a pointer may leave its button and come back before lifting.
void UiPointer::Move(World& world, std::int64_t pointer, Vec2 canvas) { _touch.Move(world, pointer, canvas); }

void UiPointer::Up(World& world, std::int64_t pointer, Vec2 canvas) {
  _touch.Up(world, pointer);
  auto it = _pressed.find(pointer);
  if (it == _pressed.end()) return;
  const Ref<Button> pressed = it->second;
  _pressed.erase(it);
  const Button* button = pressed.Get(world);
  if (!button || button != ButtonAt(world, canvas)) return;
  if (_clickListener) _clickListener(canvas);
  world.GetMainLoop().Post(world.Guarded(pressed, [](Button& b) { b.Click(); }));
}

void UiPointer::ReleaseAll(World& world) {
  _pressed.clear();
  _touch.ReleaseAll(world);
}

}  // namespace engine
