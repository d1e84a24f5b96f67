#include "game/objects/Block.hpp"

#include <cmath>
#include <utility>

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/Physics.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/HvDebug.hpp"
#include "game/enemies/GiveDamageToPlayer.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/objects/HvMoveObject.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"

namespace {

// A bounce lifts the block this far, taking this long each way.
constexpr float kBounceHeight = 0.5f;
constexpr float kBounceSeconds = 0.05f;
// A released coin flies this high and back, taking this long each way.
constexpr float kCoinFlight = 8.0f;
constexpr float kCoinSeconds = 0.25f;
// How long a power-up takes to rise out of the block.
constexpr float kStarRiseSeconds = 0.15f;
constexpr float kMushroomRiseSeconds = 0.05f;
constexpr float kFlowerRiseSeconds = 0.15f;
// A breaking brick knocks out the nearest enemy up to this far above it.
constexpr float kEnemyCheckReach = 50.0f;
// The used look of a brick shows this long after its bump starts.
constexpr double kUsedLookDelay = 0.05;
// A broken brick keeps its colliders this long with its sprite hidden, then goes.
constexpr double kBreakSeconds = 0.15;

}  // namespace

void Block::OnStart() {
  _animator = Owner().GetComponentInChildren<engine::Animator>();
  _renderer = Owner().GetComponentInChildren<engine::SpriteRenderer>();
  _restPosition = GetTransform().Position();
  GetSpawnItem();
  GetEffectGenerate();
  numberOfHitsLeft = NumberOfAllowedHits;
  if (currentBlockType == BLOCK_TYPE::BONUS_BLOCK) {
    HvAnimator::UpdateAnimatorBool(_animator, "Off", NumberOfAllowedHits < 1);
    return;
  }
  SetSprite();
}

void Block::GetSpawnItem() {
  // Drawn for every block, so that a mushroom block's content is fixed for its whole life.
  const int r = GetWorld().GetRandom().Range(0, 4);
  switch (currentItemGenerateType) {
    case ITEM_GENERATE_TYPE::COIN:
      SpawnedObject = itemGenerate[0];
      break;
    case ITEM_GENERATE_TYPE::STAR:
      SpawnedObject = itemGenerate[1];
      break;
    case ITEM_GENERATE_TYPE::MUSHROOM:
      // One mushroom block in four holds a flower instead.
      SpawnedObject = itemGenerate[r < 3 ? 2 : 3];
      break;
    case ITEM_GENERATE_TYPE::FLOWER:
      SpawnedObject = itemGenerate[3];
      break;
    case ITEM_GENERATE_TYPE::NONE:
      SpawnedObject.clear();
      break;
  }
}

void Block::GetEffectGenerate() {
  effectGenerate = effectGenerateArr[static_cast<std::size_t>(currentBlockSpriteType)];
}

void Block::SetSprite() {
  if (_animator) _animator->SetEnabled(false);
  if (_renderer) _renderer->sprite = blockSprite[static_cast<std::size_t>(currentBlockSpriteType)];
}

void Block::SetSpriteOff() {
  if (_renderer) _renderer->sprite = blockSpriteOff[static_cast<std::size_t>(currentBlockSpriteType)];
}

engine::Vec3 Block::Centre() const {
  const auto* box = Owner().GetComponent<engine::BoxCollider>();
  const engine::Vec3 at = GetTransform().Position();
  return box ? engine::Vec3(box->WorldBounds().Center(), at.z) : at;
}

void Block::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().GetComponent<RaycastController>()) return;
  const engine::Vec3 centre = Centre();
  const engine::Vec3 hitter = other.Owner().GetTransform().Position();
  // Below 1 (not only at 0): a block set up with no hits, or fewer, is inert. Until a bumped
  // block is back in place the bump goes on: a body still rising after its head met the block
  // meets it again on its way down, and that is no second hit.
  const bool bouncing = GetTransform().Position() != _restPosition;
  if (std::abs(centre.x - hitter.x) > delta || numberOfHitsLeft < 1 || bouncing) return;
  if (HeadMeetsTheBottom(other)) {
    const bool content = currentItemGenerateType != ITEM_GENERATE_TYPE::NONE;
    if (currentBlockType == BLOCK_TYPE::DESTROYABLE_BLOCK && !content) Break();
    if (content) {
      ReleaseItem();
    } else if (currentBlockType == BLOCK_TYPE::BONUS_BLOCK) {
      Bounce();
    } else {
      StartRoutine(DisableSprite());
    }
  }
  if (numberOfHitsLeft == 0 && currentBlockType == BLOCK_TYPE::BONUS_BLOCK) {
    HvAnimator::UpdateAnimatorBool(_animator, "Off", true);
  }
}

// The hitter's head at the block's underside: its top no higher than the block's bottom (within
// the distance at which shapes touch). A body beside the block, walking into its side, reaches
// above its bottom.
bool Block::HeadMeetsTheBottom(const engine::Collider& hitter) const {
  const auto* box = Owner().GetComponent<engine::BoxCollider>();
  const float bottom = box ? box->WorldBounds().min.y : GetTransform().Position().y;
  return hitter.WorldBounds().max.y <= bottom + engine::kContactOffset;
}

void Block::Break() {
  CheckEnemyUp();
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayCharacterDestroyBlock();
  const engine::Vec3 centre = Centre();
  if (!effectGenerate.empty()) {
    GetWorld().Spawn(effectGenerate, centre + engine::Vec3(0.0f, kBreakEffectRise, 0.0f), GetTransform().Rotation());
  }
}

void Block::ReleaseItem() {
  --numberOfHitsLeft;
  const engine::Vec3 from = Centre();  // before the bounce moves the block
  engine::GameObject* item = SpawnedObject.empty() ? nullptr : GetWorld().Spawn(SpawnedObject, from);
  Bounce();
  if (!item) return;
  if (auto* collider = item->GetComponent<engine::Collider>()) collider->SetEnabled(false);
  const auto rise = [&](float seconds) {
    if (AudioManager* audio = AudioManager::Instance(GetWorld())) {
      audio->PlayCharacterHitBlock();
      audio->PlayMushRoomAppear();
    }
    const auto* box = Owner().GetComponent<engine::BoxCollider>();
    const float height = box ? box->WorldBounds().Size().y : 0.0f;
    StartRoutine(HvMoveObject::MoveObject(*item, from, {from.x, from.y + height, 0.0f}, seconds));
  };
  switch (currentItemGenerateType) {
    case ITEM_GENERATE_TYPE::COIN:
      if (AudioManager* audio = AudioManager::Instance(GetWorld())) {
        audio->PlayCharacterHitCoin();
        audio->PlayCharacterHitBlock();
      }
      if (GameManager* registry = GameManager::Of(GetWorld())) ++registry->_gotCoin;
      StartRoutine(HvMoveObject::BounceObject(*item, from, {from.x, from.y + kCoinFlight, 0.0f}, kCoinSeconds));
      break;
    case ITEM_GENERATE_TYPE::STAR:
      rise(kStarRiseSeconds);
      break;
    case ITEM_GENERATE_TYPE::MUSHROOM:
      // Also when the block's draw gave it the flower.
      rise(kMushroomRiseSeconds);
      break;
    case ITEM_GENERATE_TYPE::FLOWER:
      rise(kFlowerRiseSeconds);
      break;
    case ITEM_GENERATE_TYPE::NONE:
      break;
  }
}

void Block::Bounce() {
  const engine::Vec3 at = GetTransform().Position();
  StartRoutine(HvMoveObject::BounceObject(Owner(), at, {at.x, at.y + kBounceHeight, 0.0f}, kBounceSeconds));
  if (currentBlockType == BLOCK_TYPE::DESTROYABLE_BLOCK) StartRoutine(ChangeSprite());
}

engine::Routine Block::ChangeSprite() {
  co_await engine::WaitSeconds{kUsedLookDelay};
  SetSpriteOff();
}

engine::Routine Block::DisableSprite() {
  if (_renderer) _renderer->visible = false;
  // Once per block, however often it is hit on its way out.
  if (!std::exchange(_broken, true)) {
    if (GameManager* registry = GameManager::Of(GetWorld())) ++registry->blocksBroken;
  }
  co_await engine::WaitSeconds{kBreakSeconds};
  GetWorld().Destroy(Owner());
}

void Block::CheckEnemyUp() {
  const engine::RaycastHit hit =
      HvDebug::RayCast(GetWorld(), engine::Vec2(Centre()), {0.0f, 1.0f}, kEnemyCheckReach,
                       engine::LayerMask::Of(physics::kEnemies), engine::Color::Yellow(), true);
  if (!hit) return;
  if (auto* enemy = hit.collider->Owner().GetComponent<GiveDamageToPlayer>()) enemy->Die();
}
