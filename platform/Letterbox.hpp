#pragma once

#include "engine/Config.hpp"
#include "engine/Math.hpp"
#include "engine/Ui.hpp"

namespace platform {

/// How far in from each edge of an output a notch, a rounded corner or a system bar reaches,
/// in output pixels.
struct SafeInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

/// Where the fixed 16:9 view (and the 1280 x 720 UI canvas over it) sits in an output of any
/// size: the largest 16:9 rectangle of whole pixels, centred, with bars on the other sides.
/// Nothing the simulation sees depends on it.
struct Letterbox {
  int x = 0;
  int y = 0;
  int width = engine::kViewWidth;
  int height = engine::kViewHeight;

  /// The view rectangle for an output of that many pixels (sizes below 1 count as 1).
  static Letterbox Fit(int outputWidth, int outputHeight);

  /// Output pixels per canvas unit.
  float Scale() const { return static_cast<float>(width) / static_cast<float>(engine::kViewWidth); }
  /// Canvas units (0,0 top left, 1280 x 720) to output pixels and back.
  engine::Vec2 CanvasToOutput(engine::Vec2 canvas) const;
  engine::Vec2 OutputToCanvas(engine::Vec2 output) const;
  /// An output of that many pixels in canvas units: the screen the UI is laid out on, the bars
  /// beside the view included, and its safe area, clear of the insets (negative or unknown
  /// ones count as none; insets that meet leave an empty safe area in their middle).
  engine::UiScreen ScreenOf(engine::Vec2 outputSize, const SafeInsets& insets = {}) const;
};

/// The picture the world is drawn into before it is scaled, smoothly, to fill the letterbox:
/// every pixel of the art is a square of N x N of its pixels, N the largest whole number that
/// keeps the picture within the letterbox. So every art pixel comes out the same size on screen
/// at any window size, the scaling only ever enlarges, and by less than one art pixel in N, and
/// no more pixels are drawn than the screen shows. (Where the letterbox has fewer pixels than
/// the view has art pixels, the picture is the letterbox's size.)
struct WorldPicture {
  /// The art's own pixels per world unit: the game's pictures are painted at half their size
  /// and doubled, so each of their pixels is 2 x 2 of the kArtPixelsPerUnit a tile has.
  static constexpr int kArtDetailPerUnit = engine::kArtPixelsPerUnit / 2;

  int width = 0;
  int height = 0;

  /// The picture for a view of `viewSize` world units shown in `box`; empty for an empty view.
  static WorldPicture For(engine::Vec2 viewSize, const Letterbox& box);
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  /// The whole picture, in its own pixels.
  Letterbox Area() const { return {0, 0, width, height}; }
};

}  // namespace platform
