#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tmx/Color.hpp"
#include "tmx/Layer.hpp"
#include "tmx/Property.hpp"
#include "tmx/Tileset.hpp"

namespace tmx {

enum class Orientation : std::uint8_t { Orthogonal, Isometric, Staggered, Hexagonal };
enum class RenderOrder : std::uint8_t { RightDown, RightUp, LeftDown, LeftUp };
enum class StaggerAxis : std::uint8_t { X, Y };
enum class StaggerIndex : std::uint8_t { Odd, Even };

/// Where a global tile id points.
struct GidLookup {
  const Tileset* tileset = nullptr;
  std::uint32_t localId = 0;  ///< tile id inside `tileset`
};

/// A layer where Tiled draws it: offsets and visibility include those of the groups around it.
struct PlacedLayer {
  const Layer* layer = nullptr;
  double offsetX = 0.0;  ///< pixels: the layer's own offset plus those of its groups
  double offsetY = 0.0;  ///< pixels
  bool visible = true;   ///< the layer and every group around it are visible
};

/// A parsed map: plain data, no engine types. Every tile gid in it resolves to a tileset.
struct Map {
  std::string path;  ///< root-relative path of the map file
  std::string version;
  std::string tiledVersion;
  std::string className;
  Orientation orientation = Orientation::Orthogonal;
  RenderOrder renderOrder = RenderOrder::RightDown;
  int width = 0;       ///< tiles
  int height = 0;      ///< tiles
  int tileWidth = 0;   ///< pixels
  int tileHeight = 0;  ///< pixels
  bool infinite = false;
  int hexSideLength = 0;                          ///< pixels; hexagonal maps
  StaggerAxis staggerAxis = StaggerAxis::Y;       ///< staggered and hexagonal maps
  StaggerIndex staggerIndex = StaggerIndex::Odd;  ///< staggered and hexagonal maps
  double parallaxOriginX = 0.0;
  double parallaxOriginY = 0.0;
  std::optional<Color> backgroundColor;
  std::uint32_t nextLayerId = 0;
  std::uint32_t nextObjectId = 0;
  std::uint32_t line = 0;  ///< line of the <map> element
  Properties properties;
  std::vector<Tileset> tilesets;  ///< ascending firstGid
  std::vector<Layer> layers;      ///< top-level layers in document order; groups nest more
  /// Non-fatal findings, one line each, formatted like LoadError::ToString(): unknown
  /// elements, unknown property types and the like.
  std::vector<std::string> warnings;

  /// The tileset and local id of `gid` (flag bits must already be masked off), or nullopt
  /// when no tileset covers it.
  std::optional<GidLookup> LookupGid(std::uint32_t gid) const;

  /// The first layer called `name`, depth first through groups, or nullptr.
  const Layer* FindLayer(std::string_view name) const;

  /// Every layer, groups included, depth first in document order (a group comes before the
  /// layers it holds), each with its offset and visibility as Tiled shows it.
  std::vector<PlacedLayer> PlacedLayers() const;
};

}  // namespace tmx
