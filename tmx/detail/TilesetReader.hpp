#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "tmx/Map.hpp"
#include "tmx/Tileset.hpp"
#include "tmx/detail/Context.hpp"

namespace tmx::detail {

/// Reads a map's <tileset> element: embedded, or naming an external .tsx through "source".
std::optional<Tileset> ReadMapTileset(Context& ctx, pugi::xml_node node);

/// The external tileset `reference` (as written in the current file), read once per path
/// and cached in `ctx`; nullptr after a failure.
const Context::Cached<Tileset>* LoadExternalTileset(Context& ctx, pugi::xml_node at, std::string_view reference,
                                                    std::string* path = nullptr);

/// The number of gids `tileset` covers from its firstGid; nullopt when it cannot be known
/// (an image of unknown size and no tilecount).
std::optional<std::uint32_t> GidSpan(const Tileset& tileset);

/// The gids [first, second) that tileset `index` of `map` covers: from its firstGid up to its
/// span, and never into the next tileset.
std::pair<std::uint64_t, std::uint64_t> GidRange(const Map& map, std::size_t index);

/// The first gid above every tileset of `map`.
std::uint64_t NextFirstGid(const Map& map);

}  // namespace tmx::detail
