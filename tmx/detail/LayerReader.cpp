/*
 * Builds a Layer from a layer element of any of the four kinds. ReadLayer spends one element,
 * reads the attributes shared by the kinds, then branches on the element name; groups call back
 * into ReadLayer with a greater depth, which yields a tree. Tile layers settle the encoding first,
 * since DecodeCells picks its decoder from the layer, and then decode either one block or a list
 * of chunks. Readers return false once the error is in the Context, and ReadLayer then drops the
 * half-filled layer.
 */
#include "tmx/detail/LayerReader.hpp"

#include <algorithm>

#include "tmx/Limits.hpp"
#include "tmx/detail/ObjectReader.hpp"
#include "tmx/detail/PropertyReader.hpp"
#include "tmx/detail/Text.hpp"
#include "tmx/detail/TileData.hpp"

namespace tmx::detail {
namespace {

// The && chain stops at the first bad attribute, which is the one reported. Absent attributes
// leave the Layer's defaults in place.
bool ReadCommon(Context& ctx, pugi::xml_node node, Layer& layer) {
  layer.line = ctx.LineOf(node);
  return ctx.Attr(node, "id", layer.id) && ctx.Attr(node, "name", layer.name) &&
         ctx.Attr(node, "class", layer.className) && ctx.Attr(node, "visible", layer.visible) &&
         ctx.Attr(node, "locked", layer.locked) && ctx.Attr(node, "opacity", layer.opacity) &&
         ctx.Attr(node, "offsetx", layer.offsetX) && ctx.Attr(node, "offsety", layer.offsetY) &&
         ctx.Attr(node, "parallaxx", layer.parallaxX) && ctx.Attr(node, "parallaxy", layer.parallaxY) &&
         ctx.Attr(node, "tintcolor", layer.tint) && ReadOwnProperties(ctx, node, layer.properties);
}

bool ReadFormat(Context& ctx, pugi::xml_node data, Layer& layer) {
  // pugixml gives "" for a missing attribute, so a missing and an empty encoding both mean <tile>
  // children, and a missing compression means none.
  std::string_view encoding = data.attribute("encoding").value();
  std::string_view compression = data.attribute("compression").value();
  if (encoding.empty())
    layer.encoding = Encoding::Xml;
  else if (encoding == "csv")
    layer.encoding = Encoding::Csv;
  else if (encoding == "base64")
    layer.encoding = Encoding::Base64;
  else
    return ctx.Fail(data, "<data> unknown encoding '" + Printable(encoding) + "'");
  if (compression.empty())
    layer.compression = Compression::None;
  else if (compression == "zlib")
    layer.compression = Compression::Zlib;
  else if (compression == "gzip")
    layer.compression = Compression::Gzip;
  else if (compression == "zstd")
    layer.compression = Compression::Zstd;
  else
    return ctx.Fail(data, "<data> unknown compression '" + Printable(compression) + "'");
  // The CSV and XML paths in DecodeCells take no compression argument, so accepting one here would
  // silently ignore it.
  if (layer.compression != Compression::None && layer.encoding != Encoding::Base64) {
    return ctx.Fail(data, "<data> compression needs base64 encoding");
  }
  return true;
}

/// <tile gid="..."/> children, the oldest encoding.
bool DecodeXmlTiles(Context& ctx, pugi::xml_node node, std::size_t count, std::vector<Cell>& cells) {
  // The declared size alone must not decide the allocation: a layer claiming 1,000,000 tiles
  // reserves 65,536 cells at first.
  cells.reserve(std::min<std::size_t>(count, 1u << 16));  // grows with the tiles actually there
  for (pugi::xml_node tile : node.children("tile")) {
    // Tested before the cell is added, so with a count of 4 the error points at the fifth <tile>.
    if (cells.size() == count)
      return ctx.Fail(tile, Tag(node) + " has more than the layer's " + std::to_string(count) + " tiles");
    // A <tile> without a gid keeps this 0 and still takes up a cell, which keeps later tiles in
    // position.
    std::uint32_t raw = 0;
    if (!ctx.Attr(tile, "gid", raw)) return false;
    cells.push_back(DecodeGid(raw));
  }
  if (cells.size() != count) {
    return ctx.Fail(
        node, Tag(node) + " has " + std::to_string(cells.size()) + " tiles, the layer needs " + std::to_string(count));
  }
  return true;
}

/// Decodes the tiles of `node` (a <data> or <chunk>) into exactly width * height cells.
bool DecodeCells(Context& ctx, pugi::xml_node node, const Layer& layer, int width, int height,
                 std::vector<Cell>& cells) {
  // Widened before multiplying: 100,000 x 100,000 is 10,000,000,000, which does not fit in 32
  // bits. Callers must pass sides that are not negative, which their IntAttr ranges ensure.
  std::uint64_t count = std::uint64_t(width) * std::uint64_t(height);
  if (count > kMaxLayerTiles) {
    return ctx.Fail(node, Tag(node) + " has " + std::to_string(width) + "x" + std::to_string(height) +
                              " tiles, more than " + std::to_string(kMaxLayerTiles));
  }
  // The budget is charged before decoding, so a map with many large layers or chunks is stopped
  // before the memory for the next one is used.
  if (!ctx.SpendCells(node, count)) return false;
  if (layer.encoding == Encoding::Xml) return DecodeXmlTiles(ctx, node, count, cells);
  std::string_view text = node.text().get();
  Result<std::vector<Cell>> decoded =
      layer.encoding == Encoding::Csv ? DecodeCsv(text, count) : DecodeBase64(text, layer.compression, count);
  // The decoders know nothing of the XML, so the element name and position are added here.
  if (!decoded) return ctx.Fail(node, Tag(node) + " " + decoded.Error().message);
  cells = std::move(decoded).Value();
  return true;
}

bool ReadChunks(Context& ctx, pugi::xml_node data, Layer& layer) {
  for (pugi::xml_node node : data.children("chunk")) {
    // Filled in place. The reference holds because nothing else is added to layer.chunks during
    // this round, and a partly read chunk goes away with the layer when ReadLayer fails.
    Chunk& chunk = layer.chunks.emplace_back();
    // Positions may be negative, but each side must be at least 1, so a chunk has at least one
    // cell. Both sides are range-checked before DecodeCells multiplies them.
    if (!ctx.IntAttr(node, "x", chunk.x, -kMaxTilesPerSide * 1000, kMaxTilesPerSide * 1000, Need::Required) ||
        !ctx.IntAttr(node, "y", chunk.y, -kMaxTilesPerSide * 1000, kMaxTilesPerSide * 1000, Need::Required) ||
        !ctx.IntAttr(node, "width", chunk.width, 1, kMaxTilesPerSide, Need::Required) ||
        !ctx.IntAttr(node, "height", chunk.height, 1, kMaxTilesPerSide, Need::Required) ||
        !DecodeCells(ctx, node, layer, chunk.width, chunk.height, chunk.cells)) {
      return false;
    }
  }
  return true;
}

bool ReadTileLayer(Context& ctx, pugi::xml_node node, bool infinite, Layer& layer) {
  layer.kind = LayerKind::Tile;
  // In an infinite map the chunks carry their own sizes, so the layer's may be 0; in a finite map
  // they give the cell count and must be at least 1.
  if (!ctx.IntAttr(node, "width", layer.width, infinite ? 0 : 1, kMaxTilesPerSide, Need::Required) ||
      !ctx.IntAttr(node, "height", layer.height, infinite ? 0 : 1, kMaxTilesPerSide, Need::Required)) {
    return false;
  }
  pugi::xml_node data = node.child("data");
  if (!data) return ctx.Fail(node, Tag(node) + " '" + Printable(layer.name) + "' has no <data>");
  if (!ReadFormat(ctx, data, layer)) return false;
  if (infinite) return ReadChunks(ctx, data, layer);
  const Map& map = ctx.Model();
  // Needs the map's width and height to be set before its layers are read. An oversized layer is
  // only a warning, and its cells are still decoded in full.
  if (layer.width > map.width || layer.height > map.height) {
    ctx.Warn(node, Tag(node) + " '" + Printable(layer.name) + "' is " + std::to_string(layer.width) + " x " +
                       std::to_string(layer.height) + " tiles, larger than its map (" + std::to_string(map.width) +
                       " x " + std::to_string(map.height) + "): its tiles past the map's edge lie outside the level");
  }
  return DecodeCells(ctx, data, layer, layer.width, layer.height, layer.cells);
}

bool ReadImageLayer(Context& ctx, pugi::xml_node node, Layer& layer) {
  layer.kind = LayerKind::Image;
  if (!ctx.Attr(node, "repeatx", layer.repeatX) || !ctx.Attr(node, "repeaty", layer.repeatY)) return false;
  pugi::xml_node image = node.child("image");
  // An image layer without an <image> is accepted and keeps the default image.
  return !image || ctx.ReadImage(image, layer.image);
}

bool ReadObjectLayer(Context& ctx, pugi::xml_node node, Layer& layer) {
  layer.kind = LayerKind::Object;
  return ctx.Attr(node, "color", layer.color) && ctx.Attr(node, "draworder", layer.drawOrder) &&
         ReadObjects(ctx, node, layer.objects);
}

bool ReadGroup(Context& ctx, pugi::xml_node node, bool infinite, int depth, Layer& layer) {
  layer.kind = LayerKind::Group;
  // Bounds the recursion between ReadGroup and ReadLayer. The outermost group has depth 0, so
  // kMaxNestingDepth groups may nest and the next one fails.
  if (depth >= kMaxNestingDepth) return ctx.Fail(node, "groups nest deeper than " + std::to_string(kMaxNestingDepth));
  for (pugi::xml_node child : node.children()) {
    // Comments and text between the elements are passed over without a warning.
    if (child.type() != pugi::node_element) continue;
    std::string_view name = child.name();
    if (IsLayerElement(name)) {
      std::optional<Layer> inner = ReadLayer(ctx, child, infinite, depth + 1);
      if (!inner) return false;
      layer.layers.push_back(std::move(*inner));
    } else if (name != "properties") {
      // An unknown element does not stop the load. <properties> gets no warning because ReadCommon
      // has already handled it.
      ctx.Warn(child, "unknown element " + Tag(child) + " in <group>");
    }
  }
  return true;
}

}  // namespace

bool IsLayerElement(std::string_view name) {
  return name == "layer" || name == "objectgroup" || name == "imagelayer" || name == "group";
}

std::optional<Layer> ReadLayer(Context& ctx, pugi::xml_node node, bool infinite, int depth) {
  Layer layer;
  // The common attributes come first because later messages use layer.name.
  if (!ctx.SpendElements(node, 1) || !ReadCommon(ctx, node, layer)) return std::nullopt;
  std::string_view name = node.name();
  // The last branch takes whatever is left as a group, so callers should ask IsLayerElement first,
  // as ReadGroup does.
  bool ok = name == "layer"         ? ReadTileLayer(ctx, node, infinite, layer)
            : name == "objectgroup" ? ReadObjectLayer(ctx, node, layer)
            : name == "imagelayer"  ? ReadImageLayer(ctx, node, layer)
                                    : ReadGroup(ctx, node, infinite, depth, layer);
  if (!ok) return std::nullopt;
  return layer;
}

}  // namespace tmx::detail
