/*
 * Reads <properties> lists into typed Property values and lays them over those already present.
 * ReadProperties gathers a list, ReadProperty handles one entry, and ParseValue turns its raw text
 * into typed fields. Class properties hold a nested list, so ReadProperty calls ReadProperties
 * again one level deeper. Merge comes last, which lets an object's own properties override those
 * copied from its template.
 */
#include "tmx/detail/PropertyReader.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "tmx/Limits.hpp"
#include "tmx/detail/Text.hpp"

namespace tmx::detail {
namespace {

constexpr std::array<std::pair<std::string_view, PropertyType>, 8> kTypes{{
    {"string", PropertyType::String},
    {"int", PropertyType::Int},
    {"float", PropertyType::Float},
    {"bool", PropertyType::Bool},
    {"color", PropertyType::Color},
    {"file", PropertyType::File},
    {"object", PropertyType::Object},
    {"class", PropertyType::Class},
}};

/// Adds `incoming` to `properties`; a name already there is replaced, or merged member by
/// member when both are classes. Indexed, so long lists do not cost quadratic time.
void Merge(Properties& properties, Properties incoming) {
  // Holds positions, not pointers, because push_back below may move the elements.
  std::unordered_map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < properties.size(); ++i) index.emplace(properties[i].name, i);
  for (Property& property : incoming) {
    // The position offered is the one push_back will fill: with 3 properties, a new name is
    // indexed as 3 and lands there. A name repeated within `incoming` finds its earlier entry, so
    // the later one wins.
    auto [at, added] = index.emplace(property.name, properties.size());
    if (added) {
      properties.push_back(std::move(property));
      continue;
    }
    Property& same = properties[at->second];
    if (same.type == PropertyType::Class && property.type == PropertyType::Class) {
      // With members {hp 10, speed 2} in place and {hp 5} incoming, the result is {hp 5, speed 2}.
      Merge(same.members, std::move(property.members));
    } else {
      // The whole property is replaced, type included, so an int may give way to a string.
      same = std::move(property);
    }
  }
}

/// Fills the typed fields of `property` from its raw value; false when it does not parse.
bool ParseValue(Property& property) {
  // The raw text stays in `value` whatever the type; the cases below only add typed fields.
  const std::string& text = property.value;
  switch (property.type) {
    case PropertyType::String:
    case PropertyType::File:
    case PropertyType::Class:
      return true;
    case PropertyType::Int: {
      auto value = ParseNumber<std::int64_t>(text);
      if (!value) return false;
      property.intValue = *value;
      // Lets an int be read as a float too; beyond 2^53 the double may be rounded.
      property.floatValue = static_cast<double>(*value);
      return true;
    }
    case PropertyType::Float: {
      auto value = ParseNumber<double>(text);
      if (!value) return false;
      property.floatValue = *value;
      return true;
    }
    case PropertyType::Bool: {
      auto value = ParseBool(text);
      if (!value) return false;
      property.boolValue = *value;
      property.intValue = *value ? 1 : 0;
      return true;
    }
    case PropertyType::Color: {
      if (text.empty()) return true;  // an unset colour
      auto value = ParseColor(text);
      if (!value) return false;
      property.colorValue = *value;
      return true;
    }
    case PropertyType::Object: {
      // An empty reference is read as 0 instead of failing as a bad number.
      auto value = ParseNumber<std::uint32_t>(text.empty() ? std::string_view("0") : std::string_view(text));
      if (!value) return false;
      property.intValue = *value;
      return true;
    }
  }
  // Reached only when the type is none of the cases above.
  return false;
}

bool ReadProperty(Context& ctx, pugi::xml_node node, Property& property, int depth) {
  // Attr leaves this alone when the attribute is absent, so an untyped property is a string.
  std::string type = "string";
  if (!ctx.Attr(node, "name", property.name, Need::Required) || !ctx.Attr(node, "type", type) ||
      !ctx.Attr(node, "propertytype", property.propertyType)) {
    return false;
  }
  auto known = std::find_if(kTypes.begin(), kTypes.end(), [&](const auto& entry) { return entry.first == type; });
  if (known == kTypes.end()) {
    // An unknown type is only a warning, and the property keeps its default type; a known type
    // with a bad value is an error further down.
    ctx.Warn(node, "property '" + Printable(property.name) + "' has unknown type '" + Printable(type) +
                       "', read as a string");
  } else {
    property.type = known->second;
  }
  if (property.type == PropertyType::Class) {
    // Keeps deeply nested input from exhausting the stack, as each level adds two calls.
    if (depth >= kMaxNestingDepth)
      return ctx.Fail(node, "class properties nest deeper than " + std::to_string(kMaxNestingDepth));
    pugi::xml_node members = node.child("properties");
    return !members || ReadProperties(ctx, members, property.members, depth + 1);
  }
  pugi::xml_attribute value = node.attribute("value");
  // A value attribute wins even when it is empty; the element text counts only when there is none.
  property.value = value ? value.value() : node.text().get();  // multi-line strings are element text
  if (!ParseValue(property)) {
    return ctx.Fail(node, "property '" + Printable(property.name) + "' of type " +
                              std::string(ToString(property.type)) + " has bad value '" + Printable(property.value) +
                              "'");
  }
  return true;
}

}  // namespace

bool ReadProperties(Context& ctx, pugi::xml_node node, Properties& properties, int depth) {
  // Collected apart from `properties`, so a failure halfway leaves the caller's list as it was.
  Properties incoming;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) != "property") {
      ctx.Warn(child, "unknown element " + Tag(child) + " in <properties>");
      continue;
    }
    Property& property = incoming.emplace_back();
    // Nested class members pass through here as well, so they are charged too.
    if (!ctx.SpendElements(child, 1) || !ReadProperty(ctx, child, property, depth)) return false;
  }
  Merge(properties, std::move(incoming));
  return true;
}

bool ReadOwnProperties(Context& ctx, pugi::xml_node owner, Properties& properties) {
  pugi::xml_node node = owner.child("properties");
  // An owner without <properties> succeeds and changes nothing.
  return !node || ReadProperties(ctx, node, properties);
}

}  // namespace tmx::detail
