#pragma once

// One frame's drawing as plain data: what the SDL renderer executes, and what tests and
// benchmarks inspect without a display.

#include <string_view>
#include <vector>

#include "engine/Math.hpp"
#include "platform/Letterbox.hpp"

namespace platform {

/// A rectangle of a sheet drawn into a rectangle of the output, or a solid rectangle when
/// `sheet` is empty.
struct DrawQuad {
  /// The sheet's name relative to the assets folder. Points into the drawn component, so a
  /// draw list is only good until the world changes.
  std::string_view sheet;
  int sourceX = 0;
  int sourceY = 0;
  int sourceWidth = 0;
  int sourceHeight = 0;
  /// Destination before rotation: top left and size, pixels of the picture drawn into.
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  /// Degrees clockwise on screen, about the destination's centre; the flips come first.
  float angle = 0.0f;
  bool flipH = false;
  bool flipV = false;
  engine::Color color = engine::Color::White();
  /// Overlay only: drawn on the bars beside the view too (a widget placed from the screen's
  /// edges); other overlay quads are clipped to the view.
  bool onScreen = false;

  engine::Vec2 Center() const { return {x + 0.5f * width, y + 0.5f * height}; }
};

struct DrawLine {
  engine::Vec2 from;  // world picture pixels
  engine::Vec2 to;
  engine::Color color;
};

/// Drawn in this order: into the world picture, the view's backdrop colour, the world (tiles
/// and sprites by sorting layer and order, then particles) and the debug lines, all in picture
/// pixels; the picture scaled smoothly to fill the letterbox; then the overlay (UI widgets by
/// order, the on-screen controls among them) in output pixels, clipped to the letterbox unless
/// marked `onScreen`. The bars outside are black. Without a picture (no camera) the letterbox shows the backdrop.
struct DrawList {
  Letterbox letterbox;
  WorldPicture picture;
  engine::Color backdrop{0.38f, 0.62f, 0.86f, 1.0f};
  std::vector<DrawQuad> world;
  std::vector<DrawLine> lines;
  std::vector<DrawQuad> overlay;

  /// Empties the lists for a new frame, keeping their memory.
  void Clear(Letterbox box) {
    letterbox = box;
    picture = {};
    world.clear();
    lines.clear();
    overlay.clear();
  }
};

}  // namespace platform
