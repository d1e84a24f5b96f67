#include "game/player/CharacterBehavior.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/HvDebug.hpp"
#include "game/core/HvImage.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/physics/ControllerPhysicsVolume2D.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"

namespace {

// Requests within this of zero count as none.
constexpr float kDeadZone = 0.1f;
// A dash needs the stick above this; a dive below its negative.
constexpr float kDashVerticalLimit = 0.8f;
// How far a drop through a one-way platform first moves the body down.
constexpr float kDropDistance = 0.1f;
// Frames to wait before refreshing the rays after the crouch changed.
constexpr float kRecalculateRaysFrames = 10.0f;
constexpr engine::Color kDanglingRayColor{0, 0, 0, 1};
// Frame times add up in floats: a window's end is met within this many seconds.
constexpr double kTimeTolerance = 1e-6;

float Lerp(float from, float to, float t) { return from + (to - from) * t; }
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// The upward speed that reaches `height` against `gravity`. A height of 0 or less (the stock
// wall-jump height is negative) gives no lift instead of the root of a negative number.
float LaunchSpeed(float height, float gravity) {
  return height > 0.0f ? std::sqrt(2.0f * height * std::abs(gravity)) : 0.0f;
}

bool IsOnLayer(const engine::GameObject* object, int a, int b) {
  return object && (object->Layer() == a || object->Layer() == b);
}

}  // namespace

// --- set-up ----------------------------------------------------------------------------------

void CharacterBehavior::OnCreate() {
  BehaviorState = CharacterBehaviorState{};
  if (GameManager* registry = GameManager::Of(GetWorld())) {
    registry->events.levelBuilt.Listen(*this, &CharacterBehavior::KeepLevel);
  }
  _controller = Owner().GetComponent<WicketController>();
  _initialScale = GetTransform().LocalScale();
  Health = BehaviorParameters().MaxHealth;
  goThrough = canGoThrough = false;
  OneWayPlatformsJumpCollisionOffDuration = 0.3f;
  MovingPlatformsJumpCollisionOffDuration = 0.05f;
  if (const auto* renderer = Owner().GetComponentInChildren<engine::SpriteRenderer>(true)) {
    _initialColor = renderer->material.ColorOr({1, 0, 0, 1});
  }
}

void CharacterBehavior::OnStart() {
  _animator = Owner().GetComponentInChildren<engine::Animator>(true);
  _isFacingRight = GetTransform().LocalScale().x > 0.0f;
  if (_controller) _originalGravity = _controller->Parameters().Gravity;
  BehaviorState.Initialize();
  BehaviorState.CanJump = true;
  BehaviorState.NumberOfJumpsLeft = BehaviorParameters().NumberOfJumps;
}

CharacterBehaviorParameters& CharacterBehavior::BehaviorParameters() {
  ControllerPhysicsVolume2D* volume = OverrideVolume();
  return volume ? volume->BehaviorParameters : DefaultBehaviorParameters;
}

const CharacterBehaviorParameters& CharacterBehavior::BehaviorParameters() const {
  const ControllerPhysicsVolume2D* volume = OverrideVolume();
  return volume ? volume->BehaviorParameters : DefaultBehaviorParameters;
}

ControllerPhysicsVolume2D* CharacterBehavior::OverrideVolume() const {
  return GetWorld().Resolve(_overrideBehaviorParameters);
}

// --- the frame -------------------------------------------------------------------------------

void CharacterBehavior::OnFrame() {
  if (goThrough || !_controller) return;
  EveryFrame();
}

void CharacterBehavior::OnPhysicsStep() {
  if (!_controller) return;
  if (_controller->State.JustGotGrounded) BehaviorState.NumberOfJumpsLeft = BehaviorParameters().NumberOfJumps;
  if (_controller->State.IsGrounded()) _groundedAt = GetWorld().GetTime().Now();
}

void CharacterBehavior::EveryFrame() {
  CharacterBehaviorState& s = BehaviorState;
  if (BehaviorParameters().UseDefaultMotiva) UpdateAnimator();
  if (s.IsDead) {
    _controller->SetHorizontalForce(0.0f);
    return;
  }
  GravityActive(true);
  HorizontalMovement();
  VerticalMovement();
  s.UpdateReset();
  if (_controller->State.JustGotGrounded) s.Jumping = s.DoubleJumping = false;
  JumpOnLanding();
  ClimbLadder();
  Grip();
  WallClinging();
  Dangling();
  if (s.Dashing) {
    GravityActive(false);
    _controller->SetVerticalForce(0.0f);
  }

  // Releasing "Jump" cuts the rise once the minimum air time has passed; a release during the
  // fall is forgotten.
  const CharacterBehaviorParameters& p = BehaviorParameters();
  const float vSpeed = _controller->Speed().y;
  const double now = GetWorld().GetTime().Now();
  if (Permissions.JumpEnabled && _jumpButtonPressTime != 0.0 && now - _jumpButtonPressTime >= p.JumpMinimumAirTime &&
      vSpeed > std::sqrt(std::abs(_controller->Parameters().Gravity)) && _jumpButtonReleased &&
      (!_jumpButtonPressed || s.Jetpacking)) {
    _jumpButtonReleased = false;
    if (p.JumpIsProportionalToThePressTime) {
      _jumpButtonPressTime = 0.0;
      _controller->SetVerticalForce(0.0f);
    }
  }
  if (_jumpButtonReleased && _controller->Speed().y <= 0.0f) _jumpButtonReleased = false;
}

void CharacterBehavior::UpdateAnimator() {
  if (!_animator) return;
  const WicketControllerState& c = _controller->State;
  const CharacterBehaviorState& s = BehaviorState;
  engine::Animator* a = _animator;
  HvAnimator::UpdateAnimatorBool(a, "Grounded", c.IsGrounded());
  HvAnimator::UpdateAnimatorFloat(a, "Speed", std::abs(_normalizedHorizontalSpeed));
  HvAnimator::UpdateAnimatorFloat(a, "vSpeed", _controller->Speed().y);
  HvAnimator::UpdateAnimatorBool(a, "Running", s.Running);
  HvAnimator::UpdateAnimatorBool(a, "Dashing", s.Dashing);
  HvAnimator::UpdateAnimatorBool(a, "Crouching", s.Crouching);
  HvAnimator::UpdateAnimatorBool(a, "LookingUp", s.LookingUp);
  HvAnimator::UpdateAnimatorBool(a, "WallClinging", s.WallClinging);
  HvAnimator::UpdateAnimatorBool(a, "Jetpacking", s.Jetpacking);
  HvAnimator::UpdateAnimatorBool(a, "Diving", s.Diving);
  HvAnimator::UpdateAnimatorBool(a, "LadderClimbing", s.LadderClimbing);
  HvAnimator::UpdateAnimatorFloat(a, "LadderClimbingSpeed", s.LadderClimbingSpeed);
  HvAnimator::UpdateAnimatorBool(a, "FiringStop", s.FiringStop);
  HvAnimator::UpdateAnimatorBool(a, "Firing", s.Firing);
  HvAnimator::UpdateAnimatorInteger(a, "FiringDirection", s.FiringDirection);
  HvAnimator::UpdateAnimatorBool(a, "MeleeAttacking", s.MeleeAttacking);
  HvAnimator::UpdateAnimatorBool(a, "Jumping", s.Jumping);
  HvAnimator::UpdateAnimatorBool(a, "DoubleJumping", s.DoubleJumping);
  HvAnimator::UpdateAnimatorBool(a, "JustStartedJumping", s.JustStartedJumping);
  HvAnimator::UpdateAnimatorBool(a, "CollidingLeft", c.IsCollidingLeft);
  HvAnimator::UpdateAnimatorBool(a, "CollidingRight", c.IsCollidingRight);
  HvAnimator::UpdateAnimatorBool(a, "Dangling", s.Dangling);
}

void CharacterBehavior::SetHorizontalMove(float value) { _horizontalMove = value; }

void CharacterBehavior::SetVerticalMove(float value) { _verticalMove = value; }

void CharacterBehavior::HorizontalMovement() {
  if (!BehaviorState.CanMoveFreely) return;
  if (_horizontalMove > kDeadZone) {
    _normalizedHorizontalSpeed = _horizontalMove;
    if (!_isFacingRight) Flip();
  } else if (_horizontalMove < -kDeadZone) {
    _normalizedHorizontalSpeed = _horizontalMove;
    if (_isFacingRight) Flip();
  } else {
    _normalizedHorizontalSpeed = 0.0f;
  }

  const WicketControllerParameters& c = _controller->Parameters();
  const float acceleration = _controller->State.IsGrounded() ? c.SpeedAccelerationOnGround : c.SpeedAccelerationInAir;
  const float dt = GetWorld().GetTime().DeltaTime();
  const CharacterBehaviorParameters& p = BehaviorParameters();
  const float current = _controller->Speed().x;
  const float target = _normalizedHorizontalSpeed * p.MovementSpeed;
  float speed = p.SmoothMovement ? Lerp(current, target, Clamp01(acceleration * dt)) : target;

  // Surfaces with a SurfaceModifier: above 1 divides the speed, below 1 eases towards it.
  const float friction = _controller->Friction();
  if (friction > 1.0f) {
    speed /= friction;
  } else if (friction > 0.0f && friction < 1.0f) {
    speed = Lerp(current, speed, Clamp01(dt * friction * 10.0f));
  }
  _controller->SetHorizontalForce(speed);
}

void CharacterBehavior::Flip() {
  engine::Vec3 scale = GetTransform().LocalScale();
  scale.x = -scale.x;
  GetTransform().SetLocalScale(scale);
  _isFacingRight = scale.x > 0.0f;
}

void CharacterBehavior::VerticalMovement() {
  CharacterBehaviorState& s = BehaviorState;
  const bool grounded = _controller->State.IsGrounded();
  s.LookingUp = _verticalMove > 0.0f && grounded;
  if (_controller->State.JustGotGrounded) SpawnEffect(TouchTheGroundEffect, _controller->BottomPosition());
  if (!s.CanMoveFreely) return;

  CharacterBehaviorParameters& p = BehaviorParameters();
  if (_verticalMove < -kDeadZone && grounded && Permissions.CrouchEnabled) {
    s.Crouching = true;
    p.MovementSpeed = p.CrouchSpeed;
    s.Running = false;
  } else if (s.Crouching) {
    const engine::BoxCollider* head = GetWorld().Resolve(HeadCollider);
    if (!head) {
      s.Crouching = false;
      return;
    }
    // Stand up only where the head fits.
    const engine::Bounds area = head->WorldBounds();
    if (GetWorld().GetPhysics().OverlapCircle(area.Center(), area.Size().x * 0.5f, _controller->PlatformMask)) {
      s.CanJump = false;
    } else {
      if (!s.Running) p.MovementSpeed = p.WalkSpeed;
      s.Crouching = false;
      s.CanJump = true;
    }
  }

  if (s.CrouchingPreviously != s.Crouching) {
    Invoke("RecalculateRays", kRecalculateRaysFrames * GetWorld().GetTime().DeltaTime(), [this] { RecalculateRays(); });
  }
  s.CrouchingPreviously = s.Crouching;
}

void CharacterBehavior::RecalculateRays() {
  if (_controller) _controller->SetRaysParameters();
}

void CharacterBehavior::Dangling() {
  const CharacterBehaviorParameters& p = BehaviorParameters();
  if (!Permissions.DanglingEnabled || !_controller->State.IsGrounded()) {
    BehaviorState.Dangling = false;
    return;
  }
  engine::Vec3 offset = p.DanglingRaycastOrigin;
  if (!_isFacingRight) offset *= _leftOne;
  const engine::Vec2 origin = engine::Vec2(GetTransform().Position() + offset);
  const engine::LayerMask mask =
      _controller->PlatformMask | _controller->OneWayPlatformMask | _controller->MovingOneWayPlatformMask;
  const engine::RaycastHit hit = HvDebug::RayCast(GetWorld(), origin, {0.0f, -1.0f}, p.DanglingRaycastLength, mask,
                                                  kDanglingRayColor, _controller->Parameters().DrawRaycastsGizmos);
  BehaviorState.Dangling = !hit;
}

void CharacterBehavior::RunStart() {
  CharacterBehaviorState& s = BehaviorState;
  if (!_controller || !Permissions.RunEnabled || !s.CanMoveFreely || !_controller->State.IsGrounded() || s.Crouching) {
    return;
  }
  CharacterBehaviorParameters& p = BehaviorParameters();
  p.MovementSpeed = p.RunSpeed;
  s.Running = true;
}

void CharacterBehavior::RunStop() {
  CharacterBehaviorParameters& p = BehaviorParameters();
  p.MovementSpeed = p.WalkSpeed;
  BehaviorState.Running = false;
}

// --- jumps -----------------------------------------------------------------------------------

bool CharacterBehavior::JumpAuthorized() const {
  switch (BehaviorParameters().JumpRestrictions) {
    case CharacterBehaviorParameters::JumpBehavior::CanJumpAnywhere:
    case CharacterBehaviorParameters::JumpBehavior::CanJumpAnywhereAnyNumberOfTimes:
      return true;
    case CharacterBehaviorParameters::JumpBehavior::CanJumpOnGround: {
      if (!_controller) return false;
      const float grace = BehaviorParameters().LedgeGraceTime;
      return _controller->State.IsGrounded() ||
             (grace > 0.0f && GetWorld().GetTime().Now() - _groundedAt <= grace + kTimeTolerance);
    }
    case CharacterBehaviorParameters::JumpBehavior::CantJump:
      break;
  }
  return false;
}

void CharacterBehavior::JumpStart() {
  CharacterBehaviorState& s = BehaviorState;
  // A crouch held down by a low ceiling (the stand-up test clears CanJump) allows no jump either:
  // the head would only bump the ceiling.
  const bool heldDown = s.Crouching && !s.CanJump;
  _jumpKeptAt = kNever;
  if (!_controller || !Permissions.JumpEnabled || s.IsDead || _controller->State.IsCollidingAbove || heldDown) {
    return;
  }
  if (!JumpAuthorized()) {
    KeepJumpForLanding();
    return;
  }
  const CharacterBehaviorParameters& p = BehaviorParameters();
  const bool grounded = _controller->State.IsGrounded();
  s.CanJump = true;
  if (!grounded && !s.LadderClimbing && !s.WallClinging && s.NumberOfJumpsLeft < 1) {
    s.CanJump = false;
    if (p.JumpRestrictions != CharacterBehaviorParameters::JumpBehavior::CanJumpAnywhereAnyNumberOfTimes) {
      KeepJumpForLanding();
      return;
    }
  }
  // Whatever follows leaves the ground on purpose: no grace for a second jump.
  _groundedAt = kNever;

  const engine::GameObject* standingOn = _controller->StandingOn();
  if (_verticalMove < 0.0f && grounded &&
      IsOnLayer(standingOn, physics::kOneWayPlatforms, physics::kMovingOneWayPlatforms)) {
    // Down + jump drops through the platform; no jump is made or used up.
    const engine::Vec3 at = GetTransform().Position();
    GetTransform().SetPosition({at.x, at.y - kDropDistance, 0.0f});
    StartRoutine(_controller->DisableCollisionsWithOneWayPlatforms(OneWayPlatformsJumpCollisionOffDuration));
    _controller->DetachFromMovingPlatform();
    return;
  }
  if (_verticalMove >= 0.0f && grounded &&
      IsOnLayer(standingOn, physics::kMovingPlatforms, physics::kMovingOneWayPlatforms)) {
    // Keeps a rising platform from catching the body again right away.
    StartRoutine(_controller->DisableCollisionsWithMovingPlatforms(MovingPlatformsJumpCollisionOffDuration));
    _controller->DetachFromMovingPlatform();
  }

  s.Jumping = true;
  if (s.NumberOfJumpsLeft != p.NumberOfJumps) s.DoubleJumping = true;
  s.JustStartedJumping = true;
  s.LadderClimbing = false;
  s.Gripping = false;
  s.CanMoveFreely = true;
  --s.NumberOfJumpsLeft;

  GravityActive(true);
  _jumpButtonPressTime = GetWorld().GetTime().Now();
  _jumpButtonPressed = true;
  _jumpButtonReleased = false;
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayCharacterJump();

  const float gravity = _controller->Parameters().Gravity;
  if (s.WallClinging) {
    const float away = _controller->State.IsCollidingRight ? -1.0f : 1.0f;
    _controller->SlowFall(0.0f);
    _controller->AddForce({away * p.WallJumpForce.x, LaunchSpeed(p.WallJumpForce.y, gravity)});
    s.WallClinging = false;
    return;
  }
  _controller->SetVerticalForce(LaunchSpeed(p.JumpHeight, gravity));
}

void CharacterBehavior::JumpStop() {
  _jumpButtonPressed = false;
  _jumpButtonReleased = true;
  _keptJumpHeld = false;
}

void CharacterBehavior::KeepJumpForLanding() {
  if (_controller->State.IsGrounded() || BehaviorParameters().JumpBufferTime <= 0.0f) return;
  _jumpKeptAt = GetWorld().GetTime().Now();
  _keptJumpHeld = true;
}

void CharacterBehavior::JumpOnLanding() {
  if (_jumpKeptAt == kNever || !_controller->State.IsGrounded()) return;
  const bool recent = GetWorld().GetTime().Now() - _jumpKeptAt <= BehaviorParameters().JumpBufferTime + kTimeTolerance;
  const bool held = _keptJumpHeld;
  _jumpKeptAt = kNever;
  if (!recent) return;
  JumpStart();
  // Released before the landing: the jump is cut as that release would have cut it.
  if (!held) JumpStop();
}

void CharacterBehavior::WallClinging() {
  CharacterBehaviorState& s = BehaviorState;
  if (!Permissions.WallClingingEnabled) return;
  const WicketControllerState& c = _controller->State;
  if (!c.IsCollidingLeft && !c.IsCollidingRight) s.WallClinging = false;
  if (!s.CanMoveFreely) return;
  if (c.IsGrounded()) {
    s.WallClinging = false;
    _controller->SlowFall(0.0f);
    return;
  }
  if ((c.IsCollidingRight && _horizontalMove > kDeadZone) || (c.IsCollidingLeft && _horizontalMove < -kDeadZone)) {
    if (_controller->Speed().y < 0.0f) {
      s.WallClinging = true;
      _controller->SlowFall(BehaviorParameters().WallClingingSlowFactor);
    }
    return;
  }
  s.WallClinging = false;
  _controller->SlowFall(0.0f);
}

void CharacterBehavior::GravityActive(bool state) {
  if (!_controller) return;
  float& gravity = _controller->Parameters().Gravity;
  if (state) {
    if (gravity == 0.0f) gravity = _originalGravity;
    return;
  }
  if (gravity != 0.0f) _originalGravity = gravity;
  gravity = 0.0f;
}

// --- abilities the game's levels do not use ----------------------------------------------------

void CharacterBehavior::Grip() {
  if (BehaviorState.Gripping) GravityActive(false);
}

void CharacterBehavior::ClimbLadder() {
  CharacterBehaviorState& s = BehaviorState;
  const auto stop = [this] {
    _controller->SetHorizontalForce(0.0f);
    _controller->SetVerticalForce(0.0f);
    GravityActive(false);
  };
  if (s.LadderColliding) {
    if (_verticalMove > kDeadZone && !s.LadderClimbing && !s.LadderTopColliding && !s.Jetpacking) {
      s.LadderClimbing = true;
      _controller->CollisionsOn();
      s.CanMoveFreely = false;
      s.LadderClimbingSpeed = 0.0f;
      stop();
    }
    if (s.LadderClimbing) {
      s.CanShoot = false;
      GravityActive(false);
      if (!s.LadderTopColliding) _controller->CollisionsOn();
      _controller->SetVerticalForce(_verticalMove * BehaviorParameters().LadderSpeed);
      s.LadderClimbingSpeed = std::abs(_verticalMove);
    }
    if (!s.LadderTopColliding) _controller->CollisionsOn();
    if (s.LadderClimbing && _controller->State.IsGrounded() && !s.LadderTopColliding) {
      s.LadderColliding = s.LadderClimbing = false;
      s.LadderClimbingSpeed = 0.0f;
      s.CanMoveFreely = true;
      GravityActive(true);
    }
  }
  if (s.LadderTopColliding && _verticalMove < -kDeadZone && !s.LadderClimbing && _controller->State.IsGrounded()) {
    _controller->CollisionsOff();
    GetTransform().Translate({0.0f, -kDropDistance, 0.0f});
    s.CanMoveFreely = false;
    s.LadderClimbing = true;
    s.LadderClimbingSpeed = 0.0f;
    stop();
  }
}

void CharacterBehavior::Dash() {
  CharacterBehaviorState& s = BehaviorState;
  if (!_controller || !Permissions.DashEnabled || s.IsDead || !s.CanMoveFreely) return;
  const CharacterBehaviorParameters& p = BehaviorParameters();
  if (_verticalMove > -kDashVerticalLimit && s.CanDash) {
    s.Dashing = true;
    s.CanDash = false;
    StartRoutine(Boost(p.DashDuration, p.DashForce * (_isFacingRight ? 1.0f : -1.0f), 0.0f, "dash"));
  }
  if (_verticalMove < -kDashVerticalLimit) {
    _controller->CollisionsOn();
    StartRoutine(Dive());
  }
}

engine::Routine CharacterBehavior::Boost(float duration, float fx, float fy, std::string name) {
  for (float elapsed = 0.0f; elapsed < duration; elapsed += GetWorld().GetTime().DeltaTime()) {
    if (fx != 0.0f) _controller->AddForce({fx, 0.0f});
    if (fy != 0.0f) _controller->AddForce({0.0f, fy});
    co_await engine::NextFrame{};
  }
  if (name != "dash") co_return;
  BehaviorState.Dashing = false;
  GravityActive(true);
  co_await engine::WaitSeconds{BehaviorParameters().DashCooldown};
  BehaviorState.CanDash = true;
}

engine::Routine CharacterBehavior::Dive() {
  BehaviorState.Diving = true;
  while (!_controller->State.IsGrounded()) {
    _controller->SetVerticalForce(-2.0f * std::abs(_controller->Parameters().Gravity));
    co_await engine::NextFrame{};
  }
  BehaviorState.Diving = false;
}

void CharacterBehavior::ResetParameters() { _overrideBehaviorParameters.Reset(); }

void CharacterBehavior::SpawnEffect(const std::string& templateName, engine::Vec3 position) {
  if (!templateName.empty()) GetWorld().Spawn(templateName, position, GetTransform().Rotation());
}

// --- power-ups -------------------------------------------------------------------------------

namespace {

constexpr double kShieldSeconds = 20.0;
constexpr double kFormChangeSeconds = 1.0;
constexpr double kHitContactsOffSeconds = 0.5;
// Red for the shield and for hits, a pale see-through white while the form changes.
constexpr engine::Color kRedFlicker{1, 20.0f / 255.0f, 20.0f / 255.0f, 1};
constexpr engine::Color kFormFlicker{1, 1, 1, 50.0f / 255.0f};
constexpr float kShieldFlickerSpeed = 0.125f;
constexpr float kFormFlickerSpeed = 0.1f;
constexpr float kHitFlickerSpeed = 0.05f;
// The death pops the body up at this speed before it falls through the level.
constexpr engine::Vec2 kDeathPop{0.0f, 20.0f};
// A pipe slides the body this far down over kSlideSeconds.
constexpr float kSlideDepth = 10.0f;
constexpr float kSlideSeconds = 2.0f;
// The way out of a bonus area drops the player from this height above the level's marker.
constexpr float kExitDropHeight = 5.0f;
constexpr int kSortBehindPipe = -1;
constexpr int kSortInFront = 1;

}  // namespace

void CharacterBehavior::GetShield() {
  hasShield = true;
  if (auto* renderer = Owner().GetComponentInChildren<engine::SpriteRenderer>()) {
    StartRoutine(HvImage::Flicker(*renderer, kRedFlicker, kShieldFlickerSpeed, static_cast<float>(kShieldSeconds)));
  }
  StartRoutine(StopShield());
}

engine::Routine CharacterBehavior::StopShield() {
  co_await engine::WaitSeconds{kShieldSeconds};
  hasShield = false;
}

void CharacterBehavior::GetMushRoom() { StartFormChange(STATE::MUSHROOM, ChangeMushroomCharacter()); }

void CharacterBehavior::GetFlower() { StartFormChange(STATE::FLOWER, ChangeFlowerCharacter()); }

void CharacterBehavior::RevertToNormal() { StartFormChange(STATE::NORMAL, ChangeNormalCharacter()); }

void CharacterBehavior::StartFormChange(STATE state, engine::Routine change) {
  currentState = state;
  auto* renderer = Owner().GetComponentInChildren<engine::SpriteRenderer>();
  if (!renderer) return;  // no look to change
  StartRoutine(HvImage::Flicker(*renderer, kFormFlicker, kFormFlickerSpeed, static_cast<float>(kFormChangeSeconds)));
  hidenState = true;
  StartRoutine(std::move(change));
}

engine::Routine CharacterBehavior::ChangeMushroomCharacter() { return ChangeLook(false, true); }

engine::Routine CharacterBehavior::ChangeFlowerCharacter() { return ChangeLook(true, false); }

engine::Routine CharacterBehavior::ChangeNormalCharacter() { return ChangeLook(false, false); }

engine::Routine CharacterBehavior::ChangeLook(bool flower, bool mushroom) {
  co_await engine::WaitSeconds{kFormChangeSeconds};
  hidenState = false;
  HvAnimator::UpdateAnimatorBool(_animator, "Flower", flower);
  HvAnimator::UpdateAnimatorBool(_animator, "Mushroom", mushroom);
}

// --- damage, death and respawn -----------------------------------------------------------------

void CharacterBehavior::TakeDamage(std::int32_t damage, engine::GameObject* /*instigator*/) {
  SpawnEffect(HurtEffect, GetTransform().Position());
  SetEnemyContacts(false);
  StartRoutine(ResetLayerCollision(static_cast<float>(kHitContactsOffSeconds)));
  if (auto* renderer = Owner().GetComponentInChildren<engine::SpriteRenderer>()) {
    StartRoutine(
        HvImage::Flicker(*renderer, kRedFlicker, kHitFlickerSpeed, static_cast<float>(kHitContactsOffSeconds)));
  }
  Health -= damage;
  if (Health <= 0) Die();
}

void CharacterBehavior::Die() {
  if (GameManager* registry = GameManager::Of(GetWorld())) registry->events.playerDied.Raise();
}

engine::Routine CharacterBehavior::ResetLayerCollision(float delay) {
  co_await engine::WaitSeconds{delay};
  SetEnemyContacts(true);
}

void CharacterBehavior::SetEnemyContacts(bool on) {
  engine::Physics& physics = GetWorld().GetPhysics();
  physics.IgnoreLayerCollision(physics::kPlayer, physics::kEnemies, !on);
  physics.IgnoreLayerCollision(physics::kPlayer, physics::kEnemyHazards, !on);
}

void CharacterBehavior::GiveHealth(std::int32_t health, engine::GameObject* /*instigator*/) {
  Health = std::min(Health + health, BehaviorParameters().MaxHealth);
}

void CharacterBehavior::Kill() {
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayOutOfTime();
  if (_controller) _controller->CollisionsOff();
  Owner().SetComponentsEnabled<engine::BoxCollider>(false);
  BehaviorState.IsDead = true;
  BehaviorState.WallClinging = false;
  Health = 0;
  if (_controller) {
    _controller->ResetParameters();
    ResetParameters();
    // A death on a wall ends the cling: its slowed fall would swallow the pop (the frame work
    // that ends a cling does not run while dead).
    _controller->SlowFall(0.0f);
    _controller->SetForce(kDeathPop);
  } else {
    ResetParameters();
  }
  BehaviorState.Diving = false;
  HvAnimator::UpdateAnimatorBool(_animator, "Die", true);

  // Barriers stop holding anyone while the player is dead.
  if (!_level || _level->firstEnemyObstacle.x <= 0.0f) return;
  for (engine::GameObject* barrier : GetWorld().FindAllWithTag("EnemyObstacle")) barrier->SetLayer(physics::kDefault);
}

void CharacterBehavior::Crushed() { Die(); }

void CharacterBehavior::RespawnAt(engine::Vec3 spawnPoint) {
  if (!_isFacingRight) Flip();
  BehaviorState.IsDead = false;
  Owner().SetComponentsEnabled<engine::BoxCollider>(true);
  if (_controller) {
    _controller->CollisionsOn();
    // The fall through the level left the body at its top speed; it arrives at rest.
    _controller->SetForce({0.0f, 0.0f});
  }
  GetTransform().SetPosition(spawnPoint);
  Health = BehaviorParameters().MaxHealth;
  HvAnimator::UpdateAnimatorBool(_animator, "Die", false);
}

void CharacterBehavior::Disable() {
  SetEnabled(false);
  if (_controller) _controller->SetEnabled(false);
  Owner().SetComponentsEnabled<engine::BoxCollider>(false);
}

// --- triggers ----------------------------------------------------------------------------------

void CharacterBehavior::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.Owner();
  const engine::Transform* parent = object.GetTransform().Parent();
  if (parent && parent->Owner().Name() == "trap") Die();
  if (const auto* marker = object.GetComponent<HiddenObject>()) {
    posXGoThrough = object.GetTransform().Position().x;
    canGoThrough = true;
    _hiddenType = marker->currentType;
  }
  if (auto* volume = object.GetComponent<ControllerPhysicsVolume2D>()) {
    _overrideBehaviorParameters = volume;
    BehaviorState.Diving = true;
  }
}

void CharacterBehavior::OnTriggerStay(engine::Collider& /*other*/) {}

void CharacterBehavior::OnTriggerExit(engine::Collider& other) {
  engine::GameObject& object = other.Owner();
  // A barrier the player has passed becomes ground for rays.
  if (object.CompareTag("EnemyObstacle")) object.SetLayer(physics::kPlatforms);
  if (object.GetComponent<HiddenObject>()) canGoThrough = false;
  if (object.GetComponent<ControllerPhysicsVolume2D>()) {
    _overrideBehaviorParameters.Reset();
    BehaviorState.Diving = false;
  }
}

// --- pipes and finish --------------------------------------------------------------------------

void CharacterBehavior::GoEnter() {
  if (!canGoThrough) return;
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayCharacterGoDown();
  const engine::Vec3 at = GetTransform().Position();
  StartRoutine(GoThroughIE({posXGoThrough, at.y, at.z}, {posXGoThrough, at.y - kSlideDepth, at.z}, kSlideSeconds));
}

engine::Routine CharacterBehavior::GoThroughIE(engine::Vec3 startPos, engine::Vec3 endPos, float time) {
  ++_slidesUnderWay;
  goThrough = true;
  if (auto* renderer = Owner().GetComponentInChildren<engine::SpriteRenderer>())
    renderer->sortingOrder = kSortBehindPipe;
  for (float i = 0.0f; i < 1.0f;) {
    i += time > 0.0f ? GetWorld().GetTime().DeltaTime() / time : 1.0f;
    GetTransform().SetPosition(startPos + (endPos - startPos) * Clamp01(i));
    // The controller's steps go on meanwhile; without this the body would gather two seconds
    // of fall speed and arrive in the other area at it.
    if (_controller) _controller->SetForce({0.0f, 0.0f});
    co_await engine::NextFrame{};
  }
  // A second slide started meanwhile keeps the frame work suspended until it ends too.
  goThrough = --_slidesUnderWay > 0;
  Fall();
}

void CharacterBehavior::Fall() {
  if (auto* renderer = Owner().GetComponentInChildren<engine::SpriteRenderer>()) renderer->sortingOrder = kSortInFront;
  if (!_level) return;
  const bool bonusArea = _hiddenType == HiddenObject::TYPE::ENTER;
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) {
    if (bonusArea) {
      audio->PlayBonusMusic();
    } else {
      audio->PlayMainMusic();
    }
  }
  GetTransform().SetPosition(bonusArea ? _level->fallPosition
                                       : _level->spawnPosition + engine::Vec3(0.0f, kExitDropHeight, 0.0f));
  // The background and the camera follow into the other area.
  if (GameManager* registry = GameManager::Of(GetWorld())) registry->events.playerChangedArea.Raise(bonusArea);
}

void CharacterBehavior::FinishLevel() { Owner().SetActive(false); }
