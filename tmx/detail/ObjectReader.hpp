#pragma once

#include <vector>

#include <pugixml.hpp>

#include "tmx/Object.hpp"
#include "tmx/detail/Context.hpp"

namespace tmx::detail {

/// Reads an <object> element into `object`, a new one. An instance of a template starts as a
/// copy of the template's object; every attribute, shape and property the instance sets
/// overrides it.
bool ReadObject(Context& ctx, pugi::xml_node node, Object& object);

/// Reads the <object> children of an object group into `objects`.
bool ReadObjects(Context& ctx, pugi::xml_node group, std::vector<Object>& objects);

}  // namespace tmx::detail
