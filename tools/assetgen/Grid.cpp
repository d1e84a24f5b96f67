/*
 * Builds pictures out of one-character palette keys by copying, mirroring, recolouring and
 * outlining cells, and turns the result into colours at the end. Apart from SetRow and Put, the
 * operations leave their source alone and return a new grid. Reframed and Cropped are both a Put
 * onto a transparent canvas, so they share its clipping. A Remap is a full 256-entry table that
 * starts as the identity, which lets Remapped look up each cell without testing whether its key
 * was mentioned.
 */
#include "tools/assetgen/Grid.hpp"

namespace assetgen {

Remap::Remap() {
  for (std::size_t i = 0; i < to.size(); ++i) to[i] = static_cast<char>(i);
}

// Looks each key up in `first` and feeds the result to this map: if `first` turns a into b and
// this one turns b into c, the combined map turns a into c.
Remap Remap::After(const Remap& first) const {
  Remap both;
  for (std::size_t i = 0; i < to.size(); ++i) both.to[i] = (*this)(first.to[i]);
  return both;
}

Grid::Grid(int width, int height, char fill)
    : _width(width), _height(height), _cells(static_cast<std::size_t>(width) * height, fill) {}

// Overwrites one row's stretch of the shared string. The row needs at least _width characters: a
// shorter one would shrink _cells and shift the rows below it, while surplus characters are
// ignored.
void Grid::SetRow(int y, const std::string& row) { _cells.replace(Index(0, y), _width, row, 0, _width); }

// Transparent source cells are skipped, so what is already there shows through and pictures can be
// layered.
void Grid::Put(const Grid& src, int x, int y) {
  for (int sy = 0; sy < src.Height(); ++sy) {
    for (int sx = 0; sx < src.Width(); ++sx) {
      if (src.Opaque(sx, sy) && Contains(x + sx, y + sy)) Set(x + sx, y + sy, src.At(sx, sy));
    }
  }
}

Grid Grid::FlippedX() const {
  Grid out(_width, _height);
  // In a row 5 cells wide, x = 1 lands at 5 - 1 - 1 = 3.
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) out.Set(_width - 1 - x, y, At(x, y));
  return out;
}

Grid Grid::FlippedY() const {
  Grid out(_width, _height);
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) out.Set(x, _height - 1 - y, At(x, y));
  return out;
}

Grid Grid::Transposed() const {
  Grid out(_height, _width);
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) out.Set(y, x, At(x, y));
  return out;
}

Grid Grid::Remapped(const Remap& remap) const {
  Grid out = *this;
  for (char& c : out._cells) c = remap(c);
  return out;
}

// Neighbours are read from this grid and written to the copy. Testing the copy instead would let
// fresh outline cells count as opaque and spread further. Opaque is false outside the grid, so
// border cells need no special case, but art that touches the border gets no outline beyond it.
Grid Grid::Outlined(char key, bool diagonal) const {
  Grid out = *this;
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      if (Opaque(x, y)) continue;
      bool touches = Opaque(x - 1, y) || Opaque(x + 1, y) || Opaque(x, y - 1) || Opaque(x, y + 1);
      if (diagonal)
        touches =
            touches || Opaque(x - 1, y - 1) || Opaque(x + 1, y - 1) || Opaque(x - 1, y + 1) || Opaque(x + 1, y + 1);
      if (touches) out.Set(x, y, key);
    }
  }
  return out;
}

Grid Grid::Reframed(int width, int height, int dx, int dy) const {
  Grid out(width, height);
  out.Put(*this, dx, dy);
  return out;
}

Grid Grid::Cropped(int x, int y, int width, int height) const {
  Grid out(width, height);
  // Moving the picture by (-x, -y) brings the wanted corner to the origin: with x = 4 and y = 2,
  // cell (5, 3) lands at (1, 1). Parts of the rectangle outside the source stay transparent.
  out.Put(*this, -x, -y);
  return out;
}

Image Grid::ToImage(const Palette& palette) const {
  Image out(_width, _height);
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) out.Set(x, y, palette.Color(At(x, y)));
  return out;
}

}  // namespace assetgen
