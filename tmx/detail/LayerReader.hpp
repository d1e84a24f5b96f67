#pragma once

#include <optional>

#include <pugixml.hpp>

#include "tmx/Layer.hpp"
#include "tmx/detail/Context.hpp"

namespace tmx::detail {

/// Whether `name` is the element name of a layer: layer, objectgroup, imagelayer or group.
bool IsLayerElement(std::string_view name);

/// Reads a layer element of any kind; `depth` counts the groups around it. `infinite` tells
/// whether tile data comes in chunks.
std::optional<Layer> ReadLayer(Context& ctx, pugi::xml_node node, bool infinite, int depth = 0);

}  // namespace tmx::detail
