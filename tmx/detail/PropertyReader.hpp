#pragma once

#include <pugixml.hpp>

#include "tmx/Property.hpp"
#include "tmx/detail/Context.hpp"

namespace tmx::detail {

/// Reads the <property> children of the <properties> element `node` into `properties`. A
/// property whose name is already there replaces it (class members merge), which is how an
/// instance overrides its template. `depth` counts the class properties around `node`.
bool ReadProperties(Context& ctx, pugi::xml_node node, Properties& properties, int depth = 0);

/// Reads the <properties> child of `owner`, if any.
bool ReadOwnProperties(Context& ctx, pugi::xml_node owner, Properties& properties);

}  // namespace tmx::detail
