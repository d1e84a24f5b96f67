#include "game/level/MapCheck.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <system_error>

#include "engine/MapFit.hpp"
#include "game/level/LevelChoice.hpp"
#include "game/level/LevelMistakes.hpp"
#include "game/level/LevelProperties.hpp"
#include "game/level/MapLegend.hpp"
#include "game/level/MapObjects.hpp"
#include "game/level/SpawnLimit.hpp"
#include "game/level/TileRoles.hpp"
#include "tmx/Loader.hpp"

namespace level {
namespace {

// Lines of one kind shown per map; the rest are counted in one line.
constexpr std::size_t kMaxLinesPerKind = 20;
// More objects than this on one tile are stacked, not placed: each costs time in every frame.
constexpr std::size_t kMaxObjectsPerTile = 4;

template <class Range>
bool Has(const Range& range, std::string_view value) {
  return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

// A line's kind: its text without numbers and quoted names, so that every object skipped for
// the same reason is one kind, whichever layer or line it is on.
std::string KindOf(std::string_view line) {
  // For example, 'object at tile (3, 4) of layer "enemies"' becomes 'object at tile (, ) of layer
  // ', the same kind as for any other tile or layer.
  std::string kind;
  char quote = 0;
  char before = ' ';
  for (char c : line) {
    if (quote) {
      // Only the character that opened the quote closes it, so an apostrophe inside a
      // double-quoted name does not end the name.
      quote = c == quote ? 0 : quote;
    } else if (c == '"' || (c == '\'' && (before == ' ' || before == '('))) {  // not the one in "map's"
      quote = c;
    } else if (c < '0' || c > '9') {
      kind += c;
    }
    before = c;
  }
  return kind;
}

class Checker {
 public:
  Checker(std::string prefix, MapCheckReport& report) : _prefix(std::move(prefix)), _report(report) {}

  void Warn(const std::string& what) { Add(_report.warnings, "warning", what); }
  void Error(const std::string& what) { Add(_report.errors, "error", what); }

  /// Adds the count of the lines each kind had beyond kMaxLinesPerKind.
  void Finish() {
    for (const auto& [kind, seen] : _seen) {
      // With 25 lines of one kind, 20 are already in the report and this adds one saying "5 more
      // like" followed by the first of them.
      if (seen.count <= kMaxLinesPerKind) continue;
      auto& lines = seen.error ? _report.errors : _report.warnings;
      lines.push_back(_prefix + ": " + (seen.error ? "error" : "warning") + ": " +
                      std::to_string(seen.count - kMaxLinesPerKind) + " more like: " + seen.first);
    }
  }

  /// What the object pass would skip or could not use, in the order of the map file. Returns
  /// the objects it would make things from.
  std::vector<TileObject> CheckObjects(const tmx::Map& map) {
    std::vector<std::string> skipped;
    const std::vector<TileObject> objects = TileObjects(map, &skipped);
    for (const std::string& s : skipped) Warn(s);
    for (const tmx::Tileset& tileset : map.tilesets) {
      const bool game = Has(kGameTilesets, std::filesystem::path(tileset.image.source).filename().string());
      if (!tileset.source.empty()) {
        // Object pictures come from a file of their own; the ground's tileset gives the level its
        // background only when the map embeds it.
        if (game) {
          Warn("tileset '" + tileset.source +
               "' is a file of its own: the level takes its background only from "
               "an embedded tileset (Tiled: Embed Tileset)");
        }
        continue;
      }
      if (!tileset.image.source.empty() && !game) {
        Warn("tileset image \"" + tileset.image.source +
             "\" is not one of the game's tilesets; the level keeps the scene's background");
      }
    }
    for (const tmx::PlacedLayer& placed : map.PlacedLayers()) {
      const tmx::Layer& layer = *placed.layer;
      if (layer.kind == tmx::LayerKind::Object && !FindLayer(layer.name)) {
        Warn("line " + std::to_string(layer.line) + ": object layer \"" + layer.name +
             "\" is not one the game knows; its objects are ignored");
      }
    }
    for (const TileObject& object : objects) CheckObject(object);
    for (const MapFinding& finding : FindLevelMistakes(map, objects)) {
      if (finding.error) {
        Error(finding.text);
      } else {
        Warn(finding.text);
      }
    }
    return objects;
  }

 private:
  void CheckObject(const TileObject& o) {
    const LayerEntry& layer = *o.entry;
    if (layer.rule != LayerRule::Block && layer.rule != LayerRule::Kinds) return;
    const std::string where = "line " + std::to_string(o.object->line) + ": object at tile (" +
                              std::to_string(o.tile.column) + ", " + std::to_string(o.tile.row) + ") of layer \"" +
                              std::string(layer.name) + "\"";
    if (o.object->properties.empty()) Warn(where + " has no properties and spawns nothing");
    std::map<std::string_view, std::size_t> names;  // sorted, so the lines come in one order
    for (const tmx::Property& p : o.object->properties) {
      if (IsMark(p.name)) continue;  // a mark, not a kind
      ++names[p.name];
      // A warning: the level is built and plays without it, like every other object skipped.
      if (layer.rule == LayerRule::Kinds && !layer.FindKind(p.value)) {
        Warn(where + ": \"" + p.value + "\" is not one of the layer's kinds; it spawns nothing");
      }
    }
    // Every property of a layer of kinds spawns something, so a repeated one is a pile; on a
    // block only the last of a name counts.
    for (const auto& [name, count] : names) {
      if (count > 1) {
        Warn(where + " has the property \"" + std::string(name) + "\" " + std::to_string(count) + " times");
      }
    }
  }

  void Add(std::vector<std::string>& lines, const char* level, const std::string& what) {
    // An existing entry is left as it is, so "first" stays the first message of its kind. The
    // severity is found by comparing addresses: lines is one of the report's two vectors.
    auto [at, added] = _seen.try_emplace(KindOf(what), Seen{0, &lines == &_report.errors, what});
    // Counts before comparing, so the 20th line is still shown and the 21st is only counted.
    if (++at->second.count <= kMaxLinesPerKind) lines.push_back(_prefix + ": " + level + ": " + what);
  }

  struct Seen {
    std::size_t count;
    bool error;
    std::string first;
  };
  std::string _prefix;
  MapCheckReport& _report;
  std::map<std::string, Seen> _seen;
};

// The game draws tiles from these pictures; without one the level cannot be seen as made.
void CheckTilesetImages(const tmx::Map& map, const std::filesystem::path& root, const std::filesystem::path& fallback,
                        Checker& checker) {
  const auto check = [&](const tmx::Tileset& tileset, const tmx::Image& image) {
    std::error_code ec;
    if (image.path.empty() || std::filesystem::is_regular_file(root / image.path, ec)) return;
    if (!fallback.empty() && std::filesystem::is_regular_file(fallback / image.path, ec)) return;
    checker.Error("tileset \"" + tileset.name + "\": image '" + image.source + "' not found (" +
                  (root / image.path).generic_string() + "); its tiles would not show");
  };
  for (const tmx::Tileset& tileset : map.tilesets) {
    check(tileset, tileset.image);
    for (const tmx::TilesetTile& tile : tileset.tiles) check(tileset, tile.image);
  }
}

// Counts what the level builds on each tile (the object pass's tiles), to find piles: each
// collider, each object, and each thing past the first an object spawns; and apart, what the
// object pass spawns, to find what it skips.
class TileCounter {
 public:
  void Add(const TileObject& object) {
    const std::size_t spawns = SpawnsOf(object);
    _objects.Add(object.tile, std::max<std::size_t>(spawns, 1));
    _spawns.Add(object.tile, spawns);
  }

  /// The colliders of the collider layers, wherever they sit among the groups, each on the tile
  /// of its top-left corner.
  void AddColliders(const tmx::Map& map) {
    for (const tmx::PlacedLayer& placed : map.PlacedLayers()) {
      const LayerEntry* entry = FindLayer(placed.layer->name);
      if (!entry || entry->rule != LayerRule::Colliders) continue;
      for (const tmx::Object& object : placed.layer->objects) {
        _objects.Add({static_cast<int>(std::floor((object.x + placed.offsetX) / kTilePixels)),
                      static_cast<int>(std::floor((object.y + placed.offsetY) / kTilePixels))});
      }
    }
  }

  /// One warning per crowded tile, in the order they filled up: what the builder skips there,
  /// when it skips anything.
  void WarnAboutPiles(Checker& checker) const {
    for (const MapCell tile : _objects.Over()) {
      const std::size_t spawns = _spawns.Count(tile);
      if (spawns > _spawns.Limit()) {
        checker.Warn(SkippedSpawnsLine(tile, spawns));
      } else {
        checker.Warn(std::to_string(_objects.Count(tile)) + " objects on tile (" + std::to_string(tile.column) +
                     ", " + std::to_string(tile.row) + "), more than " + std::to_string(_objects.Limit()) +
                     ": a pile costs time in every frame");
      }
    }
  }

 private:
  TileTally _objects{kMaxObjectsPerTile};
  TileTally _spawns{kMaxSpawnsPerTile};
};

}  // namespace

MapCheckReport CheckMapFile(const std::filesystem::path& file, const tmx::LoadOptions& options) {
  MapCheckReport report;
  Checker checker(file.string(), report);
  auto map = tmx::LoadMapFile(file, options);
  if (!map) {
    const tmx::LoadError& e = map.Error();
    checker.Error((e.line ? "line " + std::to_string(e.line) + ": " : "") + e.message +
                  (e.path.empty() || e.path == file.filename().string() ? "" : " (in " + e.path + ")"));
    return report;
  }
  if (map->orientation != tmx::Orientation::Orthogonal) {
    checker.Error("only orthogonal maps are built");
    return report;
  }
  if (map->tileWidth != 32 || map->tileHeight != 32) {
    checker.Warn("tiles are " + std::to_string(map->tileWidth) + " x " + std::to_string(map->tileHeight) +
                 " pixels; levels use 32 x 32, one tile per world unit");
  }
  for (const std::string& w : map->warnings) checker.Warn(w);
  CheckTilesetImages(*map, options.root.empty() ? file.parent_path() : options.root, options.fallbackRoot, checker);
  for (const std::string& skipped : engine::DropWhatDoesNotFit(*map)) checker.Warn(skipped);
  std::vector<std::string> properties;  // what the map says of its level that the game cannot use
  ReadLevelProperties(*map, &properties);
  for (const std::string& problem : properties) checker.Warn(problem);

  TileCounter tiles;
  tiles.AddColliders(*map);
  for (const TileObject& object : checker.CheckObjects(*map)) tiles.Add(object);
  tiles.WarnAboutPiles(checker);
  checker.Finish();
  return report;
}

std::vector<std::string> CheckLevelNumbers(const std::vector<std::filesystem::path>& files) {
  namespace fs = std::filesystem;
  // The level of a file called "Level<N>.tmx", or 0.
  const auto levelOf = [](const fs::path& file) {
    return file.extension() == ".tmx" ? LevelChoice::LevelOfMapName(file.stem().string()) : 0;
  };
  std::map<fs::path, std::set<int>> folders;  // sorted, so the lines come in one order
  for (const fs::path& file : files) {
    if (levelOf(file) > 0) folders.try_emplace(file.parent_path());
  }
  std::vector<std::string> lines;
  for (auto& [folder, levels] : folders) {
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
      if (const int level = levelOf(it->path())) levels.insert(level);
    }
    if (levels.empty()) continue;
    const int highest = *levels.rbegin();
    for (int level = 1; level < highest; ++level) {
      if (levels.count(level)) continue;
      lines.push_back((folder.empty() ? "." : folder.string()) + ": error: " + LevelChoice::MapResourceName(level) +
                      ".tmx is missing: the levels after it, up to " + std::to_string(highest) +
                      ", can never be unlocked by play");
    }
  }
  return lines;
}

}  // namespace level
