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
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace

std::vector<MapCell> CellsCovered(const tmx::Object& o, const tmx::PlacedLayer& layer, const tmx::Map& map) {
  const double tw = map.tileWidth, th = map.tileHeight;
  const tmx::Point origin{o.x + layer.offsetX, o.y + layer.offsetY};
  // The box the shape lies in, in pixels.
  double left = origin.x, top = origin.y, right = origin.x + o.width, bottom = origin.y + o.height;
  switch (o.shape) {
    case tmx::ObjectShape::Tile:  // hangs up from its bottom-left corner
      top = origin.y - o.height;
      bottom = origin.y;
      break;
    case tmx::ObjectShape::Polygon:
      if (o.points.size() < 3) return {};
      left = right = origin.x;
      top = bottom = origin.y;
      for (const tmx::Point& p : o.points) {
        left = std::min(left, origin.x + p.x);
        right = std::max(right, origin.x + p.x);
        top = std::min(top, origin.y + p.y);
        bottom = std::max(bottom, origin.y + p.y);
      }
      break;
    case tmx::ObjectShape::Rectangle:
    case tmx::ObjectShape::Ellipse:
      break;
    default:
      return {};
  }
  if (!(right > left && bottom > top)) return {};
  // Bounded by the map, so that a stray giant object costs no more than the map's cells.
  const int c0 = std::max(0, static_cast<int>(std::floor(left / tw)));
  const int c1 = std::min(map.width - 1, static_cast<int>(std::ceil(right / tw)));
  const int r0 = std::max(0, static_cast<int>(std::floor(top / th)));
  const int r1 = std::min(map.height - 1, static_cast<int>(std::ceil(bottom / th)));
  std::vector<MapCell> cells;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const double x = (c + 0.5) * tw, y = (r + 0.5) * th;
      bool inside = x > left && x < right && y > top && y < bottom;
      if (inside && o.shape == tmx::ObjectShape::Ellipse) {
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

CellSet CellSet::Covered(const tmx::Map& map, std::string_view name) {
  CellSet set(map.width, map.height);
  for (const tmx::PlacedLayer& placed : map.PlacedLayers()) {
    if (placed.layer->kind != tmx::LayerKind::Object || placed.layer->name != name) continue;
    if (!placed.visible) continue;  // the builder's colliders of a hidden layer are inactive
    for (const tmx::Object& object : placed.layer->objects) {
      if (!object.visible || object.type == "NoCollider") continue;
      for (const MapCell& cell : CellsCovered(object, placed, map)) set.Add(cell.column, cell.row);
    }
  }
  return set;
}

}  // namespace level
