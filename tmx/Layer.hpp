#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tmx/Color.hpp"
#include "tmx/Gid.hpp"
#include "tmx/Object.hpp"
#include "tmx/Property.hpp"
#include "tmx/Tileset.hpp"

namespace tmx {

enum class LayerKind : std::uint8_t { Tile, Object, Image, Group };

/// How a tile layer's data was written. Kept so tools can report or insist on an encoding.
enum class Encoding : std::uint8_t { Xml, Csv, Base64 };
enum class Compression : std::uint8_t { None, Zlib, Gzip, Zstd };

/// A rectangle of tiles of an infinite map's tile layer, in tile coordinates.
struct Chunk {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<Cell> cells;  ///< row by row, width * height
};

/// One layer. The fields after the common ones apply to the layer kind named in their comment.
struct Layer {
  LayerKind kind = LayerKind::Tile;
  std::uint32_t id = 0;
  std::string name;
  std::string className;
  bool visible = true;
  bool locked = false;
  double opacity = 1.0;  ///< 0..1
  double offsetX = 0.0;  ///< pixels
  double offsetY = 0.0;  ///< pixels
  double parallaxX = 1.0;
  double parallaxY = 1.0;
  std::optional<Color> tint;
  Properties properties;
  std::uint32_t line = 0;  ///< line of the layer's element in the map file

  // Tile layers.
  int width = 0;   ///< tiles
  int height = 0;  ///< tiles
  Encoding encoding = Encoding::Xml;
  Compression compression = Compression::None;
  std::vector<Cell> cells;    ///< finite maps: row by row, width * height
  std::vector<Chunk> chunks;  ///< infinite maps: the chunks in file order

  // Object layers.
  std::optional<Color> color;
  std::string drawOrder = "topdown";  ///< "topdown" or "index"
  std::vector<Object> objects;

  // Image layers.
  Image image;
  bool repeatX = false;
  bool repeatY = false;

  // Group layers: the children, in document order.
  std::vector<Layer> layers;
};

}  // namespace tmx
