/*
 * Prunes a map in place so that what is left fits the builder's number types, and gathers one line
 * of text per removal. Each check answers with an optional reason, where nullopt means the value
 * fits. Layers and objects are filtered first, from the top layers down through nested ones.
 * Tilesets are judged after that, by the gids that the surviving layers still draw, so a tileset
 * used only by a dropped layer causes no report.
 */
#include "engine/MapFit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "compat/CharConv.hpp"

namespace engine {
namespace {

// Held in 64 bits so that pixel sums can go past the int range and still be compared.
constexpr std::int64_t kMaxSpritePixel = std::numeric_limits<int>::max();

std::string Number(double value) {
  char buffer[32];
  const auto [end, ec] = compat::ToChars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Why `pixels` (a map distance) is no world position the builder can hold, or nullopt.
std::optional<std::string> OffWorld(const char* what, double pixels, int tileSize) {
  // Dividing by the tile size turns pixels into world units: with 16-pixel tiles, 16000000 pixels
  // is exactly 1000000 and still passes. NaN fails the comparison, so it is reported as unfit too.
  if (std::abs(pixels / tileSize) <= kMaxMapWorldUnits) return std::nullopt;
  return std::string(what) + " is " + Number(pixels) + " pixels, beyond " +
         std::to_string(static_cast<long>(kMaxMapWorldUnits)) + " tiles from the origin";
}

// Returns the first reason found; later checks are skipped once `why` is set, so an object gets
// one line however many of its values are off.
std::optional<std::string> UnfitObject(const tmx::Object& o, const tmx::Map& map) {
  std::optional<std::string> why = OffWorld("x", o.x, map.tileWidth);
  if (!why) why = OffWorld("y", o.y, map.tileHeight);
  if (!why) why = OffWorld("width", o.width, map.tileWidth);
  if (!why) why = OffWorld("height", o.height, map.tileHeight);
  for (const tmx::Point& p : o.points) {
    if (!why) why = OffWorld("an outline point's x", p.x, map.tileWidth);
    if (!why) why = OffWorld("an outline point's y", p.y, map.tileHeight);
  }
  // The comparison is negated so that NaN counts as unfit along with values beyond a float.
  if (!why && !(std::abs(o.rotation) <= std::numeric_limits<float>::max())) {
    why = "rotation " + Number(o.rotation) + " does not fit a float";
  }
  return why;
}

std::optional<std::string> UnfitLayer(const tmx::Layer& layer, const tmx::Map& map) {
  std::optional<std::string> why = OffWorld("its x offset", layer.offsetX, map.tileWidth);
  if (!why) why = OffWorld("its y offset", layer.offsetY, map.tileHeight);
  // Negated for the same reason: a NaN opacity fails both comparisons and is refused.
  if (!why && !(layer.opacity >= 0.0 && layer.opacity <= 1.0)) {
    why = "opacity " + Number(layer.opacity) + " is not within 0..1";
  }
  return why;
}

std::string Where(const tmx::Layer& layer) {
  return "layer \"" + layer.name + "\"" + (layer.line ? " (line " + std::to_string(layer.line) + ")" : "");
}

void DropLayersAndObjects(std::vector<tmx::Layer>& layers, const tmx::Map& map, std::vector<std::string>& lines) {
  std::erase_if(layers, [&](tmx::Layer& layer) {
    if (auto why = UnfitLayer(layer, map)) {
      // The whole subtree goes with the layer, so its objects and sublayers get no lines of their
      // own.
      lines.push_back(Where(layer) + " skipped with everything in it: " + *why);
      return true;
    }
    std::erase_if(layer.objects, [&](const tmx::Object& o) {
      auto why = UnfitObject(o, map);
      if (why) {
        lines.push_back("object " + std::to_string(o.id) + (o.line ? " (line " + std::to_string(o.line) + ")" : "") +
                        " of layer \"" + layer.name + "\" skipped: " + *why);
      }
      return why.has_value();
    });
    // Reached only for a layer that stays, so nested layers are judged one by one on their own
    // offsets.
    DropLayersAndObjects(layer.layers, map, lines);
    return false;
  });
}

// Visits a layer's own cells, then those of its chunks, then its sublayers. The lists are passed
// as mutable references, which lets the same walk both read gids and blank cells.
template <class Visit>
void ForEachCellList(std::vector<tmx::Layer>& layers, const Visit& visit) {
  for (tmx::Layer& layer : layers) {
    visit(layer.cells);
    for (tmx::Chunk& chunk : layer.chunks) visit(chunk.cells);
    ForEachCellList(layer.layers, visit);
  }
}

// The highest gid below `high` that some tile layer draws, 0 when none.
std::uint32_t HighestGidBelow(tmx::Map& map, std::uint64_t high) {
  std::uint32_t highest = 0;
  ForEachCellList(map.layers, [&](const std::vector<tmx::Cell>& cells) {
    for (const tmx::Cell& cell : cells) {
      if (cell.gid < high) highest = std::max<std::uint32_t>(highest, cell.gid);
    }
  });
  return highest;
}

// Why the tiles of `tileset` up to local id `last` have no int sprite rectangle, or nullopt.
std::optional<std::string> UnfitTiles(const tmx::Tileset& tileset, std::uint32_t last) {
  // In a collection each tile has its own picture, so all of them are checked and `last` plays no
  // part.
  if (tileset.IsImageCollection()) {
    for (const tmx::TilesetTile& t : tileset.tiles) {
      // A width of 0 stands for the full width of the picture. Widening before the addition keeps
      // the sum from overflowing.
      const std::int64_t right = std::int64_t{t.x} + (t.width ? t.width : t.image.width);
      const std::int64_t bottom = std::int64_t{t.y} + (t.height ? t.height : t.image.height);
      if (right > kMaxSpritePixel || bottom > kMaxSpritePixel) {
        return "its tile " + std::to_string(t.id) + " reaches pixel " + std::to_string(std::max(right, bottom)) +
               " of its picture, past what a sprite can address (" + std::to_string(kMaxSpritePixel) + ")";
      }
    }
    return std::nullopt;
  }
  // Zero columns count as one, which also keeps the division below valid.
  const std::int64_t columns = tileset.columns ? tileset.columns : 1;
  // The rightmost column used by tiles 0 to `last`, not the column of `last` itself. With 4
  // columns and last = 9, that is column 3 and row 2; 16-pixel tiles without margin or spacing
  // then reach right = 64 and bottom = 48.
  const std::int64_t column = std::min<std::int64_t>(last, columns - 1);
  const std::int64_t row = last / columns;
  const std::int64_t right = tileset.margin + column * (tileset.tileWidth + tileset.spacing) + tileset.tileWidth;
  const std::int64_t bottom = tileset.margin + row * (tileset.tileHeight + tileset.spacing) + tileset.tileHeight;
  if (right <= kMaxSpritePixel && bottom <= kMaxSpritePixel) return std::nullopt;
  return "its tile " + std::to_string(last) + " reaches pixel " + std::to_string(std::max(right, bottom)) +
         " of its picture, past what a sprite can address (" + std::to_string(kMaxSpritePixel) + ")";
}

// A tileset owns the gids from its firstGid up to the next one's, so this relies on the tilesets
// being in ascending firstGid order.
void DropUnfitTilesets(tmx::Map& map, std::vector<std::string>& lines) {
  // Taken once for the whole map. Blanking cells later can only lower the true value, so it stays
  // a valid upper bound.
  const std::uint32_t highestGid = HighestGidBelow(map, std::uint64_t{UINT32_MAX} + 1);
  for (std::size_t i = 0; i < map.tilesets.size(); ++i) {
    const tmx::Tileset& tileset = map.tilesets[i];
    const std::uint64_t low = tileset.firstGid;
    if (highestGid < low) break;  // no later tileset is drawn from either
    std::uint64_t high = i + 1 < map.tilesets.size() ? map.tilesets[i + 1].firstGid : std::uint64_t{UINT32_MAX} + 1;
    // Most maps settle here: even the highest gid of the whole map fits this tileset.
    const auto bound = static_cast<std::uint32_t>(std::min<std::uint64_t>(high - 1, highestGid) - low);
    if (!UnfitTiles(tileset, bound)) continue;
    // A second scan of the cells, paid for only when the rough bound failed. With firstgid 1, the
    // next at 101 and a map maximum of 500, the bound is 99; if the highest gid below 101 is 40,
    // the real last id is 39.
    const std::uint32_t used = HighestGidBelow(map, high);
    // The gid found belongs to an earlier tileset, so nothing draws from this one. It also keeps
    // the subtraction below from wrapping.
    if (used < low) continue;
    std::optional<std::string> why = UnfitTiles(tileset, static_cast<std::uint32_t>(used - low));
    if (!why) continue;
    lines.push_back("tileset \"" + tileset.name + "\" (firstgid " + std::to_string(low) + ") skipped: " + *why +
                    "; the cells drawn from it stay empty");
    // Only the cells are reset; the tileset stays in the list, so the gid ranges of its neighbours
    // do not shift.
    ForEachCellList(map.layers, [&](std::vector<tmx::Cell>& cells) {
      for (tmx::Cell& cell : cells) {
        if (cell.gid >= low && cell.gid < high) cell = tmx::Cell{};
      }
    });
  }
}

}  // namespace

std::vector<std::string> DropWhatDoesNotFit(tmx::Map& map) {
  std::vector<std::string> lines;
  DropLayersAndObjects(map.layers, map, lines);
  DropUnfitTilesets(map, lines);
  return lines;
}

}  // namespace engine
