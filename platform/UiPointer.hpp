#pragma once

#include <cstdint>
#include <map>

#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Ui.hpp"

namespace engine {
class World;
}

namespace platform {

/// Clicks on UI buttons by fingers and the mouse: a button is clicked when a pointer that went
/// down on it comes up still over it. The front-most panel, image or button under the pointer
/// (the highest order, then the latest made, as drawn) takes it, so a modal panel shields
/// the buttons behind it; labels let it through. A button destroyed meanwhile (a scene
/// change) is simply not clicked.
class UiPointer final {
 public:
  /// The button that takes a pointer at a canvas point: active, interactable and in front;
  /// nullptr when there is none or something else is in front of it.
  static engine::Button* ButtonAt(engine::World& world, engine::Vec2 canvas);

  /// Returns whether the pointer went down on a button (and so belongs to the UI until up).
  bool Down(engine::World& world, std::int64_t pointer, engine::Vec2 canvas);
  /// Clicks the button if the pointer is still over it. Returns whether the pointer was the UI's.
  bool Up(engine::World& world, std::int64_t pointer, engine::Vec2 canvas);
  void ReleaseAll() { _pressed.clear(); }

 private:
  std::map<std::int64_t, engine::Ref<engine::Button>> _pressed;
};

}  // namespace platform
