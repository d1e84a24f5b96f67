#pragma once

// The map's legend: what the level builder makes of each object layer a map may have, and of
// each kind an object of the "enemies" or "hidden_bonus_level" layer names. The builder, the
// map check and the map guide's tables of layers and kinds (docs/maps.md) all go by this one
// table (a test holds the guide to it), so a new layer or kind is a row here plus the template
// it names.
//
// Names are compared exactly, case and all. An object stands for the whole tile it lies on.

#include <cstdint>
#include <span>
#include <string_view>

namespace level {

/// What the builder makes of each object of a layer.
enum class LayerRule : std::uint8_t {
  Colliders,    ///< a trigger collider shaped after the object (the ground, or a deadly area)
  PlayerStart,  ///< moves the player there: its start and first checkpoint; the last object wins
  Spawn,        ///< the layer's template on the object's tile
  Barrier,      ///< the layer's template; the rightmost barrier is where the camera stops
  Block,        ///< the layer's template, its Block set from the object's properties
  Kinds,        ///< what each property value names (the property's name is not read)
};

/// What the builder makes of a kind, on the tile of the object that names it.
enum class KindRule : std::uint8_t {
  Spawn,        ///< the kind's template
  SpawnAndSea,  ///< the kind's template, and the level's sea (once, at the first)
  PipeEntry,    ///< the kind's template, as a pipe the player goes down into the bonus area
  PipeExit,     ///< the kind's template, as the pipe out of it; the bonus area's right end
  FallPoint,    ///< where the player drops into the bonus area, its left end; spawns nothing
  ReturnPoint,  ///< where the player comes back to the main level; spawns nothing
};

/// A template that levels `first` to `last` use instead of a kind's own.
struct LevelRange {
  int first;
  int last;
  std::string_view templateName;
};

struct KindEntry {
  std::string_view value;  ///< the property value that names the kind
  KindRule rule;
  std::string_view templateName = {};  ///< empty for the points
  std::span<const LevelRange> byLevel = {};

  /// The template of this kind in level `level`.
  std::string_view TemplateFor(int level) const;
  /// The kind makes a thing of its own (the points only mark a place).
  constexpr bool Spawns() const { return !templateName.empty(); }
};

/// A value a block property knows and the number of the Block setting it stands for.
struct BlockValue {
  std::string_view value;
  int code;
};
/// The looks of a destroyable block (`Block::BLOCK_SPRITE_TYPE`); any other value, and none, is 0.
inline constexpr BlockValue kBlockLooks[] = {{"0", 0}, {"1", 1}, {"2", 2}};
/// What a block holds (`Block::ITEM_GENERATE_TYPE`); any other value, and none, is 0 (nothing).
inline constexpr BlockValue kBlockContents[] = {{"coin", 1}, {"star", 2}, {"mush", 3}, {"flower", 4}};
/// The code of `value` among `values`, 0 when it is not one of them.
int CodeOf(std::span<const BlockValue> values, std::string_view value);

struct LayerEntry {
  std::string_view name;
  LayerRule rule;
  std::string_view templateName = {};     ///< Spawn, Barrier and Block
  std::span<const KindEntry> kinds = {};  ///< Kinds
  /// Block: its `Block::BLOCK_TYPE`, and the names of the properties its look (kBlockLooks) and
  /// its content (kBlockContents) are read from; the last property of the name counts. Without
  /// a look property the block keeps its template's look. An object without properties makes
  /// no block.
  int blockType = 0;
  std::string_view lookProperty = {};
  std::string_view contentProperty = {};

  /// The kind that `value` names, or nullptr.
  const KindEntry* FindKind(std::string_view value) const;
};

/// Every layer the builder reads, colliders first ("physics" before "trap").
std::span<const LayerEntry> MapLegend();
/// The entry of the layer called `name`, or nullptr.
const LayerEntry* FindLayer(std::string_view name);

/// The property of a Kinds layer's object that marks what it places, not a kind: a bool saying
/// the enemy is the level's boss, whose defeat clears the level, so that a level with one needs
/// no "finish".
inline constexpr std::string_view kBossProperty = "boss";
/// With kBossProperty: the boss's hit points, a whole number above 0, in place of those of its
/// kind (a stomp or a fireball takes 10).
inline constexpr std::string_view kBossHitPointsProperty = "hp";
/// Whether a property of a Kinds layer's object says something of what it places (the marks
/// above) rather than naming a kind.
constexpr bool IsMark(std::string_view propertyName) {
  return propertyName == kBossProperty || propertyName == kBossHitPointsProperty;
}

/// The template of the sea that a SpawnAndSea kind brings.
inline constexpr std::string_view kSeaTemplate = "Water";

}  // namespace level
