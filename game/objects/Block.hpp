#pragma once

// A brick or bonus box that the player bumps from below. The level builder sets its kind, look
// and content right after spawning it; the block reads them when it first starts.
//
// A bumped block breaks (a brick with no content: the first enemy above it is knocked out), or
// bounces and releases its item until its allowed hits are used up, or only bounces (a bonus
// box with no content). A coin released is counted at once.
//
// Set up (game/scenes/BlockTemplates builds it): the object sits at the top-left corner of its
// tile, on a layer no controller stands on, with a BoxCollider trigger over the tile through
// which hits arrive (its height is how far released items rise); a child carries the solid body
// the controllers stand on and bump their heads against; a sprite renderer and an animator with
// a bool "Off" (the bonus box's used look) sit on the object or a child. The rules measure from
// the middle of the trigger (the tile's centre): a hitter's position, the middle of its body, is
// compared with it, and items appear there.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Routine.hpp"
#include "engine/Sprite.hpp"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class Block : public engine::Component {
 public:
  enum class BLOCK_TYPE : std::int32_t { DESTROYABLE_BLOCK = 0, BONUS_BLOCK = 1 };
  enum class BLOCK_SPRITE_TYPE : std::int32_t { TYPE_0 = 0, TYPE_1 = 1, TYPE_2 = 2 };
  enum class ITEM_GENERATE_TYPE : std::int32_t { NONE = 0, COIN = 1, STAR = 2, MUSHROOM = 3, FLOWER = 4 };

  /// Item-releasing hits the block accepts; below 1 the block ignores every contact.
  std::int32_t NumberOfAllowedHits = 3;
  /// Hits still accepted, from NumberOfAllowedHits when the block starts.
  std::int32_t numberOfHitsLeft = 0;
  /// The item template released, chosen at the start from itemGenerate; empty for none.
  std::string SpawnedObject;
  /// The break-effect template, chosen at the start from effectGenerateArr.
  std::string effectGenerate;
  BLOCK_TYPE currentBlockType = BLOCK_TYPE::DESTROYABLE_BLOCK;
  /// Set for bricks; a bonus box keeps its template's value.
  BLOCK_SPRITE_TYPE currentBlockSpriteType = BLOCK_SPRITE_TYPE::TYPE_0;
  ITEM_GENERATE_TYPE currentItemGenerateType = ITEM_GENERATE_TYPE::NONE;
  /// A brick's look and its used look, by sprite type.
  std::array<engine::Sprite, 3> blockSprite;
  std::array<engine::Sprite, 3> blockSpriteOff;
  /// Item templates: coin, star, mushroom, flower.
  std::array<std::string, 4> itemGenerate;
  /// Break-effect templates, by sprite type.
  std::array<std::string, 3> effectGenerateArr;
  /// Largest horizontal distance, world units, between block and hitter for a hit to count.
  float delta = 1.0f;

  /// A broken brick's effect appears this far above the block's middle.
  static constexpr float kBreakEffectRise = 2.5f;

  void OnStart() override;
  /// A hit: a body with a raycast controller whose head meets the block from below (the top of
  /// its collider at the block's bottom, not above it: a touch on a side is no hit), its middle
  /// at most `delta` to either side, while the block is in place (a bumped block ignores
  /// contacts until its bounce is over).
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  /// Knocks out the nearest enemy on a ray 50 units straight up from the block.
  virtual void CheckEnemyUp();

 private:
  void GetSpawnItem();
  void GetEffectGenerate();
  void SetSprite();
  void SetSpriteOff();
  void Bounce();
  void ReleaseItem();
  void Break();
  engine::Routine ChangeSprite();
  engine::Routine DisableSprite();
  /// The middle of the block's trigger: where hitters are measured from and items appear.
  engine::Vec3 Centre() const;
  bool HeadMeetsTheBottom(const engine::Collider& hitter) const;

  engine::Animator* _animator = nullptr;
  engine::SpriteRenderer* _renderer = nullptr;
  /// Where the block rests; away from it, it is still bouncing from a bump.
  engine::Vec3 _restPosition{0.0f};
  bool _broken = false;
};
