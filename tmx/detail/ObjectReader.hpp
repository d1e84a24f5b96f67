#pragma once

#include <optional>

#include <pugixml.hpp>

#include "tmx/Object.hpp"
#include "tmx/detail/Context.hpp"

namespace tmx::detail {

/// Reads an <object> element. An instance of a template starts as a copy of the template's
/// object; every attribute, shape and property the instance sets overrides it.
std::optional<Object> ReadObject(Context& ctx, pugi::xml_node node);

/// Reads the <object> children of an object group into `objects`.
bool ReadObjects(Context& ctx, pugi::xml_node group, std::vector<Object>& objects);

}  // namespace tmx::detail
