#pragma once

// Turns a parsed TMX map into scene objects: a root under a given parent, one object per map
// layer named after it, tile layers as drawable meshes (which take over the layers' cells),
// and trigger colliders from a named object layer. Only orthogonal maps are built.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Renderer.hpp"
#include "tmx/Map.hpp"

namespace engine {

class GameObject;
class World;

/// A map text and the name it goes by ("Level1").
struct TextAsset {
  std::string name;
  std::string text;
};

/// How colliders are generated from an object layer.
struct MapColliderOptions {
  bool is2D = true;
  bool isTrigger = true;
  float zDepth = 1.0f;
  float width = 1.0f;
  bool innerCollision = false;
  /// Physics layer of every generated collider's object.
  std::string physicsLayer = "Platforms";
};

/// Sits on the map's root object. Made only by TiledMap::Build.
class TiledMap final : public Component {
 public:
  using LoadedCallback = std::function<void(TiledMap&)>;

  /// Parses `map` and builds it under `parent`. Files the map names (tileset images, external
  /// tilesets, templates) are found relative to `mapsPath` under the world's assets folder and
  /// must stay inside it. Tile layers draw with `baseMaterial` in the sorting layer named after
  /// the map layer, at `sortingOrder`. `onLoaded` runs exactly once, in a later frame, when the
  /// map is built. `makeUnique` (one object per tile) is not supported and builds meshes as
  /// usual; the last seven arguments shape collision outlines drawn inside tiles, which this
  /// builder never generates, and are accepted for completeness. A map that cannot be read or
  /// built logs one error line naming it and the reason (also put in `refusal`, when given),
  /// builds nothing and returns nullptr.
  /// Layers, objects and tilesets whose numbers the builder's types cannot hold are left out
  /// with one warning line each (DropWhatDoesNotFit); group opacity and tint multiply into
  /// every layer inside the group.
  static TiledMap* Build(World& world, const TextAsset& map, std::string_view mapsPath, GameObject& parent,
                         const Material& baseMaterial, int sortingOrder, bool makeUnique, LoadedCallback onLoaded,
                         int ellipsePrecision, bool simpleTileObjectCalculation, double arcTolerance, double miterLimit,
                         int joinType, int endType, float deltaOffset, std::string* refusal = nullptr);

  /// The parsed map. Its tile layers have handed their cells to their meshes and hold none.
  const tmx::Map& Map() const { return *_map; }
  const std::string& Name() const { return _name; }

  /// One static trigger collider per object of the object layer `layerName` (rectangles and tile
  /// objects as boxes, ellipses as 16-point polygons, polygons, polylines as open chains), each
  /// on its own object under the layer's object (so shifted by the offsets of the layer and of
  /// the groups it is in, as Tiled draws it), on the physics layer the options name; objects
  /// of type "NoCollider", points and text get none; a collider's object is active only while
  /// its map object (and layer) is visible. A map without the layer logs a warning.
  void GenerateColliders(std::string_view layerName, const MapColliderOptions& options = {});

  void OnFrame() override;

 private:
  /// The scene object built for the map layer called `layerName`, or nullptr.
  GameObject* LayerObject(std::string_view layerName);

  std::unique_ptr<const tmx::Map> _map;
  std::string _name;
  LoadedCallback _onLoaded;
  bool _reported = false;
};

}  // namespace engine
