#pragma once

#include <string_view>

#include <pugixml.hpp>

#include "tmx/detail/Context.hpp"

namespace tmx::detail {

/// The template (.tx) named `reference` in the current file, read once per path and cached in
/// `ctx`, its tile gid already moved into the map's gid space; nullptr after a failure.
const Context::Cached<Object>* LoadTemplate(Context& ctx, pugi::xml_node at, std::string_view reference);

}  // namespace tmx::detail
