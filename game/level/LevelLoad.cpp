#include "game/level/LevelLoad.hpp"

#include <algorithm>

#include "engine/Camera.hpp"
#include "engine/Log.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelManager.hpp"
#include "game/level/MapRefusal.hpp"
#include "game/objects/Block.hpp"
#include "game/player/HiddenObject.hpp"
#include "tmx/XmlDocument.hpp"

namespace {

engine::Vec3 TilePoint(int x, int y) { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

// The value of the last property called `name` in a properties element, "" when none.
std::string LastNamed(const std::vector<level::MapProperty>& properties, std::string_view name) {
  std::string value;
  for (const auto& p : properties) {
    if (p.name == name && p.value) value = *p.value;
  }
  return value;
}

Block::BLOCK_SPRITE_TYPE LookOf(std::string_view look) {
  if (look == "1") return Block::BLOCK_SPRITE_TYPE::TYPE_1;
  if (look == "2") return Block::BLOCK_SPRITE_TYPE::TYPE_2;
  return Block::BLOCK_SPRITE_TYPE::TYPE_0;
}

Block::ITEM_GENERATE_TYPE ContentOf(std::string_view content) {
  if (content == "coin") return Block::ITEM_GENERATE_TYPE::COIN;
  if (content == "star") return Block::ITEM_GENERATE_TYPE::STAR;
  if (content == "mush") return Block::ITEM_GENERATE_TYPE::MUSHROOM;
  if (content == "flower") return Block::ITEM_GENERATE_TYPE::FLOWER;
  return Block::ITEM_GENERATE_TYPE::NONE;
}

}  // namespace

const std::vector<std::string_view>& LevelLoad::HandledLayers() {
  static const std::vector<std::string_view> kLayers = {"player",
                                                        "checkpoint",
                                                        "finish",
                                                        "coins",
                                                        "stand_destroy_blocks",
                                                        "trampoline",
                                                        "enemies_obstacles",
                                                        "platform_vertical",
                                                        "platform_vertical_multiple",
                                                        "platform_motor",
                                                        "platform_motor_big",
                                                        "platform_horizontal",
                                                        "platform_gravity",
                                                        "platform_zigzag",
                                                        "destroyable_blocks",
                                                        "bonus_blocks",
                                                        "hidden_bonus_level",
                                                        "enemies"};
  return kLayers;
}

std::string_view LevelLoad::SkeletonFor(int level) const {
  if (level >= 1 && level <= 30) return skeletonPre1;
  if (level >= 40 && level <= 50) return skeletonPre2;
  if (level >= 60 && level <= 70) return skeletonPre3;
  return skeletonPre4;
}

void LevelLoad::OnCreate() {
  GameManager::_levelLoad = this;
  isSea = false;
  isCreateSea = false;
  _temp = 0.0f;
  mapName.clear();
  levelIndex = GetWorld().GetSettings().GetInt("CurrentLevel");
  const std::string name = MapResourceName(levelIndex);
  if (auto text = GetWorld().GetResources().LoadText(name)) {
    _map = engine::TextAsset{name, std::move(*text)};
  } else {
    _map.reset();
  }
  LoadMap();
}

void LevelLoad::OnDestroy() { GameManager::Unregister(GameManager::_levelLoad, this); }

void LevelLoad::LoadMap() {
  UnloadCurrentMap();
  if (!_map) {
    engine::LogError("level " + std::to_string(levelIndex) + ": no map resource \"" + MapResourceName(levelIndex) +
                     "\"; the level stays empty");
    return;
  }
  _tiledMap = engine::TiledMap::Build(
      GetWorld(), *_map, MapsPath, Owner(), defaultMaterial, sortingOrder, false,
      [this](engine::TiledMap& map) { OnMapLoaded(map); }, tileObjectEllipsePrecision, simpleTileObjectCalculation,
      clipperArcTolerance, clipperMiterLimit, clipperJoinType, clipperEndType, clipperDeltaOffset, &_refusal);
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
  if (auto* mesh = Owner().GetComponent<engine::TileMeshRenderer>()) GetWorld().DestroyComponent(*mesh);
  _tiledMap = nullptr;
}

void LevelLoad::OnMapLoaded(engine::TiledMap& map) {
  map.GenerateColliders("physics");
  map.GenerateColliders("trap");
  auto doc = tmx::XmlDocument::Parse(_map->text, _map->name);
  if (!doc) return;  // the builder parsed the same text, so this cannot fail
  for (const level::MapElement& element : level::ReadMapElements(*doc, HandledLayers(), nullptr)) {
    HandleElement(element);
  }
}

engine::GameObject* LevelLoad::SpawnAt(std::string_view templateName) {
  return GetWorld().Spawn(templateName, TilePoint(posX, posY), GetTransform().Rotation());
}

void LevelLoad::HandleElement(const level::MapElement& element) {
  if (element.elementName == "tileset") {
    for (const std::string& source : element.imageSources) mapName = source;
  }
  if (!element.name) return;
  const std::string& layer = *element.name;
  for (const level::MapObject& object : element.objects) {
    posX = object.posX;
    posY = object.posY;
    if (layer == "destroyable_blocks" || layer == "bonus_blocks") {
      HandleBlock(layer, object);
    } else if (layer == "enemies_obstacles") {
      HandleObstacle(object);
    } else if (layer == "hidden_bonus_level") {
      HandleHiddenBonus(object);
    } else if (layer == "enemies") {
      HandleEnemies(object);
    } else {
      HandleSimple(layer, object);
    }
  }
}

void LevelLoad::HandleSimple(const std::string& layer, const level::MapObject&) {
  if (layer == "player") {
    spawnPlayerPosition = TilePoint(posX, posY);
    if (LevelManager* manager = LevelManager::Instance()) manager->currentCheckPoint = spawnPlayerPosition;
    if (engine::GameObject* player = GetWorld().Resolve(playerPre))
      player->GetTransform().SetPosition(spawnPlayerPosition);
    return;
  }
  const std::pair<std::string_view, const std::string*> table[] = {
      {"checkpoint", &checkPointPre},
      {"finish", &finishPre},
      {"coins", &coinPre},
      {"stand_destroy_blocks", &standDestroyPre},
      {"trampoline", &trampOlinePre},
      {"platform_vertical", &verticalMovingPlatform},
      {"platform_vertical_multiple", &verticalMultipleMovingPlatform},
      {"platform_motor", &motorMovingPlatform},
      {"platform_motor_big", &motorBigMovingPlatform},
      {"platform_horizontal", &horizontalMovingPlatform},
      {"platform_gravity", &gravityPlatform},
      {"platform_zigzag", &zigzagMovingPlatform},
  };
  for (const auto& [name, templateName] : table) {
    if (layer == name) SpawnAt(*templateName);
  }
}

void LevelLoad::HandleBlock(const std::string& layer, const level::MapObject& object) {
  const bool bonus = layer == "bonus_blocks";
  for (const auto& properties : object.properties) {
    const std::string look = bonus ? std::string() : LastNamed(properties, "1");
    const std::string content = LastNamed(properties, bonus ? "1" : "2");
    engine::GameObject* spawned = SpawnAt(destroyableBlockPre);
    Block* block = spawned ? spawned->GetComponent<Block>() : nullptr;
    if (!block) continue;
    block->currentBlockType = bonus ? Block::BLOCK_TYPE::BONUS_BLOCK : Block::BLOCK_TYPE::DESTROYABLE_BLOCK;
    if (!bonus) block->currentBlockSpriteType = LookOf(look);
    block->currentItemGenerateType = ContentOf(content);
  }
}

void LevelLoad::HandleObstacle(const level::MapObject&) {
  if (_temp < static_cast<float>(posX)) {
    _temp = static_cast<float>(posX);
    firstEnemyObstacle = TilePoint(posX, posY);
  }
  SpawnAt(enemyObstacle);
}

void LevelLoad::HandleHiddenBonus(const level::MapObject& object) {
  const auto marker = [this](HiddenObject::TYPE type) {
    engine::GameObject* spawned = SpawnAt(hidenBlockPre);
    if (auto* hidden = spawned ? spawned->GetComponent<HiddenObject>() : nullptr) hidden->currentType = type;
  };
  for (const auto& properties : object.properties) {
    for (const level::MapProperty& p : properties) {
      if (!p.value) continue;
      const std::string& value = *p.value;
      if (value == "enter") {
        marker(HiddenObject::TYPE::ENTER);
      } else if (value == "fall") {
        fallPosition = TilePoint(posX, posY);
      } else if (value == "spawn") {
        spawnPosition = TilePoint(posX, posY);
      } else if (value == "exit") {
        exitPosition = TilePoint(posX, posY);
        marker(HiddenObject::TYPE::EXIT);
      }
    }
  }
}

namespace {
// The values of the "enemies" layer that name a kind with a template of their own; "skeleton"
// takes one of four by the level number.
struct EnemyKind {
  std::string_view value;
  std::string LevelLoad::*templateName;
};
constexpr EnemyKind kEnemyKinds[] = {
    {"worm", &LevelLoad::beetlePre},      {"snail", &LevelLoad::snailPre},       {"frog", &LevelLoad::frogPre},
    {"vbird", &LevelLoad::vBird},         {"cactus", &LevelLoad::cactusPre},     {"crab", &LevelLoad::crabPre},
    {"octopus", &LevelLoad::octoPre},     {"bird", &LevelLoad::birdPre},         {"chain", &LevelLoad::chainPre},
    {"saw", &LevelLoad::sawPre},          {"fireball", &LevelLoad::fireballPre}, {"spider", &LevelLoad::spiderPre},
    {"turtle", &LevelLoad::turtlePre},    {"ffish", &LevelLoad::ffishPre},       {"hedgehog", &LevelLoad::hedgehogPre},
    {"sea_fish", &LevelLoad::fishSeaPre},
};
constexpr std::string_view kSkeleton = "skeleton";
}  // namespace

bool LevelLoad::IsEnemyKind(std::string_view value) {
  return value == kSkeleton || std::any_of(std::begin(kEnemyKinds), std::end(kEnemyKinds),
                                           [value](const EnemyKind& kind) { return kind.value == value; });
}

const std::string* LevelLoad::EnemyTemplate(std::string_view value) const {
  for (const EnemyKind& kind : kEnemyKinds) {
    if (value == kind.value) return &(this->*kind.templateName);
  }
  return nullptr;
}

void LevelLoad::HandleEnemies(const level::MapObject& object) {
  for (const auto& properties : object.properties) {
    for (const level::MapProperty& p : properties) {
      if (!p.value) continue;
      if (*p.value == kSkeleton) {
        SpawnAt(SkeletonFor(levelIndex));
      } else if (const std::string* templateName = EnemyTemplate(*p.value)) {
        SpawnAt(*templateName);
        if (*p.value == "sea_fish") CreateSea();
      }
    }
  }
}

void LevelLoad::CreateSea() {
  if (isCreateSea) return;
  isSea = true;
  isCreateSea = true;
  float cameraY = 0.0f;
  if (engine::GameObject* camera = GetWorld().FindWithTag("MainCamera")) cameraY = camera->GetTransform().Position().y;
  const float x = fallPosition.x + 0.5f * (exitPosition.x - fallPosition.x);
  if (engine::GameObject* water = GetWorld().Spawn(waterPrefab, {x, cameraY, 0.0f}, GetTransform().Rotation())) {
    water->GetTransform().SetLocalScale({exitPosition.x - fallPosition.x + 7.0f, 60.0f, 0.0f});
  }
}
