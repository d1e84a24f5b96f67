#pragma once

// Fingers and the mouse on the canvas, whoever delivers them (the front end's devices, an
// input script's taps). A pointer that goes down on a UI button belongs to the UI until it
// comes up; any other pointer holds the touch control under it (TouchFingers).

#include <cstdint>
#include <functional>
#include <map>

#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/TouchControl.hpp"
#include "engine/Ui.hpp"

namespace engine {

class World;

/// A button is clicked when a pointer that went down on it comes up still over it. The
/// front-most panel, image or button under the pointer takes it (FrontWidgetAt), so a modal
/// panel shields the buttons behind it. The click runs inside the next frame, posted to the
/// world's main loop: a handler that loads a scene then never frees the button it runs in. A
/// button destroyed meanwhile (a scene change) is simply not clicked.
class UiPointer final {
 public:
  /// `feedInput` as for TouchFingers.
  explicit UiPointer(bool feedInput = true) : _touch(feedInput) {}

  /// The button that takes a pointer at a canvas point: active, interactable and in front;
  /// nullptr when there is none or something else is in front of it.
  static Button* ButtonAt(const World& world, Vec2 canvas);

  /// With false, pointers only hold touch controls and never click buttons (the devices of a
  /// window whose game a script drives).
  void SetClicksButtons(bool clicks) { _clicksButtons = clicks; }
  /// Told of every click, with the canvas point where its pointer came up (a recorder of what
  /// the devices do); empty for none.
  using ClickListener = std::function<void(Vec2 canvas)>;
  void SetClickListener(ClickListener listener) { _clickListener = std::move(listener); }

  void Down(World& world, std::int64_t pointer, Vec2 canvas);
  void Move(World& world, std::int64_t pointer, Vec2 canvas);
  void Up(World& world, std::int64_t pointer, Vec2 canvas);
  /// Lets go of every pointer without clicking.
  void ReleaseAll(World& world);

 private:
  TouchFingers _touch;
  std::map<std::int64_t, Ref<Button>> _pressed;
  bool _clicksButtons = true;
  ClickListener _clickListener;
};

}  // namespace engine
