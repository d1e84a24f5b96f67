/*
 * Flattens the children of a map's root element into plain records, one per child in document
 * order, whatever the child is called. A tileset also gives up its picture paths, and an element
 * whose name is in the handled list gives up its objects, which the walker converts from pixels to
 * tiles. A bad object costs only itself: it is dropped with a warning and the walk goes on.
 */
#include "game/level/MapElements.hpp"

#include <algorithm>
#include <charconv>

#include "tmx/XmlDocument.hpp"

namespace level {
namespace {

std::optional<std::string> AttributeOf(const tmx::XmlNode& node, std::string_view name) {
  const auto value = node.Attribute(name);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// The whole text must be one number that fits an int: "-32" passes, while "32.5", "+32", " 32", an
// empty text and an overflowing number all give nothing.
std::optional<int> WholeNumber(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  int value = 0;
  const char* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

class Walker {
 public:
  Walker(const tmx::XmlDocument& doc, std::vector<std::string>* warnings) : _doc(doc), _warnings(warnings) {}

  void Warn(const tmx::XmlNode& node, const std::string& what) const {
    // With no list to write to, the message is dropped and the reading goes on unchanged.
    if (_warnings) _warnings->push_back("line " + std::to_string(_doc.LineOf(node)) + ": " + what);
  }

  static std::vector<MapProperty> ReadProperties(const tmx::XmlNode& properties) {
    std::vector<MapProperty> list;
    for (const tmx::XmlNode& p : properties.Children())
      list.push_back({AttributeOf(p, "name"), AttributeOf(p, "value")});
    return list;
  }

  std::optional<MapObject> ReadObject(const tmx::XmlNode& object, std::string_view layer) const {
    const auto x = WholeNumber(object.Attribute("x"));
    const auto y = WholeNumber(object.Attribute("y"));
    if (!x || !y) {
      Warn(object, "object of layer \"" + std::string(layer) + "\" skipped: 'x' and 'y' must be whole numbers");
      return std::nullopt;
    }
    // The sign of y is flipped, so rows further down the map get lower values: x 64, y 96 becomes
    // tile (2, -3). Dividing before negating keeps even the lowest int in range.
    MapObject result{TileOf(*x), -TileOf(*y), {}};
    for (const tmx::XmlNode& child : object.Children()) {
      if (child.Name() == "properties") result.properties.push_back(ReadProperties(child));
    }
    return result;
  }

 private:
  const tmx::XmlDocument& _doc;
  std::vector<std::string>* _warnings;
};

}  // namespace

int TileOf(int pixels) { return pixels / 32; }

std::vector<MapElement> ReadMapElements(const tmx::XmlDocument& doc, const std::vector<std::string_view>& handled,
                                        std::vector<std::string>* warnings) {
  const Walker walker(doc, warnings);
  std::vector<MapElement> elements;
  for (const tmx::XmlNode& e : doc.Root().Children()) {
    MapElement element{std::string(e.Name()), AttributeOf(e, "name"), {}, false, {}};
    if (element.elementName == "tileset") {
      element.externalTileset = e.Attribute("source").has_value();
      for (const tmx::XmlNode& child : e.Children()) {
        if (child.Name() != "image") continue;
        if (auto source = AttributeOf(child, "source")) element.imageSources.push_back(std::move(*source));
      }
    }
    // An element without a name never matches, and objects under an unlisted name are passed over
    // without a warning here.
    if (element.name && std::find(handled.begin(), handled.end(), *element.name) != handled.end()) {
      for (const tmx::XmlNode& child : e.Children()) {
        if (child.Name() != "object") continue;
        if (auto object = walker.ReadObject(child, *element.name)) element.objects.push_back(std::move(*object));
      }
    }
    elements.push_back(std::move(element));
  }
  return elements;
}

}  // namespace level
