/*
 * Holds the constant tables that say what each object layer and each kind turns into, and the
 * lookups over them. FindLayer leads from a layer's name to its row; on a row of kinds, FindKind
 * leads from a property value to a kind, and TemplateFor then picks that kind's template for the
 * level. The tables are compile-time constants that last as long as the program, so the pointers,
 * spans and views handed out stay valid.
 */
#include "game/level/MapLegend.hpp"

#include <algorithm>

namespace level {
namespace {

// The skeleton's strength goes with the level: these levels have their own, all others the
// strongest.
constexpr LevelRange kSkeletonLevels[] = {{1, 30, "Skeleton1"}, {40, 50, "Skeleton2"}, {60, 70, "Skeleton3"}};

using enum KindRule;
// Keep the values unique: FindKind stops at the first match, so a second row of the same value
// would never be reached.
constexpr KindEntry kEnemies[] = {
    {"worm", Spawn, "Beetle"},
    {"snail", Spawn, "Snail"},
    {"frog", Spawn, "Frog"},
    {"vbird", Spawn, "VerticalBird"},
    {"cactus", Spawn, "Cactus"},
    {"crab", Spawn, "Crab"},
    {"octopus", Spawn, "Octopus"},
    {"bird", Spawn, "Bird"},
    {"skeleton", Spawn, "Skeleton4", kSkeletonLevels},
    {"chain", Spawn, "Chain"},
    {"saw", Spawn, "Saw"},
    {"fireball", Spawn, "FireballHazard"},
    {"spider", Spawn, "Spider"},
    {"turtle", Spawn, "Turtle"},
    {"ffish", Spawn, "FlyingFish"},
    {"hedgehog", Spawn, "Hedgehog"},
    {"sea_fish", SpawnAndSea, "SeaFish"},
};

// "enter" and "exit" share one template, so only the rule tells them apart; "fall" and "spawn"
// name none, which makes Spawns() false for them.
constexpr KindEntry kBonusArea[] = {
    {"enter", PipeEntry, "PipeMarker"},
    {"fall", FallPoint},
    {"spawn", ReturnPoint},
    {"exit", PipeExit, "PipeMarker"},
};

constexpr int kDestroyableBlock = 0;  // Block::BLOCK_TYPE
constexpr int kBonusBlock = 1;
// The property names are per layer: "1" is the look of a destroyable block but the content of a
// bonus block, whose look property stays empty.
constexpr LayerEntry kLayers[] = {
    {.name = "physics", .rule = LayerRule::Colliders},
    {.name = "trap", .rule = LayerRule::Colliders},
    {.name = "player", .rule = LayerRule::PlayerStart},
    {.name = "checkpoint", .rule = LayerRule::Spawn, .templateName = "CheckPoint"},
    {.name = "finish", .rule = LayerRule::Spawn, .templateName = "Finish"},
    {.name = "coins", .rule = LayerRule::Spawn, .templateName = "Coin"},
    {.name = "destroyable_blocks",
     .rule = LayerRule::Block,
     .templateName = "Block",
     .blockType = kDestroyableBlock,
     .lookProperty = "1",
     .contentProperty = "2"},
    {.name = "bonus_blocks",
     .rule = LayerRule::Block,
     .templateName = "Block",
     .blockType = kBonusBlock,
     .contentProperty = "1"},
    {.name = "stand_destroy_blocks", .rule = LayerRule::Spawn, .templateName = "StandDestroyBlock"},
    {.name = "trampoline", .rule = LayerRule::Spawn, .templateName = "TrampOline"},
    {.name = "platform_vertical", .rule = LayerRule::Spawn, .templateName = "VerticalPlatform"},
    {.name = "platform_vertical_multiple", .rule = LayerRule::Spawn, .templateName = "VerticalMultiplePlatform"},
    {.name = "platform_motor", .rule = LayerRule::Spawn, .templateName = "MotorPlatform"},
    {.name = "platform_motor_big", .rule = LayerRule::Spawn, .templateName = "MotorBigPlatform"},
    {.name = "platform_horizontal", .rule = LayerRule::Spawn, .templateName = "HorizontalPlatform"},
    {.name = "platform_zigzag", .rule = LayerRule::Spawn, .templateName = "ZigzagPlatform"},
    {.name = "platform_gravity", .rule = LayerRule::Spawn, .templateName = "GravityPlatform"},
    {.name = "enemies_obstacles", .rule = LayerRule::Barrier, .templateName = "EnemyObstacle"},
    {.name = "hidden_bonus_level", .rule = LayerRule::Kinds, .kinds = kBonusArea},
    {.name = "enemies", .rule = LayerRule::Kinds, .kinds = kEnemies},
};

}  // namespace

std::string_view KindEntry::TemplateFor(int level) const {
  // Both ends of a range count, and a level in a gap falls through to the kind's own template: a
  // skeleton is "Skeleton1" at level 30, but "Skeleton4" at 35 and at 71.
  for (const LevelRange& range : byLevel) {
    if (level >= range.first && level <= range.last) return range.templateName;
  }
  return templateName;
}

// A 0 can mean a listed "0" or an unknown value: among kBlockContents "mush" gives 3, "Mush" gives
// 0.
int CodeOf(std::span<const BlockValue> values, std::string_view value) {
  const auto found = std::find_if(values.begin(), values.end(), [&](const BlockValue& v) { return v.value == value; });
  return found == values.end() ? 0 : found->code;
}

// On a layer without kinds the span is empty, so the result is nullptr for every value.
const KindEntry* LayerEntry::FindKind(std::string_view value) const {
  const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const KindEntry& k) { return k.value == value; });
  return found == kinds.end() ? nullptr : &*found;
}

std::span<const LayerEntry> MapLegend() { return kLayers; }

const LayerEntry* FindLayer(std::string_view name) {
  const auto found =
      std::find_if(std::begin(kLayers), std::end(kLayers), [&](const LayerEntry& l) { return l.name == name; });
  return found == std::end(kLayers) ? nullptr : found;
}

}  // namespace level
