#include "game/level/LevelMistakes.hpp"

#include <algorithm>
#include <cmath>

#include "game/level/MapCells.hpp"
#include "game/level/MapLegend.hpp"
#include "game/level/TileRoles.hpp"
#include "game/scenes/GadgetTemplates.hpp"
#include "game/scenes/TemplateReach.hpp"

namespace level {
namespace {

std::string At(MapCell cell) { return "tile (" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + ")"; }

std::string Line(std::uint32_t line) { return "line " + std::to_string(line) + ": "; }

std::string Where(const TileObject& o) {
  return Line(o.object->line) + "object at " + At(o.tile) + " of layer \"" + o.layer->name + "\"";
}

template <class Values>
std::string List(const Values& values) {
  std::string text;
  for (std::size_t i = 0; i < std::size(values); ++i) {
    text += (i == 0 ? "" : i + 1 == std::size(values) ? " or " : ", ") + std::string(values[i].value);
  }
  return text;
}

template <class Values>
bool Names(const Values& values, std::string_view value) {
  return std::any_of(std::begin(values), std::end(values), [&](const auto& v) { return v.value == value; });
}

bool IsBoss(const TileObject& o) {
  const tmx::Property* boss = tmx::FindProperty(o.object->properties, kBossProperty);
  return boss && boss->type == tmx::PropertyType::Bool && boss->boolValue;
}

// The template that an object makes, for the reach of its path: its layer's, or its kind's.
std::string_view TemplateOf(const TileObject& o) {
  if (o.entry->rule != LayerRule::Kinds) return o.entry->templateName;
  for (const tmx::Property& p : o.object->properties) {
    if (const KindEntry* kind = o.entry->FindKind(p.value)) return kind->templateName;
  }
  return {};
}

class Finder {
 public:
  Finder(const tmx::Map& map, const std::vector<TileObject>& objects)
      : _map(map), _objects(objects), _solid(CellSet::Covered(map, "physics")), _traps(CellSet::Covered(map, "trap")) {}

  std::vector<MapFinding> Run() {
    CheckStartAndFinish();
    for (const TileObject& o : _objects) {
      CheckInside(o);
      CheckTemplateLayer(o);
      CheckBlockValues(o);
      CheckPath(o);
    }
    CheckGroundTiles();
    CheckGaps();
    return std::move(_found);
  }

 private:
  void Error(std::string text) { _found.push_back({true, std::move(text)}); }
  void Warn(std::string text) { _found.push_back({false, std::move(text)}); }

  void CheckStartAndFinish() {
    bool start = false, ending = false;
    for (const TileObject& o : _objects) {
      start = start || o.entry->rule == LayerRule::PlayerStart;
      ending = ending || IsBoss(o);
      if (o.layer->name == "finish") {
        ending = true;
        CheckCastleRoom(o);
      }
    }
    if (!start) {
      Error(Line(_map.line) + "no \"player\" object: the player would start where the scene puts it, not on the level");
    }
    if (!ending) {
      Error(Line(_map.line) + "no \"finish\" object and no enemy marked \"" + std::string(kBossProperty) +
            "\": the level cannot be finished");
    }
  }

  // The castle stands right of the pole, its gate on the pole's row: the player must be able to
  // walk there, and the castle should stand inside the map.
  void CheckCastleRoom(const TileObject& o) {
    const int offset = static_cast<int>(scenes::gadget_tuning::kCastleOffset);
    const int gate = o.tile.column + offset;
    const int half = scenes::gadget_tuning::kCastleTiles / 2;
    if (gate >= _map.width) {
      Error(Where(o) + ": its castle's gate, " + std::to_string(offset) + " tiles to the right at " +
            At({gate, o.tile.row}) + ", is outside the map: the level cannot be finished");
      return;
    }
    for (int column = o.tile.column + 1; column <= gate; ++column) {
      if (_solid.Has(column, o.tile.row)) {
        Error(Where(o) + ": a wall at " + At({column, o.tile.row}) +
              " stands between the pole and its castle's gate: the level cannot be finished");
        return;
      }
    }
    if (gate + half >= _map.width) {
      Warn(Where(o) + ": its castle reaches past the map's right edge (to column " + std::to_string(gate + half) +
           "); give it " + std::to_string(offset + half + 1) + " tiles right of the pole");
    }
  }

  void CheckInside(const TileObject& o) {
    if (o.tile.column >= 0 && o.tile.row >= 0 && o.tile.column < _map.width && o.tile.row < _map.height) return;
    Warn(Where(o) + " lies outside the map (" + std::to_string(_map.width) + " x " + std::to_string(_map.height) +
         " tiles)");
  }

  // A template says the layer it belongs on (its type); on another it makes that layer's thing.
  void CheckTemplateLayer(const TileObject& o) {
    const tmx::Object& object = *o.object;
    if (object.templatePath.empty() || object.type.empty() || object.type == o.layer->name) return;
    if (!FindLayer(object.type)) return;  // a type of the designer's own
    Warn(Where(o) + " comes from template '" + object.templatePath + "', meant for layer \"" + object.type +
         "\": here it makes what this layer makes");
  }

  void CheckBlockValues(const TileObject& o) {
    const LayerEntry& layer = *o.entry;
    if (layer.rule != LayerRule::Block) return;
    const tmx::Properties& properties = o.object->properties;
    if (properties.empty()) return;  // said elsewhere: no block at all
    const tmx::Property* look =
        layer.lookProperty.empty() ? nullptr : tmx::FindProperty(properties, layer.lookProperty);
    if (look && !Names(kBlockLooks, look->value)) {
      Warn(Where(o) + ": look \"" + look->value + "\" (property \"" + std::string(layer.lookProperty) +
           "\") is none of " + List(kBlockLooks) + "; the block shows look 0");
    }
    const tmx::Property* content = tmx::FindProperty(properties, layer.contentProperty);
    if (content && !content->value.empty() && !Names(kBlockContents, content->value)) {
      Warn(Where(o) + ": content \"" + content->value + "\" (property \"" + std::string(layer.contentProperty) +
           "\") is none of " + List(kBlockContents) + "; the block holds nothing");
    }
  }

  // A body on a fixed path goes where its path takes it, through walls too.
  void CheckPath(const TileObject& o) {
    const std::optional<scenes::Reach> reach = scenes::ReachOf(TemplateOf(o));
    if (!reach) return;
    const scenes::TileBox& swept = reach->swept;
    // Grazing a wall's face is no collision: the boxes must overlap by more than this, in tiles.
    constexpr float kGraze = 0.05f;
    const int c0 = o.tile.column + static_cast<int>(std::floor(swept.left));
    const int c1 = o.tile.column + static_cast<int>(std::ceil(swept.right));
    const int r0 = o.tile.row - static_cast<int>(std::ceil(swept.top));
    const int r1 = o.tile.row - static_cast<int>(std::floor(swept.bottom));
    for (int row = r0; row <= r1; ++row) {
      for (int column = c0; column <= c1; ++column) {
        if (!_solid.Has(column, row)) continue;
        // The cell's box, in tiles from the object's tile's top-left corner, y up.
        const float left = static_cast<float>(column - o.tile.column), right = left + 1.0f;
        const float top = static_cast<float>(o.tile.row - row), bottom = top - 1.0f;
        bool hit = left < swept.right - kGraze && right > swept.left + kGraze && bottom < swept.top - kGraze &&
                   top > swept.bottom + kGraze;
        if (hit && reach->round) {
          const float cx = 0.5f * (swept.left + swept.right), cy = 0.5f * (swept.bottom + swept.top);
          const float dx = cx - std::clamp(cx, left, right), dy = cy - std::clamp(cy, bottom, top);
          const float r = 0.5f * (swept.right - swept.left) - kGraze;
          hit = dx * dx + dy * dy < r * r;
        }
        if (hit) {
          Warn(Where(o) + ": its path runs into a wall at " + At({column, row}));
          return;
        }
      }
    }
  }

  // The ground as drawn and the ground as built must agree: a ground tile with no box under it
  // lets the player fall through, a box with no ground drawn is an invisible wall.
  void CheckGroundTiles() {
    for (const tmx::PlacedLayer& placed : _map.PlacedLayers()) {
      const tmx::Layer& layer = *placed.layer;
      if (layer.kind != tmx::LayerKind::Tile || layer.name != kGroundLayer) continue;
      CellSet drawn(_map.width, _map.height);  // ground drawn: solid, slopes, the designer's own tiles of no role
      const int dc = static_cast<int>(std::lround(placed.offsetX / _map.tileWidth));
      const int dr = static_cast<int>(std::lround(placed.offsetY / _map.tileHeight));
      for (std::size_t i = 0; i < layer.cells.size(); ++i) {
        if (layer.cells[i].gid == 0) continue;
        const MapCell cell{static_cast<int>(i % layer.width) + dc, static_cast<int>(i / layer.width) + dr};
        const TileRole role = RoleOf(_map, layer.cells[i].gid);
        // The designer's own tiles of no role, and a slope's surface, which is ground drawn whether
        // its polygon covers the tile's middle or not.
        if (role == TileRole::Unknown || role == TileRole::Slope) drawn.Add(cell.column, cell.row);
        if (role != TileRole::Solid) continue;
        drawn.Add(cell.column, cell.row);
        if (!_solid.Has(cell.column, cell.row)) {
          Warn(Line(layer.line) + At(cell) + " of layer \"" + layer.name +
               "\" is ground with no \"physics\" box under it: the player falls through it");
        }
        if (_traps.Has(cell.column, cell.row)) {
          Warn(Line(layer.line) + At(cell) + ": a \"trap\" area over a ground tile: it looks walkable but kills");
        }
      }
      CheckBoxesAgainst(drawn);
    }
  }

  void CheckBoxesAgainst(const CellSet& drawn) {
    for (const tmx::PlacedLayer& placed : _map.PlacedLayers()) {
      if (placed.layer->kind != tmx::LayerKind::Object || placed.layer->name != "physics" || !placed.visible) continue;
      for (const tmx::Object& box : placed.layer->objects) {
        if (!box.visible || box.type == "NoCollider") continue;
        std::optional<MapCell> bare;
        if (const std::optional<CellBox> cells = BoxCells(box, placed, _map)) {
          bare = drawn.FirstMissingIn(*cells);  // rows at a time: a map of large boxes stays quick
        } else {
          for (const MapCell& cell : CellsCovered(box, placed, _map)) {
            if (!drawn.Has(cell.column, cell.row)) {
              bare = cell;
              break;
            }
          }
        }
        if (!bare) continue;
        Warn(Line(box.line) + "the \"physics\" box covers " + At(*bare) + ", where no ground is drawn in layer \"" +
             std::string(kGroundLayer) + "\": an invisible wall");
      }
    }
  }

  // A column open from top to bottom lets whoever falls in fall until the camera gives up. Open
  // columns walled off from top to bottom on both sides (or by the map's edges) are out of reach.
  void CheckGaps() {
    const tmx::Layer* physics = _map.FindLayer("physics");
    if (!physics) return;  // no ground at all: nothing to fall through either
    const auto open = [&](int column) {
      for (int row = 0; row < _map.height; ++row) {
        if (_solid.Has(column, row) || _traps.Has(column, row)) return false;
      }
      return true;
    };
    const auto wall = [&](int column) {
      if (column < 0 || column >= _map.width) return true;
      for (int row = 0; row < _map.height; ++row) {
        if (!_solid.Has(column, row)) return false;
      }
      return true;
    };
    for (int column = 0; column < _map.width;) {
      if (!open(column)) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < _map.width && open(column)) ++column;
      if (wall(start - 1) && wall(column)) continue;
      Warn(Line(physics->line) + "columns " + std::to_string(start) + " to " + std::to_string(column - 1) +
           ": a gap in the ground with no \"trap\" below it: whoever falls in falls until the camera gives up");
    }
  }

  const tmx::Map& _map;
  const std::vector<TileObject>& _objects;
  CellSet _solid;
  CellSet _traps;
  std::vector<MapFinding> _found;
};

}  // namespace

std::vector<MapFinding> FindLevelMistakes(const tmx::Map& map, const std::vector<TileObject>& objects) {
  return Finder(map, objects).Run();
}

}  // namespace level
