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

/// Adds properties to a list; a name already there is replaced, or merged member by member
/// when both are classes. Short lists (nearly every object has one or two) are searched; a long
/// one gets an index, so that it does not cost quadratic time.
class Merger final {
 public:
  explicit Merger(Properties& list) : _list(list) {}

  /// A new property at the end of the list, to be filled in and then settled.
  Property& Next() { return _list.emplace_back(); }

  /// Keeps the last property where it is, or folds it into the earlier one of its name.
  void Settle() {
    const std::size_t last = _list.size() - 1;
    const std::size_t at = Find(_list[last].name, last);
    if (at == last) {
      if (!_index.empty()) _index.emplace(_list[last].name, last);
      return;
    }
    Property& same = _list[at];
    Property& property = _list[last];
    if (same.type == PropertyType::Class && property.type == PropertyType::Class) {
      Merger members(same.members);
      for (Property& member : property.members) {
        members.Next() = std::move(member);
        members.Settle();
      }
    } else {
      same = std::move(property);
    }
    _list.pop_back();
  }

 private:
  static constexpr std::size_t kSearched = 16;

  // The first of the first `count` properties called `name`; `count` when there is none.
  std::size_t Find(const std::string& name, std::size_t count) {
    if (_index.empty() && count > kSearched) {
      for (std::size_t i = 0; i < count; ++i) _index.emplace(_list[i].name, i);
    }
    if (_index.empty()) {
      const auto end = _list.begin() + static_cast<std::ptrdiff_t>(count);
      return static_cast<std::size_t>(
          std::find_if(_list.begin(), end, [&](const Property& p) { return p.name == name; }) - _list.begin());
    }
    const auto found = _index.find(name);
    return found == _index.end() ? count : found->second;
  }

  Properties& _list;
  std::unordered_map<std::string, std::size_t> _index;
};

/// Fills the typed fields of `property` from its raw value; false when it does not parse.
bool ParseValue(Property& property) {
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
      auto value = ParseNumber<std::uint32_t>(text.empty() ? std::string_view("0") : std::string_view(text));
      if (!value) return false;
      property.intValue = *value;
      return true;
    }
  }
  return false;
}

bool ReadProperty(Context& ctx, pugi::xml_node node, Property& property, int depth) {
  // Each attribute is looked at once, the first of two of one name counting: properties come
  // by the hundred thousand in a big map.
  pugi::xml_attribute name, type, propertyType, value;
  for (pugi::xml_attribute attr = node.first_attribute(); attr; attr = attr.next_attribute()) {
    const std::string_view key = attr.name();
    pugi::xml_attribute* slot = key == "name"           ? &name
                                : key == "value"        ? &value
                                : key == "type"         ? &type
                                : key == "propertytype" ? &propertyType
                                                        : nullptr;
    if (slot && !*slot) *slot = attr;
  }
  if (!name) return ctx.Fail(node, Tag(node) + " missing 'name'");
  property.name = name.value();
  property.propertyType = propertyType.value();
  const std::string_view typeName = type ? std::string_view(type.value()) : "string";
  auto known = std::find_if(kTypes.begin(), kTypes.end(), [&](const auto& entry) { return entry.first == typeName; });
  if (known == kTypes.end()) {
    ctx.Warn(node, "property '" + Printable(property.name) + "' has unknown type '" + Printable(typeName) +
                       "', read as a string");
  } else {
    property.type = known->second;
  }
  if (property.type == PropertyType::Class) {
    if (depth >= kMaxNestingDepth)
      return ctx.Fail(node, "class properties nest deeper than " + std::to_string(kMaxNestingDepth));
    pugi::xml_node members = node.child("properties");
    return !members || ReadProperties(ctx, members, property.members, depth + 1);
  }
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
  // Counted first, so that the list is allocated once, at its size.
  std::size_t count = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    count += child.type() == pugi::node_element && std::string_view(child.name()) == "property";
  }
  properties.reserve(properties.size() + count);
  Merger merger(properties);
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) != "property") {
      ctx.Warn(child, "unknown element " + Tag(child) + " in <properties>");
      continue;
    }
    if (!ctx.SpendElements(child, 1) || !ReadProperty(ctx, child, merger.Next(), depth)) return false;
    merger.Settle();
  }
  return true;
}

bool ReadOwnProperties(Context& ctx, pugi::xml_node owner, Properties& properties) {
  pugi::xml_node node = owner.child("properties");
  return !node || ReadProperties(ctx, node, properties);
}

}  // namespace tmx::detail
