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

/// Properties in the order the file writes them. A name appears once, unless one <properties>
/// element repeats it (Tiled never writes that; a hand-made map may): then each is kept, in its
/// place. An object's own properties override its template's of the same name.
using Properties = std::vector<Property>;

/// The last property called `name` (a repeated name reads as Tiled reads it), or nullptr.
/// Case-sensitive.
const Property* FindProperty(const Properties& properties, std::string_view name);

/// The name Tiled uses for `type` ("string", "int", ...).
std::string_view ToString(PropertyType type);

}  // namespace tmx
