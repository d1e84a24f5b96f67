/*
 * Turns <tileset> elements into Tileset values and works out which gids each one covers.
 * ReadMapTileset takes the body either from the element itself or, as a copy, from the cached
 * external file; both go through ReadTilesetBody, so they obey the same checks. That function
 * leaves the tiles sorted by id, which GidSpan depends on, and GidRange and NextFirstGid build on
 * GidSpan. A false or nullopt result means the half-filled tileset is dropped.
 */
#include "tmx/detail/TilesetReader.hpp"

#include <algorithm>

#include "tmx/Limits.hpp"
#include "tmx/detail/ExternalFile.hpp"
#include "tmx/detail/ObjectReader.hpp"
#include "tmx/detail/PropertyReader.hpp"
#include "tmx/detail/Text.hpp"

namespace tmx::detail {
namespace {

// The largest gid that fits in 28 bits; TMX uses the four bits above it for flip and rotation
// flags.
constexpr std::uint32_t kMaxGid = 0x0FFFFFFF;

bool IsIgnored(std::string_view name) {
  // Editor-only data the game never needs.
  return name == "grid" || name == "wangsets" || name == "terraintypes" || name == "transformations";
}

bool ReadAnimation(Context& ctx, pugi::xml_node node, std::vector<Frame>& frames) {
  for (pugi::xml_node child : node.children("frame")) {
    // The frame is appended before its attributes are read; a failure here fails the whole
    // tileset, so a partial frame is never used.
    Frame& frame = frames.emplace_back();
    if (!ctx.SpendElements(child, 1) || !ctx.Attr(child, "tileid", frame.tileId, Need::Required) ||
        !ctx.Attr(child, "duration", frame.durationMs, Need::Required)) {
      return false;
    }
  }
  return true;
}

bool ReadTile(Context& ctx, pugi::xml_node node, TilesetTile& tile) {
  // Both "type" and "class" are stored in tile.type; "class" is read second, so it wins when an
  // element has both.
  if (!ctx.SpendElements(node, 1) || !ctx.Attr(node, "id", tile.id, Need::Required) ||
      !ctx.Attr(node, "type", tile.type) || !ctx.Attr(node, "class", tile.type) ||
      !ctx.Attr(node, "probability", tile.probability) || !ctx.IntAttr(node, "x", tile.x, 0, INT32_MAX) ||
      !ctx.IntAttr(node, "y", tile.y, 0, INT32_MAX) || !ctx.IntAttr(node, "width", tile.width, 0, INT32_MAX) ||
      !ctx.IntAttr(node, "height", tile.height, 0, INT32_MAX)) {
    return false;
  }
  for (pugi::xml_node child : node.children()) {
    // pugixml also lists text and other non-element nodes as children, and those have no tag to
    // match.
    if (child.type() != pugi::node_element) continue;
    std::string_view name = child.name();
    bool ok = true;
    if (name == "image")
      ok = ctx.ReadImage(child, tile.image);
    else if (name == "properties")
      ok = ReadProperties(ctx, child, tile.properties);
    else if (name == "animation")
      ok = ReadAnimation(ctx, child, tile.animation);
    else if (name == "objectgroup")
      ok = ReadObjects(ctx, child, tile.collision);
    else
      ctx.Warn(child, "unknown element " + Tag(child) + " in <tile>");
    if (!ok) return false;
  }
  return true;
}

/// Fills in tile count and columns that old files leave out, from the image size.
void CompleteGrid(Tileset& tileset, bool hasCount, bool hasColumns) {
  const Image& image = tileset.image;
  // An image collection has no common grid to measure, and an unknown image size gives nothing to
  // divide.
  if (tileset.IsImageCollection() || image.width <= 0 || image.height <= 0) return;
  // A row of n tiles has only n - 1 gaps, so one spacing is added to make every tile take a full
  // step. For a 256 pixel length with tile 16, margin 1 and spacing 2, usable is 256 and step is
  // 18, giving 14 tiles. The step cannot be zero, because ReadTilesetBody requires tiles of at
  // least 1 and a spacing of at least 0.
  auto fit = [&](int length, int tile) {
    long long usable = static_cast<long long>(length) - 2LL * tileset.margin + tileset.spacing;
    long long step = static_cast<long long>(tile) + tileset.spacing;
    return usable > 0 ? static_cast<std::uint32_t>(usable / step) : 0u;
  };
  std::uint32_t columns = fit(image.width, tileset.tileWidth);
  if (!hasColumns) tileset.columns = columns;
  if (!hasCount) tileset.tileCount = columns * fit(image.height, tileset.tileHeight);
}

bool ReadTilesetBody(Context& ctx, pugi::xml_node node, Tileset& tileset) {
  if (!ctx.Attr(node, "name", tileset.name) || !ctx.Attr(node, "class", tileset.className) ||
      !ctx.IntAttr(node, "tilewidth", tileset.tileWidth, 1, kMaxTileSizePixels, Need::Required) ||
      !ctx.IntAttr(node, "tileheight", tileset.tileHeight, 1, kMaxTileSizePixels, Need::Required) ||
      !ctx.IntAttr(node, "spacing", tileset.spacing, 0, kMaxTileSizePixels) ||
      !ctx.IntAttr(node, "margin", tileset.margin, 0, kMaxTileSizePixels) ||
      !ctx.Attr(node, "tilecount", tileset.tileCount) || !ctx.Attr(node, "columns", tileset.columns) ||
      !ctx.Attr(node, "objectalignment", tileset.objectAlignment)) {
    return false;
  }
  // A tileset starting at gid 1 can cover at most kMaxGid gids, so a higher count could never fit.
  if (tileset.tileCount > kMaxGid)
    return ctx.Fail(node, Tag(node) + " 'tilecount' is above " + std::to_string(kMaxGid));
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string_view name = child.name();
    bool ok = true;
    if (name == "image") {
      ok = ctx.ReadImage(child, tileset.image);
    } else if (name == "tileoffset") {
      ok = ctx.IntAttr(child, "x", tileset.tileOffsetX, -kMaxTileSizePixels, kMaxTileSizePixels) &&
           ctx.IntAttr(child, "y", tileset.tileOffsetY, -kMaxTileSizePixels, kMaxTileSizePixels);
    } else if (name == "properties") {
      ok = ReadProperties(ctx, child, tileset.properties);
    } else if (name == "tile") {
      ok = ReadTile(ctx, child, tileset.tiles.emplace_back());
    } else if (!IsIgnored(name)) {
      ctx.Warn(child, "unknown element " + Tag(child) + " in <tileset>");
    }
    if (!ok) return false;
  }
  // Runs after the loop because it needs the <image> read there. It is told whether the attributes
  // exist, not their values, so an explicit 0 stays 0.
  CompleteGrid(tileset, static_cast<bool>(node.attribute("tilecount")), static_cast<bool>(node.attribute("columns")));
  // Tiles may come in any order in the file. Sorting puts equal ids side by side for the duplicate
  // check and the highest id last for GidSpan.
  std::stable_sort(tileset.tiles.begin(), tileset.tiles.end(),
                   [](const TilesetTile& a, const TilesetTile& b) { return a.id < b.id; });
  auto duplicate = std::adjacent_find(tileset.tiles.begin(), tileset.tiles.end(),
                                      [](const TilesetTile& a, const TilesetTile& b) { return a.id == b.id; });
  if (duplicate != tileset.tiles.end()) {
    return ctx.Fail(node, Tag(node) + " has tile id " + std::to_string(duplicate->id) + " twice");
  }
  return true;
}

}  // namespace

std::optional<std::uint32_t> GidSpan(const Tileset& tileset) {
  // Ids in an image collection can have gaps: ids 0, 1 and 7 with a tilecount of 3 need a span of
  // 8, not 3.
  std::uint32_t beyondLastTile = tileset.tiles.empty() ? 0 : tileset.tiles.back().id + 1;
  if (tileset.IsImageCollection() || tileset.tileCount > 0) return std::max(tileset.tileCount, beyondLastTile);
  return std::nullopt;
}

// Relies on map.tilesets being in ascending firstGid order. A tileset at 1 with span 100 covers
// [1, 101), but only [1, 51) if the next one starts at 51. The last tileset is bounded by kMaxGid
// + 1, as the end is exclusive.
std::pair<std::uint64_t, std::uint64_t> GidRange(const Map& map, std::size_t index) {
  const Tileset& tileset = map.tilesets[index];
  std::uint64_t low = tileset.firstGid;
  std::uint64_t high = index + 1 < map.tilesets.size() ? map.tilesets[index + 1].firstGid : std::uint64_t{kMaxGid} + 1;
  if (std::optional<std::uint32_t> span = GidSpan(tileset)) high = std::min(high, low + *span);
  return {low, high};
}

std::uint64_t NextFirstGid(const Map& map) {
  std::uint64_t next = 1;
  for (const Tileset& tileset : map.tilesets) {
    // An empty or unknown span counts as one gid, so the result is above every firstGid in use.
    // With 100 tiles at 1 and an unknown span at 101, the next is 102.
    next = std::max(next, std::uint64_t{tileset.firstGid} + std::max<std::uint64_t>(GidSpan(tileset).value_or(1), 1));
  }
  return next;
}

const Context::Cached<Tileset>* LoadExternalTileset(Context& ctx, pugi::xml_node at, std::string_view reference,
                                                    std::string* resolved) {
  return LoadExternal(
      ctx, at, reference, "tileset", ctx.tilesetCache,
      [&](pugi::xml_node root, const std::string&) -> std::optional<Tileset> {
        // firstGid is left alone here, since the cached value belongs to no place in a map; each
        // user sets it on its own copy.
        Tileset tileset;
        if (!ReadTilesetBody(ctx, root, tileset)) return std::nullopt;
        return tileset;
      },
      resolved);
}

std::optional<Tileset> ReadMapTileset(Context& ctx, pugi::xml_node node) {
  std::uint32_t firstGid = 0;
  if (!ctx.Attr(node, "firstgid", firstGid, Need::Required)) return std::nullopt;
  if (firstGid < 1 || firstGid > kMaxGid) {
    ctx.Fail(node,
             Tag(node) + " 'firstgid' must be 1.." + std::to_string(kMaxGid) + ", not " + std::to_string(firstGid));
    return std::nullopt;
  }
  pugi::xml_attribute source = node.attribute("source");
  Tileset tileset;
  if (source) {
    std::string path;
    const Context::Cached<Tileset>* external = LoadExternalTileset(ctx, node, source.value(), &path);
    // The file is read once, but each reference copies the tileset into the map, so its weight is
    // spent on every use.
    if (!external || !ctx.SpendElements(node, external->weight)) return std::nullopt;
    // This assignment replaces the whole struct, so source, path and firstGid have to be set after
    // it.
    tileset = external->value;
    tileset.source = source.value();
    tileset.path = std::move(path);
  } else if (!ReadTilesetBody(ctx, node, tileset)) {
    return std::nullopt;
  }
  tileset.firstGid = firstGid;
  return tileset;
}

}  // namespace tmx::detail
