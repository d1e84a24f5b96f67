#include "game/level/LevelStart.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tmx/Map.hpp"

namespace level {
namespace {

// Room a player needs above the ground it stands on: the big form is two tiles tall.
constexpr double kRoomTiles = 2.0;
constexpr int kEllipsePoints = 16;  // as the colliders are made

struct Span {
  double top;  // map pixels, y down
  double bottom;
};

// The object's outline in map pixels, turned as Tiled turns it (clockwise around x, y).
std::vector<tmx::Point> Outline(const tmx::Object& o) {
  std::vector<tmx::Point> local;
  switch (o.shape) {
    case tmx::ObjectShape::Polygon:
    case tmx::ObjectShape::Polyline:
      local = o.points;
      break;
    case tmx::ObjectShape::Ellipse:
      for (int i = 0; i < kEllipsePoints; ++i) {
        const double a = 2.0 * std::numbers::pi * i / kEllipsePoints;
        local.push_back({0.5 * o.width * (1.0 + std::cos(a)), 0.5 * o.height * (1.0 + std::sin(a))});
      }
      break;
    case tmx::ObjectShape::Tile:  // anchored at its bottom-left corner
      local = {{0, -o.height}, {o.width, -o.height}, {o.width, 0}, {0, 0}};
      break;
    case tmx::ObjectShape::Point:
    case tmx::ObjectShape::Text:
      return {};
    default:
      local = {{0, 0}, {o.width, 0}, {o.width, o.height}, {0, o.height}};
      break;
  }
  const double turn = o.rotation * std::numbers::pi / 180.0;
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  std::vector<tmx::Point> outline;
  for (const tmx::Point& p : local) outline.push_back({o.x + p.x * c - p.y * s, o.y + p.x * s + p.y * c});
  return outline;
}

// Where the vertical line at x crosses the object: solid spans of a closed shape, or points of
// ground (spans of no height) of a polyline.
void AddSpans(const tmx::Object& o, double x, std::vector<Span>& spans) {
  const std::vector<tmx::Point> outline = Outline(o);
  const bool closed = o.shape != tmx::ObjectShape::Polyline;
  std::vector<double> crossings;
  for (std::size_t i = 0; i + (closed ? 0 : 1) < outline.size(); ++i) {
    const tmx::Point& a = outline[i];
    const tmx::Point& b = outline[(i + 1) % outline.size()];
    if ((a.x <= x) == (b.x <= x)) continue;  // half-open, so a shared corner counts once
    crossings.push_back(a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y));
  }
  std::sort(crossings.begin(), crossings.end());
  if (!closed) {
    for (double y : crossings) spans.push_back({y, y});
    return;
  }
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) spans.push_back({crossings[i], crossings[i + 1]});
}

}  // namespace

std::optional<engine::Vec3> StandingPoint(const tmx::Map& map, int column) {
  // The first layer of that name, where Tiled draws it (the builder's colliders stand there).
  const std::vector<tmx::PlacedLayer> layers = map.PlacedLayers();
  const auto ground = std::find_if(layers.begin(), layers.end(),
                                   [](const tmx::PlacedLayer& p) { return p.layer->name == "physics"; });
  if (column < 0 || column >= map.width || ground == layers.end() || ground->layer->kind != tmx::LayerKind::Object ||
      !ground->visible || map.tileWidth <= 0 || map.tileHeight <= 0) {
    return std::nullopt;
  }
  // In the layer's own pixels.
  const double x = (column + 0.5) * map.tileWidth - ground->offsetX;
  std::vector<Span> spans;
  for (const tmx::Object& o : ground->layer->objects) {
    // What the builder makes no collider of is no ground.
    if (o.visible && o.type != "NoCollider") AddSpans(o, x, spans);
  }
  for (Span& span : spans) {
    span.top += ground->offsetY;
    span.bottom += ground->offsetY;
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
  const double room = kRoomTiles * map.tileHeight;
  double above = 0.0;  // the lowest solid above the span looked at; the map's top edge at first
  for (const Span& span : spans) {
    if (span.top - above >= room) {
      const double row = std::floor(span.top / map.tileHeight) - 1.0;
      return engine::Vec3(static_cast<float>(column), static_cast<float>(-row), 0.0f);
    }
    above = std::max(above, span.bottom);
  }
  return std::nullopt;
}

namespace {
std::vector<engine::Vec3> FromLeft(std::vector<engine::Vec3> points) {
  std::stable_sort(points.begin(), points.end(), [](engine::Vec3 a, engine::Vec3 b) { return a.x < b.x; });
  return points;
}
}  // namespace

std::optional<engine::Vec3> CheckpointFromLeft(const std::vector<engine::Vec3>& checkpoints, int number) {
  if (number < 1 || number > static_cast<int>(checkpoints.size())) return std::nullopt;
  return FromLeft(checkpoints)[static_cast<std::size_t>(number - 1)];
}

int CheckpointNumber(const std::vector<engine::Vec3>& checkpoints, engine::Vec3 point) {
  const std::vector<engine::Vec3> sorted = FromLeft(checkpoints);
  const auto at = std::find(sorted.begin(), sorted.end(), point);
  return at == sorted.end() ? 0 : static_cast<int>(at - sorted.begin()) + 1;
}

}  // namespace level
