#pragma once

// The player character: turns the input layer's requests into forces on its controller
// (walking, running, crouching, looking up, jumps, drops through one-way platforms, wall
// clinging), publishes its state to its animator, and keeps its power-ups, shield, health,
// death, pipe travel and finish.
//
// Set up on the player's object (tag "Player", layer physics::kPlayer) beside a BoxCollider
// and a WicketController; game/scenes/PlayerTemplate builds the whole thing. Other components
// call the operations below during their frame; the controller consumes the forces in its
// next physics step.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Routine.hpp"
#include "game/core/CanTakeDamage.hpp"
#include "game/core/LevelEvents.hpp"
#include "game/physics/Crushable.hpp"
#include "game/player/CharacterBehaviorParameters.hpp"
#include "game/player/CharacterBehaviorPermissions.hpp"
#include "game/player/CharacterBehaviorState.hpp"
#include "game/player/HiddenObject.hpp"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class SpriteRenderer;
}  // namespace engine

class ControllerPhysicsVolume2D;
class WicketController;

class CharacterBehavior : public engine::Component, public CanTakeDamage, public Crushable {
 public:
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

  // --- engine hooks -------------------------------------------------------------------------
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) final;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // --- reading ------------------------------------------------------------------------------
  /// The record in force: the behaviour volume's while inside one, else the own record. The
  /// record itself: run, walk and crouch write MovementSpeed into it.
  CharacterBehaviorParameters& BehaviorParameters();
  const CharacterBehaviorParameters& BehaviorParameters() const;
  /// Whether the jump restrictions let a jump start now. A body that left the ground without
  /// jumping less than LedgeGraceTime ago still counts as on the ground.
  bool JumpAuthorized() const;
  bool IsDead() const { return BehaviorState.IsDead; }
  bool IsFacingRight() const { return _isFacingRight; }
  /// The horizontal request in force, -1..1; 0 inside the dead zone of ±0.1.
  float NormalizedHorizontalSpeed() const { return _normalizedHorizontalSpeed; }
  /// The controller this character drives; null before creation.
  WicketController* Controller() const { return _controller; }

  // --- the frame's work (Update order) --------------------------------------------------------
  virtual void EveryFrame();
  /// Publishes the state to the animator's parameters that exist (previous frame's results).
  virtual void UpdateAnimator();
  /// Input requests, -1..1, stored for the frame's decisions.
  virtual void SetHorizontalMove(float value);
  virtual void SetVerticalMove(float value);
  virtual void HorizontalMovement();
  virtual void VerticalMovement();
  /// Refreshes the controller's rays rectangle.
  virtual void RecalculateRays();
  /// Ledge probe for the animator.
  virtual void Dangling();
  /// Running at RunSpeed when allowed, on the ground and not crouching.
  virtual void RunStart();
  /// Walking speed again, always.
  virtual void RunStop();
  /// "Jump" pressed: a jump, a drop through a one-way platform or a wall jump; nothing while
  /// touching a ceiling or crouched under one. A press in the air that cannot jump is kept for
  /// JumpBufferTime and jumps on landing.
  virtual void JumpStart();
  /// "Jump" released: cuts the rise once the minimum air time has passed.
  virtual void JumpStop();
  virtual void Grip();
  virtual void ClimbLadder();
  /// A short horizontal burst (or, holding down, a dive); nothing in the game calls it.
  virtual void Dash();
  /// Adds (fx, 0) and (0, fy) every frame for `duration` seconds; "dash" then cools down.
  virtual engine::Routine Boost(float duration, float fx, float fy, std::string name);
  /// Pushes down at twice the gravity until grounded.
  virtual engine::Routine Dive();
  virtual void WallClinging();
  /// Gravity on (restores the saved value if it is 0) or off (saves it, then 0).
  virtual void GravityActive(bool state);
  /// Mirrors the character and its facing.
  virtual void Flip();
  /// The own tunables are in force again.
  virtual void ResetParameters();

  // --- power-ups ------------------------------------------------------------------------------
  /// The star: shield for 20 s, red flicker.
  void GetShield();
  /// MUSHROOM now, the big look after 1 s.
  void GetMushRoom();
  /// FLOWER now, the fire look after 1 s.
  void GetFlower();
  /// NORMAL now, the small look after 1 s.
  void RevertToNormal();

  // --- damage, death and respawn --------------------------------------------------------------
  /// A hit: hurt effect, 0.5 s without contacts between the player's and enemy layers, red
  /// flicker, `damage` off Health; at 0 the level manager's death routine. Instigator unused.
  void TakeDamage(std::int32_t damage, engine::GameObject* instigator) override;
  /// Health up by `health`, at most MaxHealth. Instigator unused.
  virtual void GiveHealth(std::int32_t health, engine::GameObject* instigator);
  /// Dead: death jingle, no collisions, no wall cling, pops up and falls through the level;
  /// barriers go to "Default". Called by the level manager's death routine.
  virtual void Kill();
  /// Crushed by moving ground: the level manager's death routine, as at a trap.
  void Crushed() override;
  /// Alive again at `spawnPoint`, facing right, full health, collisions on.
  virtual void RespawnAt(engine::Vec3 spawnPoint);
  /// Switches off this component, the controller and the body's collider.
  virtual void Disable();
  /// After `delay` seconds the player meets enemies and their hazards again.
  virtual engine::Routine ResetLayerCollision(float delay);

  // --- pipes and finish -----------------------------------------------------------------------
  /// "Down": at a pipe marker, slides 10 units down over 2 s into the other area.
  void GoEnter();
  /// Moves the character from startPos to endPos over `time` seconds (at once for 0 or less),
  /// then into the other area.
  engine::Routine GoThroughIE(engine::Vec3 startPos, engine::Vec3 endPos, float time);
  /// The castle gate: the player's object is deactivated.
  void FinishLevel();

 private:
  engine::Routine StopShield();
  engine::Routine ChangeMushroomCharacter();
  engine::Routine ChangeFlowerCharacter();
  engine::Routine ChangeNormalCharacter();
  engine::Routine ChangeLook(bool flower, bool mushroom);
  void StartFormChange(STATE state, engine::Routine change);
  void Fall();
  void SetEnemyContacts(bool on);
  void SpawnEffect(const std::string& templateName, engine::Vec3 position);
  /// Keeps a press that could not jump for the landing, if the body is in the air.
  void KeepJumpForLanding();
  /// Jumps for a press kept from the air, once on the ground and if it is recent enough.
  void JumpOnLanding();
  ControllerPhysicsVolume2D* OverrideVolume() const;

  /// Asks the level for the player's death (playerDied): the level manager runs it.
  void Die();
  void KeepLevel(const LevelBuilt& built) { _level = built; }

  /// The built level: where the pipes lead, whether there are barriers.
  std::optional<LevelBuilt> _level;
  WicketController* _controller = nullptr;
  engine::Animator* _animator = nullptr;
  engine::Color _initialColor{1, 0, 0, 1};
  engine::Vec3 _initialScale{1.0f};
  engine::Ref<ControllerPhysicsVolume2D> _overrideBehaviorParameters;
  float _originalGravity = 0.0f;
  float _normalizedHorizontalSpeed = 0.0f;
  double _jumpButtonPressTime = 0.0;
  bool _jumpButtonPressed = false;
  bool _jumpButtonReleased = false;
  // A game time before every other.
  static constexpr double kNever = -std::numeric_limits<double>::infinity();
  // Game time of a press kept from the air for the landing, and whether it is still held.
  double _jumpKeptAt = kNever;
  bool _keptJumpHeld = false;
  // Game time of the last physics step that ended on the ground with no jump since.
  double _groundedAt = kNever;
  bool _isFacingRight = true;
  engine::Vec3 _leftOne{-1.0f, 1.0f, 1.0f};
  float _horizontalMove = 0.0f;
  float _verticalMove = 0.0f;
  HiddenObject::TYPE _hiddenType = HiddenObject::TYPE::ENTER;
  int _slidesUnderWay = 0;
};
