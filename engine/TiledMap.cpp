/*
 * Builds the scene objects of an orthogonal map from its parsed model. TiledMap::Build parses,
 * refuses or trims the model, then walks the layers with BuildLayer; tile layers pass through
 * TileMeshFill, which asks TilePictures for each tile's sprite and moves the cells into a mesh.
 * The TiledMap component then takes ownership of the model. Colliders are a separate step, made on
 * request from the objects still in the model, so GenerateColliders has to run before
 * ReleaseObjects. Pixels become tile units throughout, with y turned to point up.
 */
#include "engine/TiledMap.hpp"

#include <cmath>
#include <unordered_map>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/MapFit.hpp"
#include "engine/World.hpp"
#include "tmx/Loader.hpp"

namespace engine {
namespace {

const char* OrientationName(tmx::Orientation o) {
  switch (o) {
    case tmx::Orientation::Orthogonal:
      return "orthogonal";
    case tmx::Orientation::Isometric:
      return "isometric";
    case tmx::Orientation::Staggered:
      return "staggered";
    case tmx::Orientation::Hexagonal:
      return "hexagonal";
  }
  return "unknown";
}

std::string JoinPath(std::string_view folder, std::string_view file) {
  if (folder.empty()) return std::string(file);
  return std::string(folder) + "/" + std::string(file);
}

// The pictures of a map's tile ids, in whole world units per tile.
class TilePictures {
 public:
  TilePictures(const tmx::Map& map, std::string_view mapsPath) : _map(map), _mapsPath(mapsPath) {}

  // Returns an empty sprite for an id that no tileset holds. A tileset with a picture of its own
  // is cut as a grid; otherwise the tile's own entry names its picture.
  Sprite Of(std::uint32_t gid) const {
    const auto lookup = _map.LookupGid(gid);
    if (!lookup) return {};
    const tmx::Tileset& tileset = *lookup->tileset;
    const std::uint32_t localId = lookup->localId;
    Sprite sprite;
    // A picture as wide as a map tile is one world unit wide; a 32-pixel picture on a 16-pixel map
    // covers two.
    sprite.pixelsPerUnit = static_cast<float>(_map.tileWidth);
    sprite.pivot = {0.0f, 0.0f};  // tiles hang from their cell's bottom-left corner
    if (!tileset.image.path.empty()) {
      // A column count of 0 is taken as 1, which avoids a division by zero below.
      const auto columns = tileset.columns ? tileset.columns : 1u;
      sprite.sheet = JoinPath(_mapsPath, tileset.image.path);
      // With margin 1, spacing 2, 16-pixel tiles and 4 columns, local id 6 is column 2, row 1: x =
      // 1 + 2 * 18 = 37 and y = 1 + 18 = 19.
      sprite.x = tileset.margin + static_cast<int>(localId % columns) * (tileset.tileWidth + tileset.spacing);
      sprite.y = tileset.margin + static_cast<int>(localId / columns) * (tileset.tileHeight + tileset.spacing);
      sprite.width = tileset.tileWidth;
      sprite.height = tileset.tileHeight;
      return sprite;
    }
    for (const tmx::TilesetTile& t : tileset.tiles) {
      if (t.id != localId) continue;
      sprite.sheet = JoinPath(_mapsPath, t.image.path);
      sprite.x = t.x;
      sprite.y = t.y;
      // A tile without a rectangle size of its own takes the size of its whole picture.
      sprite.width = t.width ? t.width : t.image.width;
      sprite.height = t.height ? t.height : t.image.height;
    }
    return sprite;
  }

 private:
  const tmx::Map& _map;
  std::string_view _mapsPath;
};

// Moves a tile layer's cells into its mesh, one picture per tile id the layer uses.
class TileMeshFill {
 public:
  TileMeshFill(const TilePictures& pictures, TileMeshRenderer& mesh) : _pictures(pictures), _mesh(mesh) {}

  /// Cells row by row, `width` to a row, the first at (left, top).
  void AddRows(int left, int top, int width, const std::vector<tmx::Cell>& cells) {
    // A chunk may start at negative cells: with left -16 and width 16, the first row fills columns
    // -16 to -1, then the column returns to -16.
    int column = left, row = top;
    for (const tmx::Cell cell : cells) {
      Add(column, row, cell);
      if (++column == left + width) {
        column = left;
        ++row;
      }
    }
  }

 private:
  void Add(int column, int row, tmx::Cell cell) {
    // Gid 0 is an empty cell. It never gets past here, so the starting _lastGid of 0 cannot match
    // a real tile.
    if (cell.gid == 0) return;
    if (cell.gid != _lastGid) {  // runs of one tile are the common case
      _lastGid = cell.gid;
      const auto [known, added] = _numbers.try_emplace(cell.gid, 0);
      // The picture is made once per gid and its number remembered. Flips belong to the cell, not
      // the picture, so flipped copies of a tile share one.
      if (added) known->second = _mesh.AddPicture(_pictures.Of(cell.gid));
      _lastNumber = known->second;
    }
    // Number 0 stands for no picture, and the cell stays unset.
    if (_lastNumber == 0) return;
    _mesh.SetCell(column, row,
                  {_lastNumber, cell.FlippedHorizontally(), cell.FlippedVertically(), cell.FlippedDiagonally()});
  }

  const TilePictures& _pictures;
  TileMeshRenderer& _mesh;
  std::unordered_map<std::uint32_t, std::uint32_t> _numbers;  // gid to picture number
  std::uint32_t _lastGid = 0;
  std::uint32_t _lastNumber = 0;
};

struct LayerBuild {
  World& world;
  const tmx::Map& map;
  const TilePictures& pictures;
  const Material& material;
  int sortingOrder;
};

// A layer's own opacity and tint; a group's apply to everything inside it.
Color TintOf(const tmx::Layer& layer) {
  Color tint{1.0f, 1.0f, 1.0f, static_cast<float>(layer.opacity)};
  if (layer.tint) {
    tint.r = layer.tint->r / 255.0f;
    tint.g = layer.tint->g / 255.0f;
    tint.b = layer.tint->b / 255.0f;
  }
  return tint;
}

// Builds `layer` under `parent`, its tint times `outerTint` (its groups'). A tile layer's cells
// move to its mesh, leaving the model's empty.
void BuildLayer(const LayerBuild& b, tmx::Layer& layer, GameObject& parent, Color outerTint) {
  const Color tint = outerTint * TintOf(layer);
  GameObject& object = b.world.CreateObject(layer.name, &parent);
  // The offset is relative to the parent, so group offsets add up through the transforms. Tiled
  // counts y downwards: 32 pixels down on 16-pixel tiles gives y = -2.
  object.GetTransform().SetLocalPosition({static_cast<float>(layer.offsetX / b.map.tileWidth),
                                          static_cast<float>(-layer.offsetY / b.map.tileHeight), 0.0f});
  switch (layer.kind) {
    case tmx::LayerKind::Tile: {
      auto& mesh = object.AddComponent<TileMeshRenderer>();
      mesh.material = b.material;
      mesh.sortingLayer = layer.name;
      mesh.sortingOrder = b.sortingOrder;
      mesh.visible = layer.visible;
      mesh.tint = tint;
      TileMeshFill fill(b.pictures, mesh);
      fill.AddRows(0, 0, layer.width, layer.cells);
      for (const tmx::Chunk& chunk : layer.chunks) fill.AddRows(chunk.x, chunk.y, chunk.width, chunk.cells);
      // Assigning a new vector gives the memory back, where clear() would keep the capacity.
      layer.cells = std::vector<tmx::Cell>();
      layer.chunks = std::vector<tmx::Chunk>();
      break;
    }
    case tmx::LayerKind::Group:
      // The group's product is passed on: a layer at opacity 0.5 in a group at 0.5 draws at 0.25.
      for (tmx::Layer& child : layer.layers) BuildLayer(b, child, object, tint);
      // A hidden group switches off its object and so everything under it, while a hidden tile
      // layer only hides its mesh.
      if (!layer.visible) object.SetActive(false);
      break;
    case tmx::LayerKind::Object:
    case tmx::LayerKind::Image:
      break;
  }
}

// Whether a map object makes a collider: points, text and empty outlines do not.
bool HasColliderShape(const tmx::Object& o) {
  switch (o.shape) {
    case tmx::ObjectShape::Rectangle:
    case tmx::ObjectShape::Tile:
    case tmx::ObjectShape::Ellipse:
      // Width and height must both be positive, so a box or ellipse never has zero area.
      return o.width > 0.0 && o.height > 0.0;
    case tmx::ObjectShape::Polygon:
      return o.points.size() >= 3;
    case tmx::ObjectShape::Polyline:
      return o.points.size() >= 2;
    default:
      return false;
  }
}

// The map object's collider on `object`, which sits at the object's (x, y) in world units.
void AddColliderFor(GameObject& object, const tmx::Object& o, float tileWidth, float tileHeight) {
  // Used by boxes and ellipses only; the outlines below take their size from their points.
  const Vec2 size(static_cast<float>(o.width) / tileWidth, static_cast<float>(o.height) / tileHeight);
  switch (o.shape) {
    case tmx::ObjectShape::Rectangle:
    case tmx::ObjectShape::Tile:
      // Rectangles hang down from their corner; tile objects stand up from theirs.
      object.AddComponent<BoxCollider>(size).SetOffset(
          o.shape == tmx::ObjectShape::Tile ? Vec2(size.x, size.y) * 0.5f : Vec2(size.x, -size.y) * 0.5f);
      return;
    case tmx::ObjectShape::Ellipse: {
      constexpr int kEllipsePoints = 16;
      std::vector<Vec2> points;
      for (int i = 0; i < kEllipsePoints; ++i) {
        // The centre is half the size right of and below the object's corner. For a 2 by 1
        // ellipse, point 0 is (2, -0.5) and point 4, a quarter turn on, is (1, -1).
        const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / kEllipsePoints;
        points.emplace_back(size.x * 0.5f * (1.0f + std::cos(a)), -size.y * 0.5f * (1.0f + std::sin(a)));
      }
      object.AddComponent<PolygonCollider>(std::move(points));
      return;
    }
    default: {
      std::vector<Vec2> points;
      for (const tmx::Point& p : o.points) {
        // Points are relative to the object's (x, y), where the collider's object stands, so that
        // position is not added again.
        points.emplace_back(static_cast<float>(p.x) / tileWidth, -static_cast<float>(p.y) / tileHeight);
      }
      if (o.shape == tmx::ObjectShape::Polygon) {
        object.AddComponent<PolygonCollider>(std::move(points));
      } else {
        object.AddComponent<EdgeCollider>(std::move(points), false);
      }
    }
  }
}

}  // namespace

tmx::LoadOptions MapLoadOptions(const Resources& resources, std::string_view mapsPath) {
  tmx::LoadOptions options;
  // A folder mounted over the maps' folder (Resources::Mount) holds the files they name.
  options.root = resources.Resolve(mapsPath).value_or(resources.Root() / mapsPath);
  // An empty path means there is no fallback folder.
  options.fallbackRoot = resources.FallbackFolder(mapsPath).value_or(std::filesystem::path());
  return options;
}

TiledMap* TiledMap::Build(World& world, const TextAsset& map, GameObject& parent, TiledMapDefinition definition,
                          std::string* refusal) {
  // Used only before the root object is created, so a refused map leaves nothing in the scene.
  const auto refuse = [refusal](std::string why) -> TiledMap* {
    LogError(why);
    if (refusal) *refusal = std::move(why);
    return nullptr;
  };
  auto parsed = tmx::ParseMap(map.text, map.name + ".tmx", MapLoadOptions(world.GetResources(), definition.mapsPath));
  if (!parsed) return refuse(parsed.Error().ToString());
  auto model = std::make_unique<tmx::Map>(std::move(parsed).Value());
  if (model->orientation != tmx::Orientation::Orthogonal) {
    return refuse("map " + map.name + ": " + OrientationName(model->orientation) +
                  " maps are not supported; only orthogonal maps are built");
  }
  // Must come before the layers are built, as the builder reads what is left in the model.
  for (const std::string& line : DropWhatDoesNotFit(*model)) LogWarning("map " + map.name + ": " + line);
  GameObject& root = world.CreateObject(map.name, &parent);
  const TilePictures pictures(*model, definition.mapsPath);
  // Holds references to this function's locals and is used only during the walk below.
  const LayerBuild build{world, *model, pictures, definition.baseMaterial, definition.sortingOrder};
  for (tmx::Layer& layer : model->layers) BuildLayer(build, layer, root, Color::White());
  auto& tiled = root.AddComponent<TiledMap>();
  // Moving the pointer leaves the map itself in place; only its owner changes.
  tiled._map = std::move(model);
  tiled._name = map.name;
  tiled._onLoaded = std::move(definition.onLoaded);
  return &tiled;
}

void TiledMap::OnFrame() {
  if (_reported) return;
  // Set before the call, so the callback cannot be run again from inside itself.
  _reported = true;
  if (_onLoaded) _onLoaded(*this);
}

GameObject* TiledMap::LayerObject(std::string_view layerName) {
  // Depth first, like the map's own layer search.
  std::vector<GameObject*> stack{&Owner()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // The root carries the map's name, not a layer's, so it is passed over even when the two are
    // equal.
    if (o != &Owner() && o->Name() == layerName) return o;
    const auto& children = o->GetTransform().Children();
    // Pushed in reverse so that the first child is popped first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->Owner());
  }
  return nullptr;
}

void TiledMap::GenerateColliders(std::string_view layerName, const MapColliderOptions& options) {
  // Both halves are needed: the model's layer supplies the outlines and the scene object becomes
  // the parent. Each call creates new objects; earlier ones are not looked for.
  const tmx::Layer* layer = _map->FindLayer(layerName);
  GameObject* parent = LayerObject(layerName);
  if (!layer || layer->kind != tmx::LayerKind::Object || !parent) {
    LogWarning("map " + _name + ": no object layer \"" + std::string(layerName) + "\" to make colliders from");
    return;
  }
  World& world = GetWorld();
  const int physicsLayer = world.GetPhysics().LayerIndex(options.physicsLayer);
  const auto tileWidth = static_cast<float>(_map->tileWidth);
  const auto tileHeight = static_cast<float>(_map->tileHeight);
  for (const tmx::Object& o : layer->objects) {
    if (o.type == "NoCollider" || !HasColliderShape(o)) continue;
    GameObject& object = world.CreateObject(o.name.empty() ? "collider" : o.name, parent);
    // Under the layer's object, which stands at the offsets of the layer and its groups, as
    // Tiled draws the layer.
    object.GetTransform().SetLocalPosition(
        Vec3(static_cast<float>(o.x) / tileWidth, -static_cast<float>(o.y) / tileHeight, 0.0f));
    object.GetTransform().SetEulerAngles({0.0f, 0.0f, -static_cast<float>(o.rotation)});  // Tiled turns clockwise
    // A negative index means the world has no such physics layer, and the object keeps the layer
    // it was created with.
    if (physicsLayer >= 0) object.SetLayer(physicsLayer);
    AddColliderFor(object, o, tileWidth, tileHeight);
    // Going through the base type covers whichever of the box, polygon or edge colliders was
    // added.
    for (Collider* collider : object.GetComponents<Collider>()) collider->SetTrigger(options.isTrigger);
    object.SetActive(o.visible && layer->visible);
  }
}

namespace {
void ReleaseObjectsOf(std::vector<tmx::Layer>& layers) {
  for (tmx::Layer& layer : layers) {
    // Swapping with a temporary frees the storage at once. Pointers to these objects are invalid
    // afterwards.
    std::vector<tmx::Object>().swap(layer.objects);
    // Groups hold layers of their own, so the walk goes down to any depth.
    ReleaseObjectsOf(layer.layers);
  }
}
}  // namespace

void TiledMap::ReleaseObjects() { ReleaseObjectsOf(_map->layers); }

}  // namespace engine
