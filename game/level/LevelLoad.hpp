#pragma once

// Builds the current level from its map: the tiles and colliders through the map builder,
// then the object pass, which makes what the map legend says of each object of its layers.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Renderer.hpp"
#include "engine/TiledMap.hpp"

namespace level {
struct KindEntry;
struct TileObject;
}  // namespace level

class LevelLoad final : public engine::Component {
 public:
  /// The text resource that holds level `level`'s map: "Level" and the number.
  static constexpr std::string_view kMapResourcePrefix = "Level";
  static std::string MapResourceName(int level) { return std::string(kMapResourcePrefix) + std::to_string(level); }
  /// The level whose map resource `name` is ("Level12": 12, in plain decimal), or 0 for a name
  /// that is no level's.
  static int LevelOfMapName(std::string_view name);

  engine::ObjectId playerPre;  // the player's own scene object, moved to the map's start
  /// How the map's tile layers draw, and the folder of its files under the assets folder.
  engine::Material defaultMaterial;
  int sortingOrder = 0;
  std::string MapsPath = "Maps";

  // What the object pass records for the rest of the level.
  engine::Vec3 fallPosition{0.0f};
  engine::Vec3 spawnPosition{0.0f};
  engine::Vec3 spawnPlayerPosition{0.0f};
  engine::Vec3 exitPosition{0.0f};
  engine::Vec3 firstEnemyObstacle{0.0f};
  bool isSea = false;
  bool isCreateSea = false;
  /// The tileset image's file name as the map writes it; empty until the map is built.
  std::string mapName;

  void OnCreate() override;
  /// When the map could not be built, records why (MapRefusal) and goes back to the home screen.
  void OnStart() override;
  void OnDestroy() override;

  int LevelIndex() const { return levelIndex; }
  /// The text resource the map was loaded from ("Level3", or a map file's, LevelChoice).
  const std::string& MapResource() const { return _mapResource; }
  /// Where the map's checkpoints stand, in the map's order.
  const std::vector<engine::Vec3>& CheckPoints() const { return _checkPoints; }
  /// The map builder's map of the last load, or nullptr when none could be built.
  engine::TiledMap* Map() const { return _tiledMap; }

 private:
  void LoadMap();
  void UnloadCurrentMap();
  void OnMapLoaded(engine::TiledMap& map);
  /// Moves the player to the start LevelChoice asks for in this level, with the camera placed
  /// as at a respawn there, and respawns it there until a checkpoint is touched.
  void ApplyStart();

  engine::GameObject* SpawnAt(std::string_view templateName);
  void Place(const level::TileObject& object);
  void PlacePlayer();
  void PlaceBarrier(std::string_view templateName);
  void PlaceKind(const level::KindEntry& kind);
  void CreateSea();

  std::optional<engine::TextAsset> _map;
  std::string _mapResource;
  std::vector<engine::Vec3> _checkPoints;
  engine::TiledMap* _tiledMap = nullptr;  // lives under this object, so it goes with it
  std::string _refusal;                   // why the map could not be built; empty when it was
  int posX = 0;
  int posY = 0;
  float _temp = 0.0f;
  int levelIndex = 0;
};
