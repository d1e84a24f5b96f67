#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tmx/Color.hpp"

namespace tmx {

enum class PropertyType : std::uint8_t { String, Int, Float, Bool, Color, File, Object, Class };

/// A custom property. `value` always holds the text as written (for a string, its content; for a
/// class, empty); the typed fields below hold the parsed value of the matching type and are zero
/// otherwise.
struct Property {
  std::string name;
  PropertyType type = PropertyType::String;
  std::string propertyType;       ///< custom type name ("propertytype"), e.g. an enum or class name
  std::string value;              ///< the raw text; a "file" keeps the path as written, unresolved
  std::int64_t intValue = 0;      ///< Int; Object (the referenced object id, 0 = none); Bool (0/1)
  double floatValue = 0.0;        ///< Float; also set for Int
  bool boolValue = false;         ///< Bool
  Color colorValue{0, 0, 0, 0};   ///< Color; fully transparent black for an empty colour
  std::vector<Property> members;  ///< Class: the members the map sets, nested the same way
};

using Properties = std::vector<Property>;

/// The first property called `name`, or nullptr. Case-sensitive.
const Property* FindProperty(const Properties& properties, std::string_view name);

/// The name Tiled uses for `type` ("string", "int", ...).
std::string_view ToString(PropertyType type);

}  // namespace tmx
