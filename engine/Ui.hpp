#pragma once

// UI widget data on the fixed 1280 x 720 canvas (origin top left, y down). The front end
// scales the canvas to the window and draws the widgets; touches and clicks reach buttons
// through UiPointer, which calls Button::Click inside a frame.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Config.hpp"
#include "engine/Math.hpp"
#include "engine/Sprite.hpp"

namespace engine {

class World;

/// The virtual buttons of menu navigation: moving the focus among buttons, pressing the
/// focused one, backing out. The front end feeds them from the arrow keys (and WASD), Enter
/// and Escape, and a controller's d-pad or stick, A and B; input scripts press them by name.
/// A game with menus declares them.
struct MenuKeys {
  static constexpr std::string_view kUp = "MenuUp";
  static constexpr std::string_view kDown = "MenuDown";
  static constexpr std::string_view kLeft = "MenuLeft";
  static constexpr std::string_view kRight = "MenuRight";
  static constexpr std::string_view kSubmit = "Submit";
  static constexpr std::string_view kCancel = "Cancel";
  static constexpr std::array<std::string_view, 6> kAll = {kUp, kDown, kLeft, kRight, kSubmit, kCancel};
};

struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

/// The screen the canvas is shown on, in canvas units. On a 16:9 screen it is the canvas; on
/// any other shape the canvas sits in its middle and the screen reaches past it on two sides
/// (to negative coordinates on the left or top). `safe` is the part clear of notches and
/// rounded corners where the platform reports them, else the whole screen. A world without a
/// front end (headless, tests, a scripted run) keeps the canvas.
struct UiScreen {
  static constexpr UiRect kCanvas{0.0f, 0.0f, static_cast<float>(kViewWidth), static_cast<float>(kViewHeight)};
  UiRect area = kCanvas;
  UiRect safe = kCanvas;
};

/// Border widths, in sheet pixels, of a picture drawn in nine pieces: the corners keep their
/// size, the edges stretch along their side and the middle both ways, so one small frame
/// picture makes a panel of any size. `scale` is canvas units per sheet pixel of the border.
struct NineSlice {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  float scale = 1.0f;
  bool IsEmpty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

class UiWidget : public Component {
 public:
  UiRect rect;
  /// Drawing order among widgets; higher draws on top.
  int order = 0;
  /// Placed from the screen's edges (ScreenAnchor) rather than on the canvas: drawn and
  /// touched on the bars beside the canvas too.
  bool onScreen = false;
};

/// What a widget covers of `screen`: its rectangle, where every edge of a canvas widget that
/// lies on the canvas's border (or past it) reaches on to the screen's edge. Every widget takes
/// pointers there, so a modal panel over the whole canvas shields the whole screen; panels are
/// drawn there too.
UiRect ScreenArea(const UiWidget& widget, const UiScreen& screen);

/// The widget that takes a pointer at a point (canvas units, anywhere on the world's screen):
/// the front-most active panel, image, button or touch control whose ScreenArea holds it (the
/// highest order, then the latest made, as drawn); labels let pointers through. nullptr when
/// there is none.
UiWidget* FrontWidgetAt(const World& world, Vec2 canvas);

class Panel final : public UiWidget {
 public:
  Color color{0.0f, 0.0f, 0.0f, 0.6f};
};

class Image final : public UiWidget {
 public:
  Sprite sprite;
  NineSlice slice;  ///< empty: the sprite is stretched over the rectangle
  Color color = Color::White();
};

class Label final : public UiWidget {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  float fontSize = 24.0f;  // canvas units per line
  Color color = Color::White();
  Align align = Align::Left;
};

class Button final : public UiWidget {
 public:
  using Handler = std::function<void()>;
  bool interactable = true;
  Sprite sprite;
  NineSlice slice;  ///< empty: the sprite is stretched over the rectangle
  Color color = Color::White();

  void AddClickHandler(Handler handler) { _handlers.push_back(std::move(handler)); }
  void ClearClickHandlers() { _handlers.clear(); }
  /// Runs the handlers in the order they were added, if the button is interactable and active.
  void Click();

 private:
  std::vector<Handler> _handlers;
};

}  // namespace engine
