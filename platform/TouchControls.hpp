#pragma once

// The on-screen controls of a touch screen: a left/right pad with a down button between,
// and jump, run and fire buttons on the right, laid out on the 1280 x 720 canvas. Each finger
// (or the mouse, on desktops) is tracked on its own, so several controls work at once.

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "engine/Math.hpp"
#include "engine/Ui.hpp"

namespace platform {

struct DrawList;

class TouchControls final {
 public:
  enum class Control { Left, Right, Down, Jump, Run, Fire };
  static constexpr std::size_t kControlCount = 6;

  /// The canvas rectangle of a control.
  static engine::UiRect Area(Control control);
  /// The control under a canvas point, if any.
  static std::optional<Control> HitTest(engine::Vec2 canvas);

  /// A finger touches the screen at a canvas point; it holds the control there, if any.
  /// Returns whether it hit one.
  bool PointerDown(std::int64_t pointer, engine::Vec2 canvas);
  /// A finger on the pad slides to whichever pad control it is over (on no control it keeps
  /// the last); a finger on a button keeps it until lifted.
  void PointerMove(std::int64_t pointer, engine::Vec2 canvas);
  void PointerUp(std::int64_t pointer);
  /// Lifts every finger.
  void ReleaseAll() { _pointers.clear(); }

  bool Held(Control control) const;
  /// -1 (left), 0 or 1 (right); both sides at once cancel out.
  float Horizontal() const;

  /// Adds the controls to the overlay, the held ones brighter, each with its icon of the UI art
  /// ("UI/touch_<control>.png").
  void Draw(DrawList& list) const;

 private:
  std::map<std::int64_t, Control> _pointers;
};

}  // namespace platform
