#include "tools/assetgen/Autotile.hpp"

#include <array>

namespace assetgen {

namespace {

using F = GroundPiece::Fill;
using N = GroundPiece::Notch;

constexpr std::array kPieces{
    GroundPiece{"ground_top_left", true, true, false, false},
    GroundPiece{"ground_top", true, false, false, false},
    GroundPiece{"ground_top_right", true, false, true, false},
    GroundPiece{"ground_column_top", true, true, true, false},
    GroundPiece{"ground_ledge_left", true, true, false, true},
    GroundPiece{"ground_ledge", true, false, false, true},
    GroundPiece{"ground_ledge_right", true, false, true, true},
    GroundPiece{"ground_single", true, true, true, true},
    GroundPiece{"ground_left", false, true, false, false},
    GroundPiece{"ground_inner", false, false, false, false},
    GroundPiece{"ground_right", false, false, true, false},
    GroundPiece{"ground_column", false, true, true, false},
    GroundPiece{"ground_inner_corner_top_left", false, false, false, false, F::Plain, N::TopLeft},
    GroundPiece{"ground_inner_corner_top_right", false, false, false, false, F::Plain, N::TopRight},
    GroundPiece{"ground_inner_alt", false, false, false, false, F::Alt},
    GroundPiece{"ground_inner_alt2", false, false, false, false, F::Alt2},
    GroundPiece{"ground_bottom_left", false, true, false, true},
    GroundPiece{"ground_bottom", false, false, false, true},
    GroundPiece{"ground_bottom_right", false, false, true, true},
    GroundPiece{"ground_column_bottom", false, true, true, true},
    // Slopes: 45 degrees (a row per column), and a gentle one of a row per two columns.
    GroundPiece{"slope_up", true, false, false, false, F::Plain, N::None, 0.0f, 1.0f},
    GroundPiece{"slope_down", true, false, false, false, F::Plain, N::None, 1.0f, 0.0f},
    GroundPiece{"slope_gentle_up_low", true, false, false, false, F::Plain, N::None, 0.0f, 0.5f},
    GroundPiece{"slope_gentle_up_high", true, false, false, false, F::Plain, N::None, 0.5f, 1.0f},
    GroundPiece{"slope_gentle_down_high", true, false, false, false, F::Plain, N::None, 1.0f, 0.5f},
    GroundPiece{"slope_gentle_down_low", true, false, false, false, F::Plain, N::None, 0.5f, 0.0f},
};

// Skips transparent cells, so an edge never fills in the air that was cut out above the surface
// strip.
void Edge(Grid& g, int x, int y, char key) {
  if (g.Opaque(x, y)) g.Set(x, y, key);
}

// Lays the surface strip over the open top: each column of `cap` starts at the surface's height in
// the middle of that column (the top edge, unless the piece is a slope), with open air above its
// first opaque cell and the fill, unmoved, below.
void LaySurface(Grid& g, const Grid& cap, const GroundPiece& piece) {
  const int w = g.Width(), h = g.Height();
  for (int x = 0; x < w; ++x) {
    const float along = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
    const float height = piece.slopeLeft + (piece.slopeRight - piece.slopeLeft) * along;
    const int surface = h - static_cast<int>(height * static_cast<float>(h) + 0.5f);
    int firstOpaque = 0;
    while (firstOpaque < cap.Height() && !cap.Opaque(x, firstOpaque)) ++firstOpaque;
    for (int y = 0; y < h && y < surface + firstOpaque; ++y) g.Set(x, y, Palette::kTransparent);
    for (int y = firstOpaque; y < cap.Height() && surface + y < h; ++y) {
      if (cap.Opaque(x, y)) g.Set(x, surface + y, cap.At(x, y));
    }
  }
}

}  // namespace

std::span<const GroundPiece> GroundPieces() { return kPieces; }

Grid MakeGroundPiece(const Grid& fill, const Grid& cap, char edge, char shade, const GroundPiece& piece) {
  Grid g = fill;
  const int w = g.Width(), h = g.Height();
  if (piece.top) LaySurface(g, cap, piece);
  if (piece.right) {
    for (int y = 0; y < h; ++y) {
      Edge(g, w - 2, y, shade);
      Edge(g, w - 1, y, edge);
    }
  }
  if (piece.bottom) {
    for (int x = 0; x < w; ++x) {
      Edge(g, x, h - 2, shade);
      Edge(g, x, h - 1, edge);
    }
  }
  if (piece.left) {
    for (int y = 0; y < h; ++y) Edge(g, 0, y, edge);
  }
  auto round = [&](int cx, int cy, int inX, int inY) {
    g.Set(cx, cy, Palette::kTransparent);
    Edge(g, inX, inY, edge);
  };
  if (piece.top && piece.left) round(0, 0, 1, 1);
  if (piece.top && piece.right) round(w - 1, 0, w - 2, 1);
  if (piece.bottom && piece.left) round(0, h - 1, 1, h - 2);
  if (piece.bottom && piece.right) round(w - 1, h - 1, w - 2, h - 2);
  if (piece.notch != GroundPiece::Notch::None) {
    // The corner of the neighbouring step's surface: a few cells of the strip, with the
    // step's side edge running down from it.
    const bool left = piece.notch == GroundPiece::Notch::TopLeft;
    const int span = 3;
    for (int y = 0; y < cap.Height(); ++y) {
      for (int i = 0; i < span; ++i) {
        const int x = left ? i : w - 1 - i;
        if (cap.Opaque(x, y)) g.Set(x, y, cap.At(x, y));
      }
    }
    g.Set(left ? span : w - 1 - span, 0, edge);
  }
  return g;
}

}  // namespace assetgen
