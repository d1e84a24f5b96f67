#pragma once

// The raw walk over a level map's XML that the object pass works from: the child elements of
// the map in document order, with what the pass reads of them. Elements and attributes that
// break the format our maps keep are skipped, and each skip can be reported as a warning.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tmx {
class XmlDocument;
}

namespace level {

/// One property element: either attribute may be missing.
struct MapProperty {
  std::optional<std::string> name;
  std::optional<std::string> value;
};

/// One object of an object layer: its whole-tile position and each of its "properties"
/// elements (an object may carry none, one or several).
struct MapObject {
  int posX = 0;
  int posY = 0;
  std::vector<std::vector<MapProperty>> properties;
};

struct MapElement {
  std::string elementName;                // "tileset", "layer", "objectgroup", ...
  std::optional<std::string> name;        // the "name" attribute
  std::vector<std::string> imageSources;  // tilesets: the "source" of each "image" child
  bool externalTileset = false;           // a tileset with a "source" of its own
  std::vector<MapObject> objects;         // the "object" children with valid coordinates
};

/// Whole tiles of a pixel coordinate: truncated toward zero, so -10 gives 0.
int TileOf(int pixels);

/// Walks the children of the map element of `doc`. Objects are read only for the layers whose
/// names `handled` lists. `warnings`, when given, receives one line per skipped element, object
/// or property, starting "line N: ".
std::vector<MapElement> ReadMapElements(const tmx::XmlDocument& doc, const std::vector<std::string_view>& handled,
                                        std::vector<std::string>* warnings);

}  // namespace level
