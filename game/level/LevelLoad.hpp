#pragma once

// Builds the current level from its map: the tiles and colliders through the map builder,
// then the object pass, which spawns a template for each object of the known object layers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Renderer.hpp"
#include "engine/TiledMap.hpp"
#include "game/level/MapElements.hpp"

class LevelLoad final : public engine::Component {
 public:
  /// The text resource that holds level `level`'s map: "Level" and the number.
  static std::string MapResourceName(int level) { return "Level" + std::to_string(level); }

  // Templates, by name; the level scene sets them.
  std::string coinPre;
  engine::ObjectId playerPre;  // the player's own scene object, moved to the map's start
  std::string checkPointPre;
  std::string destroyableBlockPre;
  std::string finishPre;
  std::string hidenBlockPre;
  std::string enemyObstacle;
  /// One template per platform layer: each kind has its own path, size and rules.
  std::string verticalMovingPlatform;
  std::string verticalMultipleMovingPlatform;
  std::string motorMovingPlatform;
  std::string motorBigMovingPlatform;
  std::string horizontalMovingPlatform;
  std::string zigzagMovingPlatform;
  std::string gravityPlatform;
  std::string trampOlinePre;
  std::string standDestroyPre;
  std::string beetlePre, snailPre, frogPre, vBird, cactusPre, fishSeaPre, crabPre, octoPre, birdPre, fireballPre,
      sawPre, chainPre, skeletonPre1, skeletonPre2, skeletonPre3, skeletonPre4, spiderPre, turtlePre, ffishPre,
      hedgehogPre;
  std::string waterPrefab;
  engine::Material defaultMaterial;
  int sortingOrder = 0;

  // Map builder options (tile collision outlines; no effect on our maps).
  std::string MapsPath = "Maps";
  int tileObjectEllipsePrecision = 16;
  bool simpleTileObjectCalculation = false;
  double clipperArcTolerance = 0.25;
  double clipperMiterLimit = 2.0;
  int clipperJoinType = 1;  // square 0, round 1, miter 2
  int clipperEndType = 0;   // closed polygon 0, closed line 1, open butt 2, open square 3, open round 4
  float clipperDeltaOffset = 0.0f;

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

  /// The object layers the pass handles, in the order it compares them.
  static const std::vector<std::string_view>& HandledLayers();
  /// True for a value of the "enemies" layer that names a kind; any other spawns nothing.
  static bool IsEnemyKind(std::string_view value);
  /// The template of the "skeleton" kind for a level number.
  std::string_view SkeletonFor(int level) const;

  void OnCreate() override;
  /// When the map could not be built, records why (MapRefusal) and goes back to the home screen.
  void OnStart() override;
  void OnDestroy() override;

  int LevelIndex() const { return levelIndex; }
  /// The map builder's map of the last load, or nullptr when none could be built.
  engine::TiledMap* Map() const { return _tiledMap; }

 private:
  void LoadMap();
  void UnloadCurrentMap();
  void OnMapLoaded(engine::TiledMap& map);

  engine::GameObject* SpawnAt(std::string_view templateName);
  void HandleElement(const level::MapElement& element);
  void HandleSimple(const std::string& layer, const level::MapObject& object);
  void HandleBlock(const std::string& layer, const level::MapObject& object);
  void HandleObstacle(const level::MapObject& object);
  void HandleHiddenBonus(const level::MapObject& object);
  void HandleEnemies(const level::MapObject& object);
  void CreateSea();
  const std::string* EnemyTemplate(std::string_view value) const;

  std::optional<engine::TextAsset> _map;
  engine::TiledMap* _tiledMap = nullptr;  // lives under this object, so it goes with it
  std::string _refusal;                   // why the map could not be built; empty when it was
  int posX = 0;
  int posY = 0;
  float _temp = 0.0f;
  int levelIndex = 0;
};
