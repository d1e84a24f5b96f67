/*
 * Builds objects from <object> elements in layers that override one another: the template's copy,
 * then the attributes, then the child elements. ReadObjects sizes the list and passes each element
 * to ReadObject, which hands its children to ReadShapeOrProperties and from there to the readers
 * of points, text and properties. A false result stops the reading at once, while unknown elements
 * only cause a warning. Objects and points are charged to the element budget in the Context, which
 * all of them share.
 */
#include "tmx/detail/ObjectReader.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "tmx/detail/PropertyReader.hpp"
#include "tmx/detail/TemplateReader.hpp"
#include "tmx/detail/Text.hpp"

namespace tmx::detail {
namespace {

/// "x1,y1 x2,y2 ..." as Tiled writes polygon and polyline points.
bool ReadPoints(Context& ctx, pugi::xml_node node, std::vector<Point>& points) {
  // A missing attribute reads as an empty string and so ends in the "has no points" failure below.
  std::string_view text = node.attribute("points").value();
  // Points copied from a template are replaced, not extended.
  points.clear();
  while (true) {
    text = Trim(text);
    if (text.empty()) break;
    std::size_t space = text.find_first_of(" \t\r\n");
    std::string_view pair = text.substr(0, space);
    // The rest keeps its leading space, which Trim removes in the next round: "0,0 16,-8" gives
    // "0,0" and leaves " 16,-8".
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space);
    std::size_t comma = pair.find(',');
    std::optional<double> x =
        comma == std::string_view::npos ? std::nullopt : ParseNumber<double>(pair.substr(0, comma));
    std::optional<double> y =
        comma == std::string_view::npos ? std::nullopt : ParseNumber<double>(pair.substr(comma + 1));
    // A pair without a comma, such as "16", has left both numbers empty and fails here too.
    if (!x || !y) return ctx.Fail(node, Tag(node) + " bad point '" + Printable(pair) + "'");
    // Charged before the list grows, so a huge points string stops at the budget.
    if (!ctx.SpendElements(node, 1)) return false;
    points.push_back({*x, *y});
  }
  if (points.empty()) return ctx.Fail(node, Tag(node) + " has no points");
  return true;
}

bool ReadText(Context& ctx, pugi::xml_node node, Text& text) {
  // The content is replaced even when the element is empty, whereas an absent attribute below
  // keeps the value `text` came in with.
  text.text = node.text().get();
  return ctx.Attr(node, "fontfamily", text.fontFamily) && ctx.IntAttr(node, "pixelsize", text.pixelSize, 0, 65536) &&
         ctx.Attr(node, "wrap", text.wrap) && ctx.Attr(node, "color", text.color) &&
         ctx.Attr(node, "bold", text.bold) && ctx.Attr(node, "italic", text.italic) &&
         ctx.Attr(node, "underline", text.underline) && ctx.Attr(node, "strikeout", text.strikeout) &&
         ctx.Attr(node, "kerning", text.kerning) && ctx.Attr(node, "halign", text.hAlign) &&
         ctx.Attr(node, "valign", text.vAlign);
}

// `ownProperties` tells whether the object had a <properties> element before this child.
bool ReadShapeOrProperties(Context& ctx, pugi::xml_node child, Object& object, bool& ownProperties) {
  std::string_view name = child.name();
  if (name == "properties") {
    // Only the object's own elements set the flag, so properties inherited from a template do not
    // trigger this warning.
    if (ownProperties) ctx.Warn(child, "a second <properties> in <object>: it overrides the first's of each name");
    ownProperties = true;
    return ReadProperties(ctx, child, object.properties);
  }
  // Each shape element overwrites the shape set before it, so the last one wins; an unknown
  // element leaves it unchanged.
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
  if (name == "text") {
    // Over the template's text, if any: what the element leaves out, the template says.
    auto text = std::make_shared<Text>(object.text ? *object.text : Text{});
    if (!ReadText(ctx, child, *text)) return false;
    // A new Text takes the pointer's place. An object copied from a template shares its text with
    // the cached one, so writing through the pointer would alter the template for later instances.
    object.text = std::move(text);
  }
  return true;
}

}  // namespace

bool ReadObject(Context& ctx, pugi::xml_node node, Object& object) {
  // The attributes are gathered in one walk, the first of two of one name counting, instead of
  // being looked up name by name: a map may hold hundreds of thousands of objects.
  enum : std::size_t {
    kTemplate,
    kId,
    kName,
    kType,
    kClass,
    kX,
    kY,
    kWidth,
    kHeight,
    kRotation,
    kVisible,
    kGid,
    kCount
  };
  // Must keep the order of the enum above, because a name's position here is its index in `found`.
  // A name not listed gives kCount, and that attribute is passed over silently.
  static constexpr std::array<std::string_view, kCount> kNames{
      "template", "id", "name", "type", "class", "x", "y", "width", "height", "rotation", "visible", "gid"};
  std::array<pugi::xml_attribute, kCount> found;
  for (pugi::xml_attribute attr = node.first_attribute(); attr; attr = attr.next_attribute()) {
    const std::string_view name = attr.name();
    const auto at = static_cast<std::size_t>(std::find(kNames.begin(), kNames.end(), name) - kNames.begin());
    if (at != kCount && !found[at]) found[at] = attr;
  }
  if (found[kTemplate]) {
    const Context::Cached<Object>* base = LoadTemplate(ctx, node, found[kTemplate].value());
    // The whole weight is charged before the copy: a template object with three properties costs
    // at least 4 per instance. Otherwise a short map could multiply a large template without
    // reaching the limit.
    if (!base || !ctx.SpendElements(node, base->weight)) return false;
    // Replaces everything in `object`, so it has to come before any attribute is stored.
    object = base->value;
  } else if (!ctx.SpendElements(node, 1)) {
    return false;
  }
  // Set after the copy, which would otherwise leave the line of the template's object here.
  object.line = ctx.LineOf(node);
  std::uint32_t rawGid = object.cell.Raw();
  // An absent attribute counts as success and leaves the template's value, or the default, in
  // place.
  const auto read = [&](std::size_t at, auto& out) { return !found[at] || ctx.Value(node, found[at], out); };
  // "class" (since Tiled 1.9) wins over "type".
  if (!read(kId, object.id) || !read(kName, object.name) || !read(kType, object.type) || !read(kClass, object.type) ||
      !read(kX, object.x) || !read(kY, object.y) || !read(kWidth, object.width) || !read(kHeight, object.height) ||
      !read(kRotation, object.rotation) || !read(kVisible, object.visible) || !read(kGid, rawGid)) {
    return false;
  }
  // Without a gid attribute the template's cell and shape stay. With one, a nonzero gid makes a
  // tile object, and gid="0" turns even a template's tile into a rectangle.
  if (found[kGid]) {
    object.cell = DecodeGid(rawGid);
    object.shape = object.cell.gid != 0 ? ObjectShape::Tile : ObjectShape::Rectangle;
  }
  bool ownProperties = false;
  // Comes after the gid, so a shape element overrides the shape chosen there. Nodes that are not
  // elements, such as comments, are skipped.
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && !ReadShapeOrProperties(ctx, child, object, ownProperties)) return false;
  }
  return true;
}

bool ReadObjects(Context& ctx, pugi::xml_node group, std::vector<Object>& objects) {
  // Made in place, after one count: a level's objects are many and large.
  std::size_t count = 0;
  for (pugi::xml_node child = group.first_child(); child; child = child.next_sibling()) {
    count += child.type() == pugi::node_element && std::string_view(child.name()) == "object";
  }
  // Added to the current size because the list may already hold objects.
  objects.reserve(objects.size() + count);
  for (pugi::xml_node child = group.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    std::string_view name = child.name();
    if (name == "object") {
      // On failure the partly filled object stays at the end of the list.
      if (!ReadObject(ctx, child, objects.emplace_back())) return false;
    } else if (name != "properties") {
      ctx.Warn(child, "unknown element " + Tag(child) + " in " + Tag(group));
    }
  }
  return true;
}

}  // namespace tmx::detail
