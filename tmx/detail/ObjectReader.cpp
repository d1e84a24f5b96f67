/*
 * Reads <object> elements, alone or as the children of a group. ReadObject starts from a default
 * object or from a copy of a cached template, then applies the element's attributes, its gid and
 * its child elements in that order. Optional attributes that are absent leave the field alone, and
 * that is how template values survive in an instance. Objects and points are charged to the
 * element budget as they are made.
 */
#include "tmx/detail/ObjectReader.hpp"

#include "tmx/detail/PropertyReader.hpp"
#include "tmx/detail/TemplateReader.hpp"
#include "tmx/detail/Text.hpp"

namespace tmx::detail {
namespace {

/// "x1,y1 x2,y2 ..." as Tiled writes polygon and polyline points.
bool ReadPoints(Context& ctx, pugi::xml_node node, std::vector<Point>& points) {
  // A missing attribute reads as "" and ends in the "has no points" error.
  std::string_view text = node.attribute("points").value();
  // An instance may start with its template's points; its own list replaces them instead of
  // extending them.
  points.clear();
  while (true) {
    text = Trim(text);
    if (text.empty()) break;
    std::size_t space = text.find_first_of(" \t\r\n");
    std::string_view pair = text.substr(0, space);
    // For "0,0 32,16" the first pair is "0,0" and " 32,16" remains, whose leading space the next
    // Trim removes. After the last pair the rest is empty and the loop ends.
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space);
    std::size_t comma = pair.find(',');
    std::optional<double> x =
        comma == std::string_view::npos ? std::nullopt : ParseNumber<double>(pair.substr(0, comma));
    std::optional<double> y =
        comma == std::string_view::npos ? std::nullopt : ParseNumber<double>(pair.substr(comma + 1));
    if (!x || !y) return ctx.Fail(node, Tag(node) + " bad point '" + Printable(pair) + "'");
    if (!ctx.SpendElements(node, 1)) return false;
    points.push_back({*x, *y});
  }
  if (points.empty()) return ctx.Fail(node, Tag(node) + " has no points");
  return true;
}

bool ReadText(Context& ctx, pugi::xml_node node, Text& text) {
  // The string is replaced even when the element is empty, while absent attributes keep the values
  // already in `text`.
  text.text = node.text().get();
  return ctx.Attr(node, "fontfamily", text.fontFamily) && ctx.IntAttr(node, "pixelsize", text.pixelSize, 0, 65536) &&
         ctx.Attr(node, "wrap", text.wrap) && ctx.Attr(node, "color", text.color) &&
         ctx.Attr(node, "bold", text.bold) && ctx.Attr(node, "italic", text.italic) &&
         ctx.Attr(node, "underline", text.underline) && ctx.Attr(node, "strikeout", text.strikeout) &&
         ctx.Attr(node, "kerning", text.kerning) && ctx.Attr(node, "halign", text.hAlign) &&
         ctx.Attr(node, "valign", text.vAlign);
}

bool ReadShapeOrProperties(Context& ctx, pugi::xml_node child, Object& object) {
  std::string_view name = child.name();
  // Merges into the properties already present, so an instance keeps the template's properties
  // that it does not name.
  if (name == "properties") return ReadProperties(ctx, child, object.properties);
  if (name == "ellipse")
    object.shape = ObjectShape::Ellipse;
  else if (name == "point")
    object.shape = ObjectShape::Point;
  else if (name == "capsule")
    object.shape = ObjectShape::Capsule;
  else if (name == "polygon")
    object.shape = ObjectShape::Polygon;
  else if (name == "polyline")
    object.shape = ObjectShape::Polyline;
  else if (name == "text")
    object.shape = ObjectShape::Text;
  else
    ctx.Warn(child, "unknown element " + Tag(child) + " in <object>");
  if (name == "polygon" || name == "polyline") return ReadPoints(ctx, child, object.points);
  if (name == "text") return ReadText(ctx, child, object.text);
  return true;
}

}  // namespace

std::optional<Object> ReadObject(Context& ctx, pugi::xml_node node) {
  Object object;
  if (pugi::xml_attribute reference = node.attribute("template")) {
    const Context::Cached<Object>* base = LoadTemplate(ctx, node, reference.value());
    // Charges what the copy costs, not 1: otherwise many short instances of a template with a long
    // point list could grow memory far past the element budget.
    if (!base || !ctx.SpendElements(node, base->weight)) return std::nullopt;
    object = base->value;
  } else if (!ctx.SpendElements(node, 1)) {
    return std::nullopt;
  }
  // Must follow the template copy, which would otherwise leave the template's line here.
  object.line = ctx.LineOf(node);
  std::uint32_t rawGid = object.cell.Raw();
  // "type" and "class" fill the same field, and "class" is read second, so it wins when both are
  // present.
  if (!ctx.Attr(node, "id", object.id) || !ctx.Attr(node, "name", object.name) ||
      !ctx.Attr(node, "type", object.type) || !ctx.Attr(node, "class", object.type) || !ctx.Attr(node, "x", object.x) ||
      !ctx.Attr(node, "y", object.y) || !ctx.Attr(node, "width", object.width) ||
      !ctx.Attr(node, "height", object.height) || !ctx.Attr(node, "rotation", object.rotation) ||
      !ctx.Attr(node, "visible", object.visible) || !ctx.Attr(node, "gid", rawGid)) {
    return std::nullopt;
  }
  // Asks whether the attribute is there, not for its value: gid="0" turns a template's tile object
  // into a rectangle, while no gid at all keeps the template's cell and shape.
  if (node.attribute("gid")) {
    object.cell = DecodeGid(rawGid);
    object.shape = object.cell.gid != 0 ? ObjectShape::Tile : ObjectShape::Rectangle;
  }
  // Comes after the gid, so a shape element replaces the shape chosen above.
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element && !ReadShapeOrProperties(ctx, child, object)) return std::nullopt;
  }
  return object;
}

bool ReadObjects(Context& ctx, pugi::xml_node group, std::vector<Object>& objects) {
  for (pugi::xml_node child : group.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string_view name = child.name();
    if (name == "object") {
      std::optional<Object> object = ReadObject(ctx, child);
      if (!object) return false;
      objects.push_back(std::move(*object));
    } else if (name != "properties") {
      // <properties> belongs to the group itself, so it is passed over without a warning.
      ctx.Warn(child, "unknown element " + Tag(child) + " in " + Tag(group));
    }
  }
  return true;
}

}  // namespace tmx::detail
