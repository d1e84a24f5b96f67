#include "game/level/TileRoles.hpp"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace level {
namespace {

// Local ids of the shared layout: the ground pieces, the one-way ledges (which a map can only
// make solid: its colliders stop bodies from every side), the pipes, stone and brick tiles, and
// the bridge are solid; spikes (standing and hanging) and liquids deadly; the slopes' surfaces
// slopes; the rest is scenery.
constexpr std::uint32_t kLastSolid = 33;  // 0-19 ground, 20-23 one-way, 24-31 pipes, 32 stone, 33 brick
constexpr std::uint32_t kSpikes = 34, kLiquidTop = 35, kLiquid = 36, kBridge = 39;
constexpr std::uint32_t kFirstSlope = 64, kLastSlope = 69, kSpikesDown = 70;

}  // namespace

TileRole GameTileRole(std::uint32_t id) {
  if (id <= kLastSolid || id == kBridge) return TileRole::Solid;
  if (id == kSpikes || id == kLiquidTop || id == kLiquid || id == kSpikesDown) return TileRole::Deadly;
  if (id >= kFirstSlope && id <= kLastSlope) return TileRole::Slope;
  return TileRole::Decoration;
}

TileRole RoleOf(const tmx::Map& map, std::uint32_t gid) {
  const auto tile = gid != 0 ? map.LookupGid(gid) : std::nullopt;
  if (!tile) return TileRole::Unknown;
  const tmx::Tileset& tileset = *tile->tileset;
  const std::string file = std::filesystem::path(tileset.image.source).filename().string();
  if (std::find(std::begin(kGameTilesets), std::end(kGameTilesets), file) != std::end(kGameTilesets)) {
    return GameTileRole(tile->localId);
  }
  const tmx::TilesetTile* own = tileset.FindTile(tile->localId);
  const std::string_view type = own ? std::string_view(own->type) : std::string_view();
  if (type == "solid") return TileRole::Solid;
  if (type == "deadly") return TileRole::Deadly;
  if (type == "decoration") return TileRole::Decoration;
  return TileRole::Unknown;
}

}  // namespace level
