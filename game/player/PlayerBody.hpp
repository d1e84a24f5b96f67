#pragma once

// What the player character's jobs work on together: its settings and its state, and the parts
// of its object they drive. CharacterBehavior is one (these are its fields); each job
// (PlayerMotion, PlayerForms, PlayerLife, PlayerPipes) is handed it and the component.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "game/core/LevelEvents.hpp"
#include "game/player/CharacterBehaviorParameters.hpp"
#include "game/player/CharacterBehaviorPermissions.hpp"
#include "game/player/CharacterBehaviorState.hpp"

namespace engine {
class Animator;
class BoxCollider;
}  // namespace engine

class WicketController;

/// The red the character flickers in with the shield and on a hit.
inline constexpr engine::Color kRedFlicker{1, 20.0f / 255.0f, 20.0f / 255.0f, 1};

/// Spawns the effect template `templateName` at `position` with the character `self`'s rotation;
/// nothing for an empty name.
void SpawnEffect(engine::Component& self, const std::string& templateName, engine::Vec3 position);

struct PlayerBody {
  /// The power-up form.
  enum class STATE : std::int32_t { NORMAL = 0, MUSHROOM = 1, FLOWER = 2 };

  /// The head area tested before standing up from a crouch; none ends a crouch at once.
  engine::Ref<engine::BoxCollider> HeadCollider;
  /// Current health; MaxHealth at creation and on respawn.
  std::int32_t Health = 0;
  CharacterBehaviorState BehaviorState;
  /// The character's own tunables (a behaviour volume's record replaces them while inside).
  CharacterBehaviorParameters DefaultBehaviorParameters;
  CharacterBehaviorPermissions Permissions;
  /// Templates spawned at the feet on landing and at the body on a hit; empty for none.
  std::string TouchTheGroundEffect;
  std::string HurtEffect;
  /// Seconds a drop through a one-way platform keeps one-way platforms out of the rays.
  float OneWayPlatformsJumpCollisionOffDuration = 0.3f;
  /// Seconds a jump off a moving platform keeps moving platforms out of the rays.
  float MovingPlatformsJumpCollisionOffDuration = 0.05f;

  /// The power-up form; set at once, the look follows a second later.
  STATE currentState = STATE::NORMAL;
  /// A form change is under way (1 s); damage sources leave the player alone meanwhile.
  bool hidenState = false;
  /// The star shield (20 s): damage sources touching the player are defeated instead.
  bool hasShield = false;
  /// Sliding through a pipe: the frame work is suspended.
  bool goThrough = false;
  /// Standing at a pipe marker; posXGoThrough is its x.
  bool canGoThrough = false;
  float posXGoThrough = 0.0f;

  /// The controller on the same object, found at creation; none leaves the body still.
  WicketController* controller = nullptr;
  /// The character's animator, found when first started, if any.
  engine::Animator* animator = nullptr;
  /// The level as it was built: where the pipes lead, whether it has barriers.
  std::optional<LevelBuilt> level;
};
