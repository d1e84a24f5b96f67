#pragma once

#include <cstdint>

#include "engine/Component.hpp"

/// A brick or bonus box that the player bumps from below. The level builder sets its kind,
/// look and content right after spawning it; the block reads them when it first starts.
class Block final : public engine::Component {
 public:
  enum class BLOCK_TYPE : std::int32_t { DESTROYABLE_BLOCK = 0, BONUS_BLOCK = 1 };
  enum class BLOCK_SPRITE_TYPE : std::int32_t { TYPE_0 = 0, TYPE_1 = 1, TYPE_2 = 2 };
  enum class ITEM_GENERATE_TYPE : std::int32_t { NONE = 0, COIN = 1, STAR = 2, MUSHROOM = 3, FLOWER = 4 };

  std::int32_t NumberOfAllowedHits = 3;
  BLOCK_TYPE currentBlockType = BLOCK_TYPE::DESTROYABLE_BLOCK;
  BLOCK_SPRITE_TYPE currentBlockSpriteType = BLOCK_SPRITE_TYPE::TYPE_0;
  ITEM_GENERATE_TYPE currentItemGenerateType = ITEM_GENERATE_TYPE::NONE;
  /// Largest horizontal distance, world units, between block and hitter for a hit to count.
  float delta = 1.0f;
};
