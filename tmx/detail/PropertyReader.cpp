#include "tmx/detail/PropertyReader.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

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

/// Adds the properties of one <properties> element, as written, to those the owner already has
/// (its template's, or an earlier element's). The first new property of a name the owner has
/// overrides every property of that name, or merges into it member by member when both are
/// classes; the rest stays where it is written, a name the element repeats too. Short lists
/// (nearly every object has one or two) are searched; a long one gets an index, so that it
/// does not cost quadratic time.
class Merger final {
 public:
  explicit Merger(Properties& list) : _list(list), _owned(list.size()) {}

  /// A new property at the end of the list, to be filled in and then settled.
  Property& Next() { return _list.emplace_back(); }

  /// Keeps the last property where it is, or folds it into the owner's one of its name.
  void Settle() {
    if (_owned == 0) return;  // nothing to override: the common case
    const std::size_t at = Find(_list.back().name);
    if (at == _owned || _overridden[at]) return;
    _overridden[at] = true;
    Property& same = _list[at];
    Property& property = _list.back();
    if (same.type == PropertyType::Class && property.type == PropertyType::Class) {
      Merger members(same.members);
      for (Property& member : property.members) {
        members.Next() = std::move(member);
        members.Settle();
      }
      members.Finish();
    } else {
      same = std::move(property);
    }
    _list.pop_back();
  }

  /// Drops the owner's later properties of an overridden name (a template may repeat one).
  void Finish() {
    if (std::find(_overridden.begin(), _overridden.end(), true) == _overridden.end()) return;
    std::vector<bool> dropped(_owned, false);
    bool any = false;
    for (std::size_t i = 0; i < _owned; ++i) {
      const std::size_t first = Find(_list[i].name);
      dropped[i] = first != i && _overridden[first];
      any = any || dropped[i];
    }
    if (!any) return;
    std::size_t slot = 0;
    std::erase_if(_list, [&](const Property&) {
      const std::size_t i = slot++;
      return i < _owned && dropped[i];
    });
  }

 private:
  static constexpr std::size_t kSearched = 16;

  // The first of the owner's properties called `name`; _owned when there is none.
  std::size_t Find(const std::string& name) {
    if (_overridden.empty()) _overridden.assign(_owned, false);
    if (_index.empty() && _owned > kSearched) {
      for (std::size_t i = _owned; i-- > 0;) _index[_list[i].name] = i;
    }
    if (_index.empty()) {
      const auto end = _list.begin() + static_cast<std::ptrdiff_t>(_owned);
      return static_cast<std::size_t>(
          std::find_if(_list.begin(), end, [&](const Property& p) { return p.name == name; }) - _list.begin());
    }
    const auto found = _index.find(name);
    return found == _index.end() ? _owned : found->second;
  }

  Properties& _list;
  const std::size_t _owned;       // how many properties the owner had before this element
  std::vector<bool> _overridden;  // per owned slot: a new property of its name took it over
  std::unordered_map<std::string, std::size_t> _index;
};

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
  merger.Finish();
  return true;
}

bool ReadOwnProperties(Context& ctx, pugi::xml_node owner, Properties& properties) {
  pugi::xml_node node = owner.child("properties");
  // An owner without <properties> succeeds and changes nothing.
  return !node || ReadProperties(ctx, node, properties);
}

}  // namespace tmx::detail
