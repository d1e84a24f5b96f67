#pragma once

// Builds the current level from its map: the tiles and colliders through the map builder,
// then the object pass, which makes what the map legend says of each object of its layers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Renderer.hpp"
#include "engine/TiledMap.hpp"
#include "game/core/LevelEvents.hpp"

namespace level {
struct KindEntry;
struct TileObject;
class TileTally;
}  // namespace level

class LevelLoad final : public engine::Component {
 public:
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
  /// What the object pass made of the map, as the level hears of it when the pass is done
  /// (the level's event levelBuilt), the start being the map's.
  LevelBuilt Built() const;

 private:
  void LoadMap();
  void UnloadCurrentMap();
  void OnMapLoaded(engine::TiledMap& map);
  /// The start LevelChoice asks for in this level, where the level manager brings the player as
  /// at a respawn (with the camera placed so) and respawns it until a checkpoint is touched.
  std::optional<engine::Vec3> AskedStart() const;
  /// Puts the camera at the level's height: over the floor the map's (last) player start stands
  /// on, the bottom of its tile. A map without a start leaves it where the scene put it.
  void PlaceCamera(const std::vector<level::TileObject>& objects);

  engine::GameObject* SpawnAt(std::string_view templateName);
  /// Makes what the object stands for, as long as its tile has room (`spawned` counts what
  /// each tile was to have).
  void Place(const level::TileObject& object, level::TileTally& spawned);
  /// One line for each tile where things were skipped, up to a few; then how many more.
  void LogSkippedSpawns(const level::TileTally& spawned) const;
  void PlacePlayer();
  void PlaceBarrier(std::string_view templateName);
  /// What the kind spawns, or nullptr (the bonus area's points spawn nothing).
  engine::GameObject* PlaceKind(const level::KindEntry& kind);
  /// The object is marked the level's boss (level::kBossProperty).
  static bool IsBoss(const tmx::Properties& properties);
  /// Makes the enemy the level's boss, with the object's hit points when it gives them, and
  /// hands it to the level's arena.
  void MakeBoss(engine::GameObject& enemy, const tmx::Properties& properties);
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
