/*
 * Turns the text of a TMX map into a Map, or into a LoadError that names the file and, where
 * known, the line. LoadMapFile finds the map on disk, requires it to lie under the root folder and
 * passes its text to ParseMap, which runs Parse and turns exceptions into errors. Parse reads
 * attributes first and children second, with a shared Context that carries the options, the
 * warnings and the error; readers return false or an empty optional once they have failed, and
 * Parse then takes the error from the Context. Gids are checked last, when the tilesets are
 * complete.
 */
#include "tmx/Loader.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <tuple>
#include <system_error>

#include <pugixml.hpp>

#include "tmx/Limits.hpp"
#include "tmx/detail/Context.hpp"
#include "tmx/detail/Files.hpp"
#include "tmx/detail/LayerReader.hpp"
#include "tmx/detail/PropertyReader.hpp"
#include "tmx/detail/Text.hpp"
#include "tmx/detail/TilesetReader.hpp"

namespace tmx {
namespace {

using detail::Context;
using detail::Need;
using detail::Printable;
using detail::Tag;

// Looks the attribute up in a table of spellings, whose length N is deduced from the array. When
// an optional attribute is absent it succeeds and leaves `out` alone, so the field keeps its
// default.
template <typename Enum, std::size_t N>
bool ReadEnum(Context& ctx, pugi::xml_node node, const char* name, const std::pair<const char*, Enum> (&names)[N],
              Enum& out, Need need = Need::Optional) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) return need == Need::Optional || ctx.Fail(node, Tag(node) + " missing '" + name + "'");
  for (const auto& [text, value] : names) {
    // The string_view makes this compare characters; two plain char pointers would compare
    // addresses.
    if (std::string_view(attr.value()) == text) {
      out = value;
      return true;
    }
  }
  // An attribute that is present but empty ends up here too: it counts as an unknown value, not as
  // a missing one.
  return ctx.Fail(node, Tag(node) + " unknown " + name + " '" + Printable(attr.value()) + "'");
}

constexpr std::pair<const char*, Orientation> kOrientations[] = {{"orthogonal", Orientation::Orthogonal},
                                                                 {"isometric", Orientation::Isometric},
                                                                 {"staggered", Orientation::Staggered},
                                                                 {"hexagonal", Orientation::Hexagonal}};
constexpr std::pair<const char*, RenderOrder> kRenderOrders[] = {{"right-down", RenderOrder::RightDown},
                                                                 {"right-up", RenderOrder::RightUp},
                                                                 {"left-down", RenderOrder::LeftDown},
                                                                 {"left-up", RenderOrder::LeftUp}};
constexpr std::pair<const char*, StaggerAxis> kStaggerAxes[] = {{"x", StaggerAxis::X}, {"y", StaggerAxis::Y}};
constexpr std::pair<const char*, StaggerIndex> kStaggerIndices[] = {{"odd", StaggerIndex::Odd},
                                                                    {"even", StaggerIndex::Even}};

bool ReadMapAttributes(Context& ctx, pugi::xml_node node, Map& map) {
  // Must come first, because the smallest allowed width and height depend on it: an infinite map
  // may state 0, a finite one needs at least 1.
  if (!ctx.Attr(node, "infinite", map.infinite)) return false;
  int minSide = map.infinite ? 0 : 1;
  // The chain stops at the first attribute that fails, so later ones are not read and their fields
  // keep their defaults.
  return ctx.Attr(node, "version", map.version) && ctx.Attr(node, "tiledversion", map.tiledVersion) &&
         ctx.Attr(node, "class", map.className) &&
         ReadEnum(ctx, node, "orientation", kOrientations, map.orientation, Need::Required) &&
         ReadEnum(ctx, node, "renderorder", kRenderOrders, map.renderOrder) &&
         ctx.IntAttr(node, "width", map.width, minSide, kMaxTilesPerSide, Need::Required) &&
         ctx.IntAttr(node, "height", map.height, minSide, kMaxTilesPerSide, Need::Required) &&
         ctx.IntAttr(node, "tilewidth", map.tileWidth, 1, kMaxTileSizePixels, Need::Required) &&
         ctx.IntAttr(node, "tileheight", map.tileHeight, 1, kMaxTileSizePixels, Need::Required) &&
         ctx.IntAttr(node, "hexsidelength", map.hexSideLength, 0, kMaxTileSizePixels) &&
         ReadEnum(ctx, node, "staggeraxis", kStaggerAxes, map.staggerAxis) &&
         ReadEnum(ctx, node, "staggerindex", kStaggerIndices, map.staggerIndex) &&
         ctx.Attr(node, "parallaxoriginx", map.parallaxOriginX) &&
         ctx.Attr(node, "parallaxoriginy", map.parallaxOriginY) &&
         ctx.Attr(node, "backgroundcolor", map.backgroundColor) && ctx.Attr(node, "nextlayerid", map.nextLayerId) &&
         ctx.Attr(node, "nextobjectid", map.nextObjectId);
}

// Takes the children in document order, which becomes the order of map.tilesets and map.layers.
bool ReadMapChildren(Context& ctx, pugi::xml_node node, Map& map) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string_view name = child.name();
    if (name == "properties") {
      if (!detail::ReadProperties(ctx, child, map.properties)) return false;
    } else if (name == "tileset") {
      std::optional<Tileset> tileset = detail::ReadMapTileset(ctx, child);
      if (!tileset) return false;
      // First gids must rise strictly: after a tileset at 5, another at 5 or 3 is refused and one
      // at 6 passes this test. Only the starts are compared here, not where the previous tileset
      // ends.
      if (!map.tilesets.empty() && tileset->firstGid <= map.tilesets.back().firstGid) {
        return ctx.Fail(child, "<tileset> firstgid " + std::to_string(tileset->firstGid) +
                                   " is not above the previous " + std::to_string(map.tilesets.back().firstGid));
      }
      map.tilesets.push_back(std::move(*tileset));
    } else if (detail::IsLayerElement(name)) {
      // Needs map.infinite, so the map's attributes have to be read before its children.
      std::optional<Layer> layer = detail::ReadLayer(ctx, child, map.infinite);
      if (!layer) return false;
      map.layers.push_back(std::move(*layer));
    } else if (name != "editorsettings") {
      // An unknown element costs a warning, not the load; "editorsettings" is skipped without one.
      ctx.Warn(child, "unknown element " + Tag(child) + " in <map>");
    }
  }
  return true;
}

/// Finds the tileset range of gids quickly: most neighbouring tiles share a tileset.
class GidChecker {
 public:
  // Keeps a reference and caches a range taken from it, so the map must outlive the checker and
  // its tilesets must not change meanwhile.
  explicit GidChecker(const Map& map) : _map(map) {}

  bool Covers(std::uint32_t gid) {
    // The cached range includes _low and excludes _high. It starts as 1 to 1, which holds nothing,
    // so the first call goes to the lookup.
    if (gid >= _low && gid < _high) return true;
    std::optional<GidLookup> hit = _map.LookupGid(gid);
    if (!hit) return false;
    // The lookup returns a pointer into map.tilesets, so subtracting the start of the vector gives
    // the tileset's index. A miss returns before this and keeps the old range.
    std::tie(_low, _high) = detail::GidRange(_map, static_cast<std::size_t>(hit->tileset - _map.tilesets.data()));
    return true;
  }

  /// Whether `low` and `high` (both covered) lie in one tileset's range.
  bool SameRange(std::uint32_t low, std::uint32_t high) const {
    // Dereferences both lookups unchecked, which is why both gids must already be known to be
    // covered.
    return _map.LookupGid(low)->tileset == _map.LookupGid(high)->tileset;
  }

 private:
  const Map& _map;
  std::uint64_t _low = 1;
  std::uint64_t _high = 1;
};

/// The first gid of `cells` that no tileset covers, or 0. Most layers draw from one tileset,
/// so a quick min/max pass settles them without looking at each cell twice.
std::uint32_t FirstStrayGid(const std::vector<Cell>& cells, GidChecker& checker) {
  std::uint32_t lowMinusOne = UINT32_MAX;  // gid - 1 wraps empty cells out of the minimum
  std::uint32_t high = 0;
  for (const Cell& cell : cells) {
    std::uint32_t gid = cell.gid;
    // For an empty cell 0 - 1 wraps to UINT32_MAX and cannot win the minimum. Cells 0, 7, 9 give
    // UINT32_MAX, 6, 8, so the minimum is 6 and the lowest gid 6 + 1 = 7.
    lowMinusOne = std::min(lowMinusOne, gid - 1);
    high = std::max(high, gid);
  }
  // A high of 0 means no cells or only empty ones. Otherwise both ends are covered before
  // SameRange runs, as it requires. Ends within one tileset settle everything between them, but
  // ends in two tilesets do not: with ranges 1 to 6 and 20 to 25, the gids 1, 10, 20 have covered
  // ends and a stray 10.
  if (high == 0 ||
      (checker.Covers(lowMinusOne + 1) && checker.Covers(high) && checker.SameRange(lowMinusOne + 1, high))) {
    return 0;
  }
  // Reached for a stray gid, but also for a valid layer that mixes tilesets; the latter passes the
  // loop and returns 0.
  for (const Cell& cell : cells) {
    if (cell.gid != 0 && !checker.Covers(cell.gid)) return cell.gid;
  }
  return 0;
}

// Walks the layers depth first and returns the first fault. One checker serves the whole walk, so
// a range cached in one layer also helps the next.
std::optional<LoadError> CheckGids(const Map& map, const std::vector<Layer>& layers, GidChecker& checker) {
  auto fault = [&](const Layer& layer, std::uint32_t gid, std::uint32_t line, const char* what) {
    return LoadError{
        map.path, line, 0,
        std::string(what) + " '" + Printable(layer.name) + "': gid " + std::to_string(gid) + " has no tileset"};
  };
  for (const Layer& layer : layers) {
    // The result 0 can stand for "no stray" because gid 0 is an empty cell and is not reported.
    if (std::uint32_t gid = FirstStrayGid(layer.cells, checker)) return fault(layer, gid, layer.line, "tile layer");
    for (const Chunk& chunk : layer.chunks) {
      if (std::uint32_t gid = FirstStrayGid(chunk.cells, checker)) return fault(layer, gid, layer.line, "tile layer");
    }
    for (const Object& object : layer.objects) {
      // Gid 0 marks an object without a tile and must be skipped, since no tileset covers 0. The
      // error names the object's own line, where tile layers give the layer's.
      if (object.cell.gid != 0 && !checker.Covers(object.cell.gid))
        return fault(layer, object.cell.gid, object.line, "object layer");
    }
    if (auto inner = CheckGids(map, layer.layers, checker)) return inner;
  }
  return std::nullopt;
}

Result<Map> Parse(std::string_view text, std::string_view mapPath, const LoadOptions& options) {
  Map map;
  map.path = std::string(mapPath);
  // Tested before any parsing; a text of exactly kMaxFileBytes still passes.
  if (text.size() > kMaxFileBytes) {
    return LoadError{map.path, 0, 0, "file is larger than " + std::to_string(kMaxFileBytes) + " bytes"};
  }
  Context ctx(options, map);
  // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before the
  // parsing it is meant to span.
  Context::FileScope scope(ctx, map.path, text);
  pugi::xml_document doc;
  if (!ctx.ParseXml(doc, text)) return ctx.TakeError();
  pugi::xml_node root = doc.document_element();
  // An absent root element has an empty name in pugixml, so it fails here as well.
  if (std::string_view(root.name()) != "map") {
    ctx.Fail(root, "expected <map>, found " + Tag(root));
    return ctx.TakeError();
  }
  map.line = ctx.LineOf(root);
  if (!ReadMapAttributes(ctx, root, map) || !ReadMapChildren(ctx, root, map)) return ctx.TakeError();
  // Created only after the children are read, because reading them adds to the tilesets it refers
  // to.
  GidChecker checker(map);
  if (auto fault = CheckGids(map, map.layers, checker)) return *fault;
  ctx.FinishWarnings();
  return map;
}

}  // namespace

Result<Map> ParseMap(std::string_view text, std::string_view mapPath, const LoadOptions& options) {
  // The bad_alloc handler has to stand before the one for std::exception, its base class, which
  // would otherwise catch it first.
  try {
    return Parse(text, mapPath, options);
  } catch (const std::bad_alloc&) {
    return LoadError{std::string(mapPath), 0, 0, "out of memory"};
  } catch (const std::exception& e) {
    return LoadError{std::string(mapPath), 0, 0, std::string("unexpected failure: ") + e.what()};
  }
}

// Takes the options by value, since it fills in and rewrites the root before passing them on.
Result<Map> LoadMapFile(const std::filesystem::path& file, LoadOptions options) {
  namespace fs = std::filesystem;
  // Errors show the path as the caller gave it until the path relative to the root is known.
  std::string shown = file.generic_string();
  try {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) return LoadError{shown, 0, 0, "cannot read map: " + ec.message()};
    // The default root is the folder of the path as given, before links are resolved. If
    // a/level.tmx is a link to b/level.tmx, the root is a and the map is refused below as lying
    // outside it.
    if (options.root.empty()) options.root = absolute.parent_path();
    fs::path root = fs::canonical(options.root, ec);
    if (ec) return LoadError{shown, 0, 0, "root folder '" + options.root.generic_string() + "': " + ec.message()};
    fs::path real = fs::canonical(absolute, ec);
    if (ec) return LoadError{shown, 0, 0, "cannot read map: " + ec.message()};
    // This works on the text of the paths alone, so both sides must be canonical first; a
    // remaining link or ".." would falsify the result.
    fs::path relative = real.lexically_relative(root);
    // Compares the whole first component. Under /game/maps, /game/maps/a/l.tmx gives a/l.tmx and
    // passes, while /game/other/l.tmx gives ../other/l.tmx and is refused. An empty result means
    // that no relative path exists.
    if (relative.empty() || *relative.begin() == "..") {
      return LoadError{shown, 0, 0, "map lies outside the root folder '" + root.generic_string() + "'"};
    }
    options.root = root;
    std::string mapPath = relative.generic_string();
    LoadOptions disk = options;
    // Only this copy loses the callback: the map itself is read without it, while `options` keeps
    // the caller's for the files the map refers to.
    disk.readFile = nullptr;
    Result<std::string> text = detail::Files(disk).Read(mapPath);
    if (!text) return LoadError{mapPath, 0, 0, "cannot read map: " + text.Error().message};
    return ParseMap(*text, mapPath, options);
  } catch (const std::bad_alloc&) {
    return LoadError{shown, 0, 0, "out of memory"};
  } catch (const std::exception& e) {
    return LoadError{shown, 0, 0, std::string("unexpected failure: ") + e.what()};
  }
}

}  // namespace tmx
