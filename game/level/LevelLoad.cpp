/*
 * Turns the current level's map into scene objects. OnCreate picks the map resource, loads its
 * text and hands it to the map builder, whose onLoaded callback runs OnMapLoaded: colliders first,
 * then the camera, then Place for each map object, by the rule of its layer. Place leaves the
 * current tile in posX and posY, which the spawning helpers read. Positions noted on the way serve
 * later objects and the LevelBuilt event raised at the end. A reason left in _refusal is acted on
 * in OnStart.
 */
#include "game/level/LevelLoad.hpp"

#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Log.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/BossArena.hpp"
#include "game/enemies/Health.hpp"
#include "game/level/LevelChoice.hpp"
#include "game/level/LevelProperties.hpp"
#include "game/level/LevelStart.hpp"
#include "game/level/MapLegend.hpp"
#include "game/level/MapObjects.hpp"
#include "game/level/MapRefusal.hpp"
#include "game/level/SpawnLimit.hpp"
#include "game/objects/Block.hpp"
#include "game/physics/LevelBottom.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/HiddenObject.hpp"

namespace {

// Tiles named in the log when a map piles too much on them; the rest are counted in one line.
constexpr std::size_t kMaxPileLines = 20;

engine::Vec3 TilePoint(int x, int y) { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

// The value of the last property called `name`, "" when there is none (or no name is given).
std::string_view ValueOf(const tmx::Properties& properties, std::string_view name) {
  // The view borrows the property's text, so it must not outlive the map's properties.
  const tmx::Property* property = name.empty() ? nullptr : tmx::FindProperty(properties, name);
  return property ? std::string_view(property->value) : std::string_view();
}

}  // namespace

void LevelLoad::OnCreate() {
  GameManager::Register(GetWorld(), &GameManager::_levelLoad, *this);
  isSea = false;
  isCreateSea = false;
  _temp = 0.0f;
  mapName.clear();
  // Read even when a map file is played: PlaceKind picks templates by this number, so a map file
  // gets those of the "CurrentLevel" level.
  levelIndex = GetWorld().GetSettings().GetInt("CurrentLevel");
  _mapResource = LevelChoice::MapResource(GetWorld());
  // A map file names its files from its own folder.
  const auto file = LevelChoice::PlayedFile(GetWorld());
  if (file) MapsPath = file->folder;
  if (auto text = GetWorld().GetResources().LoadText(_mapResource)) {
    _map = engine::TextAsset{file ? file->name : _mapResource, std::move(*text)};
  } else {
    _map.reset();
  }
  LoadMap();
}

void LevelLoad::OnDestroy() { GameManager::Unregister(GetWorld(), &GameManager::_levelLoad, *this); }

void LevelLoad::LoadMap() {
  UnloadCurrentMap();
  if (!_map) {
    engine::LogError("level " + std::to_string(levelIndex) + ": no map resource \"" + _mapResource +
                     "\"; the level stays empty");
    return;
  }
  _tiledMap = engine::TiledMap::Build(GetWorld(), *_map, Owner(),
                                      {.mapsPath = MapsPath,
                                       .baseMaterial = defaultMaterial,
                                       .sortingOrder = sortingOrder,
                                       .onLoaded = [this](engine::TiledMap& map) { OnMapLoaded(map); }},
                                      &_refusal);
}

void LevelLoad::OnStart() {
  // A level without its map would be empty, and the player would only fall: back home instead,
  // where the player is told why. In a frame, so the scene load waits for the frame's end.
  if (_refusal.empty()) return;
  MapRefusal::Record(GetWorld(), levelIndex, _refusal);
  GetWorld().LoadScene("Home");
}

void LevelLoad::UnloadCurrentMap() {
  // Collect first: destroying detaches children only at frame end, but the list must not be
  // walked while anything could change it.
  std::vector<engine::GameObject*> children;
  for (engine::Transform* child : GetTransform().Children()) children.push_back(&child->Owner());
  for (engine::GameObject* child : children) GetWorld().Destroy(*child);
  // The mesh renderer sits on this object itself, so destroying the children does not remove it.
  if (auto* mesh = Owner().GetComponent<engine::TileMeshRenderer>()) GetWorld().DestroyComponent(*mesh);
  _tiledMap = nullptr;
}

void LevelLoad::OnMapLoaded(engine::TiledMap& map) {
  for (const level::LayerEntry& layer : level::MapLegend()) {
    // Collider layers are finished here; Place passes over their objects later.
    if (layer.rule == level::LayerRule::Colliders) map.GenerateColliders(layer.name);
  }
  mapName = level::TilesetImage(map.Map());
  if (auto* bottom = Owner().GetComponent<LevelBottom>()) bottom->y = level_bottom::ForMapRows(map.Map().height);
  const std::vector<level::TileObject> objects = level::TileObjects(map.Map());
  // Done before the object pass because CreateSea reads the main camera's height when it places
  // the water.
  PlaceCamera(objects);
  // In document order: the sea is placed from the bonus area's ends read before it.
  level::TileTally spawned(level::kMaxSpawnsPerTile);
  for (const level::TileObject& object : objects) Place(object, spawned);
  LogSkippedSpawns(spawned);
  // Taken only after the pass, since it copies the positions, the sea flag and the map name as
  // they stand at this moment.
  LevelBuilt built = Built();
  // An asked-for start replaces only the event's copy; spawnPlayerPosition keeps the map's own
  // start.
  if (const std::optional<engine::Vec3> start = AskedStart()) {
    built.start = *start;
    built.startAskedFor = true;
  }
  map.ReleaseObjects();  // all made: nothing reads them again (a reload parses the file anew)
  if (GameManager* registry = GameManager::Of(GetWorld())) registry->events.levelBuilt.Raise(built);
}

LevelBuilt LevelLoad::Built() const {
  // Without a map the properties are the defaults. A countdown the map does not give goes out as
  // 0.
  const level::LevelProperties own =
      _tiledMap ? level::ReadLevelProperties(_tiledMap->Map()) : level::LevelProperties{};
  return {.title = LevelChoice::Title(GetWorld()),
          .name = own.name,
          .countdown = own.countdown.value_or(0.0f),
          .music = own.music,
          .tileset = mapName,
          .isSea = isSea,
          .start = spawnPlayerPosition,
          .fallPosition = fallPosition,
          .spawnPosition = spawnPosition,
          .exitPosition = exitPosition,
          .firstEnemyObstacle = firstEnemyObstacle};
}

std::optional<engine::Vec3> LevelLoad::AskedStart() const {
  const LevelChoice* choice = LevelChoice::Instance(GetWorld());
  // The start belongs to one map only: with startMap "Level3", building "Level4" gives nullopt
  // here and the player starts at that map's start.
  if (!choice || !_tiledMap || choice->startMap != _mapResource || choice->start.kind == LevelStart::Kind::MapStart) {
    return std::nullopt;
  }
  const bool column = choice->start.kind == LevelStart::Kind::Column;
  // A column is looked up in the map itself, a checkpoint among those the object pass recorded, so
  // this must run after the pass.
  const std::optional<engine::Vec3> at = column ? level::StandingPoint(_tiledMap->Map(), choice->start.value)
                                                : level::CheckpointFromLeft(_checkPoints, choice->start.value);
  if (!at) {
    engine::LogWarning("level " + _mapResource + ": " +
                       (column ? "no ground to stand on in column " : "no checkpoint ") +
                       std::to_string(choice->start.value) + "; the player starts at the map's start");
  }
  return at;
}

void LevelLoad::PlaceCamera(const std::vector<level::TileObject>& objects) {
  CameraController* camera = GameManager::Entry(GetWorld(), &GameManager::_camera);
  const level::TileObject* start = nullptr;
  for (const level::TileObject& object : objects) {
    // Matches PlacePlayer, where each further start overwrites the one before, so the camera and
    // the player agree on the same start.
    if (object.entry->rule == level::LayerRule::PlayerStart) start = &object;  // the last one wins
  }
  // The player starts on the ground, on the tile above it: the floor is that tile's bottom.
  if (camera && start) camera->StandOver(static_cast<float>(start->posY) - 1.0f);
}

// Spawns at posX and posY, the tile of the object Place is working on, so a call from outside
// Place would use the last object's tile.
engine::GameObject* LevelLoad::SpawnAt(std::string_view templateName) {
  return GetWorld().Spawn(templateName, TilePoint(posX, posY), GetTransform().Rotation());
}

void LevelLoad::LogSkippedSpawns(const level::TileTally& spawned) const {
  const std::vector<level::MapCell>& piles = spawned.Over();
  for (std::size_t i = 0; i < piles.size() && i < kMaxPileLines; ++i) {
    engine::LogWarning("map " + _mapResource + ": " + level::SkippedSpawnsLine(piles[i], spawned.Count(piles[i])));
  }
  // With 25 overfull tiles, 20 get a line of their own and this one reports the other 5.
  if (piles.size() > kMaxPileLines) {
    engine::LogWarning("map " + _mapResource + ": " + std::to_string(piles.size() - kMaxPileLines) +
                       " more tiles with more than " + std::to_string(level::kMaxSpawnsPerTile) +
                       " things to spawn, each built up to " + std::to_string(level::kMaxSpawnsPerTile));
  }
}

void LevelLoad::Place(const level::TileObject& object, level::TileTally& spawned) {
  posX = object.posX;
  posY = object.posY;
  const level::LayerEntry& layer = *object.entry;
  const tmx::Properties& properties = object.object->properties;
  // Counts one more thing on the object's tile; false when the tile has had its share.
  const auto room = [&] { return spawned.Add(object.tile) < level::kMaxSpawnsPerTile; };
  switch (layer.rule) {
    case level::LayerRule::Colliders:
      break;  // made from the map by the builder
    case level::LayerRule::PlayerStart:
      PlacePlayer();
      break;
    case level::LayerRule::Spawn:
      if (!room()) break;
      // Recorded only when the tile had room, so the list that AskedStart searches holds no
      // checkpoint that was skipped for lack of it.
      if (layer.name == "checkpoint") _checkPoints.push_back(TilePoint(posX, posY));
      SpawnAt(layer.templateName);
      break;
    case level::LayerRule::Barrier:
      if (room()) PlaceBarrier(layer.templateName);
      break;
    case level::LayerRule::Block: {
      // The empty test comes first so that a block that makes nothing does not use up its tile's
      // share.
      if (properties.empty() || !room()) break;  // a block is made from its properties
      engine::GameObject* spawned = SpawnAt(layer.templateName);
      Block* block = spawned ? spawned->GetComponent<Block>() : nullptr;
      if (!block) break;
      block->currentBlockType = static_cast<Block::BLOCK_TYPE>(layer.blockType);
      // A layer without a look property leaves the sprite type the template came with.
      if (!layer.lookProperty.empty()) {
        block->currentBlockSpriteType = static_cast<Block::BLOCK_SPRITE_TYPE>(
            level::CodeOf(level::kBlockLooks, ValueOf(properties, layer.lookProperty)));
      }
      block->currentItemGenerateType = static_cast<Block::ITEM_GENERATE_TYPE>(
          level::CodeOf(level::kBlockContents, ValueOf(properties, layer.contentProperty)));
      break;
    }
    case level::LayerRule::Kinds:
      // Every property names a kind, whatever its name: two of them make two things.
      for (const tmx::Property& property : properties) {
        const level::KindEntry* kind = level::IsMark(property.name) ? nullptr : layer.FindKind(property.value);
        // The order matters: a kind that spawns nothing, such as the fall point, never reaches
        // room(), so it is not counted and is still recorded on a full tile.
        if (!kind || (kind->Spawns() && !room())) continue;
        engine::GameObject* placed = PlaceKind(*kind);
        // The boss mark is the object's, not the kind's: when a marked object names two kinds,
        // each thing spawned goes to MakeBoss.
        if (placed && IsBoss(properties)) MakeBoss(*placed, properties);
      }
      break;
  }
}

void LevelLoad::PlacePlayer() {
  // Noted even when the player object cannot be resolved, because Built sends this position as the
  // level's start. The player is moved, not spawned, so it takes no share of the tile.
  spawnPlayerPosition = TilePoint(posX, posY);
  if (engine::GameObject* player = GetWorld().Resolve(playerPre))
    player->GetTransform().SetPosition(spawnPlayerPosition);
}

void LevelLoad::PlaceBarrier(std::string_view templateName) {
  // _temp holds the largest barrier x so far, so firstEnemyObstacle ends up as the rightmost
  // barrier, whatever the map's order: x 40, 90 and 60 leave 90. The test is strict, so of two
  // barriers at the same x the one read first stays.
  if (_temp < static_cast<float>(posX)) {
    _temp = static_cast<float>(posX);
    firstEnemyObstacle = TilePoint(posX, posY);
  }
  engine::GameObject* barrier = SpawnAt(templateName);
  if (auto* arena = Owner().GetComponent<BossArena>(); arena && barrier) arena->AddBarrier(*barrier);
}

engine::GameObject* LevelLoad::PlaceKind(const level::KindEntry& kind) {
  // Both ends of a pipe are made alike; the type set after spawning tells the entry from the exit.
  const auto pipe = [&](HiddenObject::TYPE type) {
    engine::GameObject* spawned = SpawnAt(kind.templateName);
    if (auto* hidden = spawned ? spawned->GetComponent<HiddenObject>() : nullptr) hidden->currentType = type;
    return spawned;
  };
  switch (kind.rule) {
    case level::KindRule::Spawn:
      return SpawnAt(kind.TemplateFor(levelIndex));
    case level::KindRule::SpawnAndSea: {
      engine::GameObject* spawned = SpawnAt(kind.TemplateFor(levelIndex));
      CreateSea();
      return spawned;
    }
    case level::KindRule::PipeEntry:
      return pipe(HiddenObject::TYPE::ENTER);
    case level::KindRule::PipeExit:
      // The exit is noted as well as spawned, since CreateSea measures the water by it.
      exitPosition = TilePoint(posX, posY);
      return pipe(HiddenObject::TYPE::EXIT);
    case level::KindRule::FallPoint:
      fallPosition = TilePoint(posX, posY);
      break;
    case level::KindRule::ReturnPoint:
      spawnPosition = TilePoint(posX, posY);
      break;
  }
  return nullptr;
}

bool LevelLoad::IsBoss(const tmx::Properties& properties) {
  const tmx::Property* boss = tmx::FindProperty(properties, level::kBossProperty);
  // Only a property of type Bool counts: a text property holding "true" does not make a boss.
  return boss && boss->type == tmx::PropertyType::Bool && boss->boolValue;
}

void LevelLoad::MakeBoss(engine::GameObject& enemy, const tmx::Properties& properties) {
  auto* health = enemy.GetComponentInChildren<Health>();
  if (!health) {
    // posY is the tile's row negated, so the sign is turned back for the message: posY -12 is
    // reported as row 12.
    engine::LogWarning("map " + _mapResource + ": the boss at tile (" + std::to_string(posX) + ", " +
                       std::to_string(-posY) + ") is of a kind without hit points; it does not end the level");
    return;
  }
  health->isBoss = true;
  const tmx::Property* hp = tmx::FindProperty(properties, level::kBossHitPointsProperty);
  // InitialHealth holds 32 bits, so the value is checked before it is narrowed. With 0, a negative
  // number or 3000000000 the enemy keeps its template's hit points.
  if (hp && hp->type == tmx::PropertyType::Int && hp->intValue > 0 && hp->intValue <= INT32_MAX) {
    health->InitialHealth = static_cast<std::int32_t>(hp->intValue);
  }
  // Handed over last, so the arena receives a Health already marked as boss and with its final
  // InitialHealth.
  if (auto* arena = Owner().GetComponent<BossArena>()) arena->AddBoss(*health);
}

void LevelLoad::CreateSea() {
  // One sea for each load: a second kind that asks for it changes nothing, until OnCreate clears
  // the flag.
  if (isCreateSea) return;
  isSea = true;
  isCreateSea = true;
  float cameraY = 0.0f;
  if (engine::GameObject* camera = GetWorld().FindWithTag("MainCamera")) cameraY = camera->GetTransform().Position().y;
  // The middle between fall point and pipe exit: x 100 and 140 give 120. Both must stand earlier
  // in the map than the kind that brings the sea, as a point not yet read still counts as 0.
  const float x = fallPosition.x + 0.5f * (exitPosition.x - fallPosition.x);
  if (engine::GameObject* water =
          GetWorld().Spawn(level::kSeaTemplate, {x, cameraY, 0.0f}, GetTransform().Rotation())) {
    // The distance plus 7, so that the water reaches past both points: 100 and 140 give a scale of
    // 47. This relies on the exit lying to the right of the fall point.
    water->GetTransform().SetLocalScale({exitPosition.x - fallPosition.x + 7.0f, 60.0f, 0.0f});
  }
}
