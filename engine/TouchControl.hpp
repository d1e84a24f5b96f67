#pragma once

// On-screen controls of a touch screen: UI widgets that hold virtual input names (buttons,
// or axes at a value) while a finger is on them. The scene lays them out, on the canvas or
// from the screen's edges (ScreenAnchor); whatever delivers touches (the front end, a test)
// tells a TouchFingers about each finger.
//
//   auto& jump = world.CreateObject("Jump").AddComponent<engine::TouchControl>();
//   jump.rect = {1120, 560, 136, 136};
//   jump.feeds = {{"Jump", 1.0f}};
//
//   engine::TouchFingers fingers;
//   fingers.Down(world, finger, canvasPoint);  // "Jump" held from now on
//   fingers.Up(world, finger);                 // and released

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Sprite.hpp"
#include "engine/Ui.hpp"

namespace engine {

class World;

/// Drawn like an image: `sprite` (a colour rectangle without one) in `color`, or in
/// `pressedColor` while held.
class TouchControl final : public UiWidget {
 public:
  /// A virtual input name and what a held control gives it.
  struct Feed {
    std::string name;
    float value = 1.0f;
  };
  /// Several names may be fed at once (a "down" pad holds a button and pushes an axis).
  std::vector<Feed> feeds;
  /// A finger that slides from one sliding control onto another moves to it, as on a pad; a
  /// finger on a control that does not slide keeps it until lifted.
  bool slides = false;
  Sprite sprite;
  Color color{1.0f, 1.0f, 1.0f, 0.5f};
  Color pressedColor = Color::White();

  bool IsHeld() const { return _fingers > 0; }
  Color CurrentColor() const { return IsHeld() ? pressedColor : color; }

  /// The control that takes a finger at a canvas point: the front-most widget there
  /// (FrontWidgetAt), when that is a control; nullptr otherwise.
  static TouchControl* At(const World& world, Vec2 canvas);
  /// What the held controls of the world give a name: for an axis the sum of their values,
  /// clamped to -1..1 (left and right at once cancel out); a button is held when it is not 0.
  static float Value(const World& world, std::string_view name);

 private:
  friend class TouchFingers;
  int _fingers = 0;
};

/// The fingers on a world's touch controls, each tracked on its own so that several controls
/// work at once (the mouse can be one more finger). Fingers are any ids the caller likes.
class TouchFingers final {
 public:
  /// With `feedInput`, every change is written onto the world's input at once, so that a press
  /// and a release between two frames still reach the game as a press. A front end that merges
  /// several devices itself passes false and reads TouchControl::Value as its touch device.
  explicit TouchFingers(bool feedInput = true) : _feedInput(feedInput) {}

  /// A finger touches a canvas point; it holds the control there, if any. Returns whether it
  /// hit one.
  bool Down(World& world, std::int64_t finger, Vec2 canvas);
  /// A finger on a sliding control slides to whichever sliding control it is now over; on no
  /// such control it keeps the one it has.
  void Move(World& world, std::int64_t finger, Vec2 canvas);
  void Up(World& world, std::int64_t finger);
  /// Lifts every finger.
  void ReleaseAll(World& world);

 private:
  void Hold(World& world, std::int64_t finger, TouchControl* control);
  void Release(World& world, std::int64_t finger);
  void Feed(World& world, const TouchControl* control);

  std::map<std::int64_t, Ref<TouchControl>> _fingers;
  // Every name fed so far with the value written last: a name of a control that is gone (a
  // scene change) is brought back to what the remaining controls give it.
  std::map<std::string, float, std::less<>> _fed;
  bool _feedInput;
};

}  // namespace engine
