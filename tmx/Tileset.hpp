#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tmx/Color.hpp"
#include "tmx/Object.hpp"
#include "tmx/Property.hpp"

namespace tmx {

/// An image a map refers to. Only recorded (and, if asked, checked for existence), never opened.
struct Image {
  std::string source;                ///< as written, relative to the file that names it
  std::string path;                  ///< root-relative, '/'-separated, normalised; "" if no source
  int width = 0;                     ///< pixels; 0 when the file does not say
  int height = 0;                    ///< pixels; 0 when the file does not say
  std::optional<Color> transparent;  ///< the colour to treat as transparent ("trans")
};

/// One frame of a tile animation.
struct Frame {
  std::uint32_t tileId = 0;      ///< local id in the same tileset
  std::uint32_t durationMs = 0;  ///< milliseconds
};

/// A tile of a tileset that carries extra data (properties, image, animation, collision).
struct TilesetTile {
  std::uint32_t id = 0;  ///< local id
  std::string type;      ///< "type" or "class"
  double probability = 1.0;
  Image image;                ///< image-collection tilesets: this tile's own image
  int x = 0, y = 0;           ///< sub-rectangle of `image` in pixels (Tiled 1.9+)
  int width = 0, height = 0;  ///< 0 = the whole image
  Properties properties;
  std::vector<Frame> animation;
  std::vector<Object> collision;  ///< the tile's own object group (collision shapes)
};

/// A tileset, embedded in the map or loaded from an external .tsx file.
struct Tileset {
  std::uint32_t firstGid = 1;
  std::string source;  ///< external tilesets: "source" as written; "" when embedded
  std::string path;    ///< external tilesets: root-relative path of the .tsx
  std::string name;
  std::string className;
  int tileWidth = 0;            ///< pixels
  int tileHeight = 0;           ///< pixels
  int spacing = 0;              ///< pixels between tiles in the image
  int margin = 0;               ///< pixels around the tiles in the image
  std::uint32_t tileCount = 0;  ///< as declared, or computed from the image; 0 when unknown
  std::uint32_t columns = 0;    ///< as declared, or computed from the image; 0 when unknown
  int tileOffsetX = 0;          ///< pixels added when drawing each tile
  int tileOffsetY = 0;
  std::string objectAlignment = "unspecified";
  Image image;                     ///< the single tileset image; empty source = image collection
  std::vector<TilesetTile> tiles;  ///< tiles with extra data, sorted by id
  Properties properties;

  bool IsImageCollection() const { return image.source.empty(); }
  /// The extra data of local tile `id`, or nullptr.
  const TilesetTile* FindTile(std::uint32_t id) const;
};

}  // namespace tmx
