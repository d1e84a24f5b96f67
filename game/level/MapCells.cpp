/*
 * Works out which map cells an object covers by testing cell centres against its outline.
 * Rectangles and tile objects reduce to a block of cells computed from their edges, while ellipses
 * and polygons are tested centre by centre within their bounds. Covered gathers whole layers this
 * way into a CellSet, which answers single lookups from its cells and box queries from row sums
 * built on first need. Non-empty boxes given to those queries must lie within the map, as the
 * blocks computed here do.
 */
#include "game/level/MapCells.hpp"

#include <algorithm>
#include <cmath>

namespace level {
namespace {

// Whether (x, y) lies inside the polygon `points` (relative to `origin`), by the even-odd rule.
bool InsidePolygon(const std::vector<tmx::Point>& points, tmx::Point origin, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const double xi = origin.x + points[i].x, yi = origin.y + points[i].y;
    const double xj = origin.x + points[j].x, yj = origin.y + points[j].y;
    // The first test passes just for an edge with one end below y and the other not, which also
    // rules out horizontal edges and so a division by zero. Each such edge to the right of the
    // point flips the answer, so an odd number means inside.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace

std::optional<CellBox> BoxCells(const tmx::Object& o, const tmx::PlacedLayer& layer, const tmx::Map& map) {
  if (o.shape != tmx::ObjectShape::Rectangle && o.shape != tmx::ObjectShape::Tile) return std::nullopt;
  const double tw = map.tileWidth, th = map.tileHeight;
  const double left = o.x + layer.offsetX, right = left + o.width;
  const double top = o.y + layer.offsetY - (o.shape == tmx::ObjectShape::Tile ? o.height : 0.0);  // tiles hang up
  const double bottom = top + o.height;
  // The negated test also catches NaN sizes. An empty box is still a value, unlike nullopt, so
  // callers do not go on to the cell-by-cell test.
  if (!(right > left && bottom > top)) return CellBox{};
  // Column c's centre, (c + 0.5) tiles, lies strictly between the edges; bounded by the map, so
  // that a stray giant object costs no more than the map's cells.
  const auto first = [](double edge, double size) { return std::floor(edge / size - 0.5) + 1.0; };
  const auto last = [](double edge, double size) { return std::ceil(edge / size - 0.5) - 1.0; };
  // With 16-pixel tiles, a box from x 24 to 56 gives first 2 and last 2: the centres of columns 1
  // and 3 lie exactly on its edges and are left out. A box wholly off the map gets a first index
  // past its last, which reads as empty.
  return CellBox{static_cast<int>(std::max(0.0, first(left, tw))), static_cast<int>(std::max(0.0, first(top, th))),
                 static_cast<int>(std::min(map.width - 1.0, last(right, tw))),
                 static_cast<int>(std::min(map.height - 1.0, last(bottom, th)))};
}

std::vector<MapCell> CellsCovered(const tmx::Object& o, const tmx::PlacedLayer& layer, const tmx::Map& map) {
  std::vector<MapCell> cells;
  if (const std::optional<CellBox> box = BoxCells(o, layer, map)) {
    for (int r = box->r0; r <= box->r1; ++r) {
      for (int c = box->c0; c <= box->c1; ++c) cells.push_back({c, r});
    }
    return cells;
  }
  if (o.shape != tmx::ObjectShape::Ellipse && !(o.shape == tmx::ObjectShape::Polygon && o.points.size() >= 3)) {
    return cells;  // points, lines and text cover nothing
  }
  const double tw = map.tileWidth, th = map.tileHeight;
  const tmx::Point origin{o.x + layer.offsetX, o.y + layer.offsetY};
  double left = origin.x, top = origin.y, right = origin.x + o.width, bottom = origin.y + o.height;
  if (o.shape == tmx::ObjectShape::Polygon) {
    // A polygon's bounds come from its points, not its width and height. Starting at the origin
    // can only widen them, which costs a few more tests but changes no result.
    left = right = origin.x;
    top = bottom = origin.y;
    for (const tmx::Point& p : o.points) {
      left = std::min(left, origin.x + p.x);
      right = std::max(right, origin.x + p.x);
      top = std::min(top, origin.y + p.y);
      bottom = std::max(bottom, origin.y + p.y);
    }
  }
  if (!(right > left && bottom > top)) return cells;
  const int c0 = std::max(0, static_cast<int>(std::floor(left / tw)));
  const int c1 = std::min(map.width - 1, static_cast<int>(std::ceil(right / tw)));
  const int r0 = std::max(0, static_cast<int>(std::floor(top / th)));
  const int r1 = std::min(map.height - 1, static_cast<int>(std::ceil(bottom / th)));
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const double x = (c + 0.5) * tw, y = (r + 0.5) * th;
      bool inside = x > left && x < right && y > top && y < bottom;
      if (inside && o.shape == tmx::ObjectShape::Ellipse) {
        // Dividing by the half-axes turns the ellipse into a unit circle; the empty check above
        // keeps both divisors positive.
        const double dx = (x - (left + right) / 2) / ((right - left) / 2);
        const double dy = (y - (top + bottom) / 2) / ((bottom - top) / 2);
        inside = dx * dx + dy * dy < 1.0;
      }
      if (inside && o.shape == tmx::ObjectShape::Polygon) inside = InsidePolygon(o.points, origin, x, y);
      if (inside) cells.push_back({c, r});
    }
  }
  return cells;
}

void CellSet::Sum() const {
  // Add clears the sums, so the first count after a change rebuilds them for the whole map and
  // later counts reuse them.
  if (!_rowSums.empty()) return;
  _rowSums.assign(std::size_t(_width + 1) * _height, 0);
  for (int r = 0; r < _height; ++r) {
    for (int c = 0; c < _width; ++c) {
      // Entry c + 1 counts the set cells in columns 0 to c, and entry 0 stays 0: a row of yes, no,
      // yes becomes 0, 1, 1, 2.
      _rowSums[std::size_t(r) * (_width + 1) + c + 1] = _rowSums[std::size_t(r) * (_width + 1) + c] + _cells[Index(c, r)];
    }
  }
}

int CellSet::CountIn(const CellBox& box) const {
  if (box.Empty()) return 0;
  Sum();
  int count = 0;
  for (int r = box.r0; r <= box.r1; ++r) {
    // In a row with sums 0, 1, 1, 2, columns 1 to 2 give entry 3 minus entry 1, which is 1. The
    // indices are not checked against the map.
    count += _rowSums[std::size_t(r) * (_width + 1) + box.c1 + 1] - _rowSums[std::size_t(r) * (_width + 1) + box.c0];
  }
  return count;
}

std::optional<MapCell> CellSet::FirstMissingIn(const CellBox& box) const {
  for (int r = box.r0; r <= box.r1; ++r) {
    // A full row is passed with one subtraction, so at most one row, the one with the gap, is
    // walked cell by cell.
    if (CountIn({box.c0, r, box.c1, r}) == box.c1 - box.c0 + 1) continue;
    for (int c = box.c0; c <= box.c1; ++c) {
      if (!Has(c, r)) return MapCell{c, r};
    }
  }
  return std::nullopt;
}

CellSet CellSet::Covered(const tmx::Map& map, std::string_view name) {
  CellSet set(map.width, map.height);
  // Boxes are marked at their corners and summed once, so that many large ones cost no more
  // than the map's cells; other shapes cell by cell.
  std::vector<int> corners(std::size_t(map.width + 1) * (map.height + 1), 0);
  // The extra column and row give the marks just past a box a place even when it touches the map's
  // right or bottom edge.
  const auto at = [&](int c, int r) -> int& { return corners[std::size_t(r) * (map.width + 1) + c]; };
  for (const tmx::PlacedLayer& placed : map.PlacedLayers()) {
    if (placed.layer->kind != tmx::LayerKind::Object || placed.layer->name != name) continue;
    if (!placed.visible) continue;  // the builder's colliders of a hidden layer are inactive
    for (const tmx::Object& object : placed.layer->objects) {
      if (!object.visible || object.type == "NoCollider") continue;
      if (const std::optional<CellBox> box = BoxCells(object, placed, map)) {
        if (box->Empty()) continue;
        // A box over columns 1 to 2 of row 0 puts +1 at (1, 0), -1 at (3, 0), -1 at (1, 1) and +1
        // at (3, 1); summed, that leaves 1 in its two cells and 0 elsewhere.
        ++at(box->c0, box->r0);
        --at(box->c1 + 1, box->r0);
        --at(box->c0, box->r1 + 1);
        ++at(box->c1 + 1, box->r1 + 1);
        continue;
      }
      for (const MapCell& cell : CellsCovered(object, placed, map)) set.Add(cell.column, cell.row);
    }
  }
  for (int r = 0; r < map.height; ++r) {
    for (int c = 0; c < map.width; ++c) {
      // Adds the sums above and to the left, then takes off the diagonal one that both contain.
      // Row order matters, since those three must already be final.
      if (r > 0) at(c, r) += at(c, r - 1);
      if (c > 0) at(c, r) += at(c - 1, r);
      if (r > 0 && c > 0) at(c, r) -= at(c - 1, r - 1);
      // The sum is the number of boxes over the cell, so overlaps give 2 or more and still one
      // yes. Cells added earlier by other shapes stay, as nothing is cleared here.
      if (at(c, r) > 0) set.Add(c, r);
    }
  }
  return set;
}

}  // namespace level
