#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tmx/Color.hpp"
#include "tmx/Gid.hpp"
#include "tmx/Property.hpp"

namespace tmx {

/// A point in pixels. For polygon and polyline points: relative to the object's position.
struct Point {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const Point&, const Point&) = default;
};

enum class ObjectShape : std::uint8_t {
  Rectangle,  ///< plain box (x, y, width, height)
  Ellipse,    ///< the ellipse inside the box
  Point,      ///< a single point at (x, y)
  Polygon,    ///< closed `points`
  Polyline,   ///< open `points`
  Text,       ///< `text` drawn in the box
  Capsule,    ///< the stadium inside the box
  Tile,       ///< draws `cell` in the box; (x, y) is its bottom-left corner in orthogonal maps
};

/// The text of a text object and how it is drawn.
struct Text {
  std::string text;
  std::string fontFamily = "sans-serif";
  int pixelSize = 16;
  bool wrap = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool kerning = true;
  Color color{0, 0, 0, 255};
  std::string hAlign = "left";  ///< left, center, right or justify
  std::string vAlign = "top";   ///< top, center or bottom
};

/// One map object. Instances of a template carry the template's values, overridden by what
/// the instance itself sets.
struct Object {
  std::uint32_t id = 0;
  std::string name;
  std::string type;       ///< "type" (before Tiled 1.9) or "class"
  double x = 0.0;         ///< pixels from the map's left edge
  double y = 0.0;         ///< pixels from the map's top edge, growing downwards
  double width = 0.0;     ///< pixels
  double height = 0.0;    ///< pixels
  double rotation = 0.0;  ///< degrees, clockwise around (x, y)
  bool visible = true;
  ObjectShape shape = ObjectShape::Rectangle;
  Cell cell;                  ///< Tile objects: the tile, with its flip flags (map gid space)
  std::vector<Point> points;  ///< Polygon, Polyline
  /// Text: what it shows and how; empty for every other shape. Held apart, and shared by the
  /// copies of a template, because a map may hold hundreds of thousands of objects and few texts.
  std::shared_ptr<const Text> text;
  std::string templatePath;   ///< root-relative path of the template (.tx) it came from, or ""
  Properties properties;
  std::uint32_t line = 0;  ///< line of the object's element in the file that defines it
};

}  // namespace tmx
