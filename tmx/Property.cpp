/*
 * Looks up custom properties by name and gives the text form of their types.
 */
#include "tmx/Property.hpp"

#include <algorithm>

namespace tmx {

const Property* FindProperty(const Properties& properties, std::string_view name) {
  // Searching from the back makes the last of several equal names win; nested `members` are not
  // searched.
  auto found = std::find_if(properties.rbegin(), properties.rend(), [&](const Property& p) { return p.name == name; });
  return found == properties.rend() ? nullptr : &*found;
}

std::string_view ToString(PropertyType type) {
  switch (type) {
    case PropertyType::String:
      return "string";
    case PropertyType::Int:
      return "int";
    case PropertyType::Float:
      return "float";
    case PropertyType::Bool:
      return "bool";
    case PropertyType::Color:
      return "color";
    case PropertyType::File:
      return "file";
    case PropertyType::Object:
      return "object";
    case PropertyType::Class:
      return "class";
  }
  // Reached only by a value outside the enumerators.
  return "string";
}

}  // namespace tmx
