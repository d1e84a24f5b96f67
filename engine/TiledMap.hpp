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
#include "tmx/Loader.hpp"
#include "tmx/Map.hpp"

namespace engine {

class GameObject;
class Resources;
class World;

/// How the maps of resource folder `mapsPath` read the files they name: from that folder (the
/// one mounted over it, if any), and what it lacks from its mount's fallback folder.
tmx::LoadOptions MapLoadOptions(const Resources& resources, std::string_view mapsPath);

/// A map text and the name it goes by ("Level1").
struct TextAsset {
  std::string name;
  std::string text;
};

/// How colliders are generated from an object layer. They are always 2D and static, shaped
/// after the objects' outlines.
struct MapColliderOptions {
  /// Triggers: no physics body stops at them, rays and contact callbacks find them.
  bool isTrigger = true;
  /// Physics layer of every generated collider's object.
  std::string physicsLayer = "Platforms";
};

class TiledMap;

/// How TiledMap::Build builds a map. Each field has a default that suits a map on its own.
struct TiledMapDefinition {
  /// The folder, under the world's assets folder, that the map's files (tileset pictures,
  /// external tilesets, templates) are found relative to and must stay inside (MapLoadOptions).
  std::string mapsPath = "Maps";
  /// What every tile layer draws with: by default the plain white material (no tint).
  Material baseMaterial{};
  /// Drawing order of the tile layers within their sorting layers (each tile layer draws in
  /// the sorting layer named after it).
  int sortingOrder = 0;
  /// Runs exactly once, in a later frame, when the map is built. None: nobody is told.
  std::function<void(TiledMap&)> onLoaded{};
};

/// Sits on the map's root object. Made only by TiledMap::Build.
class TiledMap final : public Component {
 public:
  /// Parses `map` and builds it under `parent` as `definition` says. A map that cannot be read
  /// or built logs one error line naming it and the reason (also put in `refusal`, when given),
  /// builds nothing and returns nullptr.
  /// Layers, objects and tilesets whose numbers the builder's types cannot hold are left out
  /// with one warning line each (DropWhatDoesNotFit); group opacity and tint multiply into
  /// every layer inside the group. Tile layers become meshes, one scene object per layer
  /// (never one per tile); collision outlines drawn inside tiles are not built.
  static TiledMap* Build(World& world, const TextAsset& map, GameObject& parent, TiledMapDefinition definition = {},
                         std::string* refusal = nullptr);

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

  /// Lets go of the objects of every object layer, for a caller that has made all it makes of
  /// them (colliders, spawns): a big level would otherwise keep them for its life. The layers,
  /// their properties and the map's own stay; GenerateColliders makes nothing after it.
  void ReleaseObjects();

  void OnFrame() override;

 private:
  /// The scene object built for the map layer called `layerName`, or nullptr.
  GameObject* LayerObject(std::string_view layerName);

  std::unique_ptr<tmx::Map> _map;
  std::string _name;
  std::function<void(TiledMap&)> _onLoaded;
  bool _reported = false;
};

}  // namespace engine
