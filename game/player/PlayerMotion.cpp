/*
 * Turns movement and jump requests into forces on the WicketController and keeps the matching
 * parts of BehaviorState up to date. PhysicsStep notes ground contact and refills the jumps; Frame
 * feeds the animator, moves the body, serves a kept jump, handles walls and ledges and cuts a
 * released jump, in an order its steps rely on. Run and jump requests act when called, except a
 * jump pressed too early in the air, which can wait for the landing. PhysicsStep and Frame need a
 * controller, while the requests cope without one.
 */
#include "game/player/PlayerMotion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/HvDebug.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/physics/ControllerPhysicsVolume2D.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"

namespace {

using Motion = CharacterBehaviorState::Motion;

// Requests within this of zero count as none.
constexpr float kDeadZone = 0.1f;
// How far a drop through a one-way platform first moves the body down.
constexpr float kDropDistance = 0.1f;
// Frames to wait before refreshing the rays after the crouch changed.
constexpr float kRecalculateRaysFrames = 10.0f;
constexpr engine::Color kDanglingRayColor{0, 0, 0, 1};
// Mirrors an offset for a character facing left.
constexpr engine::Vec3 kLeftOne{-1.0f, 1.0f, 1.0f};
// Frame times add up in floats: a window's end is met within this many seconds.
constexpr double kTimeTolerance = 1e-6;

// Does not limit t itself; the callers pass it through Clamp01 so that a long frame cannot
// overshoot the target.
float Lerp(float from, float to, float t) { return from + (to - from) * t; }
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// The upward speed that reaches `height` against `gravity`. A height of 0 or less (the stock
// wall-jump height is negative) gives no lift instead of the root of a negative number.
float LaunchSpeed(float height, float gravity) {
  // A height of 5 under a gravity of -40 gives sqrt(2 * 5 * 40) = 20.
  return height > 0.0f ? std::sqrt(2.0f * height * std::abs(gravity)) : 0.0f;
}

bool IsOnLayer(const engine::GameObject* object, int a, int b) {
  // Standing on nothing (null) counts as being on neither layer.
  return object && (object->Layer() == a || object->Layer() == b);
}

}  // namespace

void PlayerMotion::Start() {
  _isFacingRight = _self.GetTransform().LocalScale().x > 0.0f;
  // Kept so that GravityActive can restore it whenever the gravity in force is found at zero.
  if (_body.controller) _originalGravity = _body.controller->Parameters().Gravity;
  _crouchingBefore = false;
  CharacterBehaviorState& s = _body.BehaviorState;
  s.Initialize();
  // Set after Initialize, so that these two values stand whatever it resets.
  s.CanJump = true;
  s.NumberOfJumpsLeft = Parameters().NumberOfJumps;
}

CharacterBehaviorParameters& PlayerMotion::Parameters() {
  // The volume is looked up on each call, so callers always see the record in force. The reference
  // is live: a MovementSpeed written by running or crouching lands in the volume's own record
  // while inside one, and in the character's otherwise.
  ControllerPhysicsVolume2D* volume = OverrideVolume();
  return volume ? volume->BehaviorParameters : _body.DefaultBehaviorParameters;
}

const CharacterBehaviorParameters& PlayerMotion::Parameters() const {
  const ControllerPhysicsVolume2D* volume = OverrideVolume();
  return volume ? volume->BehaviorParameters : _body.DefaultBehaviorParameters;
}

ControllerPhysicsVolume2D* PlayerMotion::OverrideVolume() const {
  return _self.GetWorld().Resolve(_overrideBehaviorParameters);
}

void PlayerMotion::EnterVolume(ControllerPhysicsVolume2D& volume) {
  _overrideBehaviorParameters = &volume;
  _body.BehaviorState.Diving = true;
}

void PlayerMotion::LeaveVolume() {
  _overrideBehaviorParameters.Reset();
  _body.BehaviorState.Diving = false;
}

// Unlike LeaveVolume this leaves Diving as it is; PlayerLife::Kill clears that flag itself.
void PlayerMotion::ResetParameters() { _overrideBehaviorParameters.Reset(); }

// --- the frame -------------------------------------------------------------------------------

void PlayerMotion::PhysicsStep() {
  const WicketController& controller = *_body.controller;
  if (controller.State.JustGotGrounded) _body.BehaviorState.NumberOfJumpsLeft = Parameters().NumberOfJumps;
  // Stamped on every grounded step, so once the body leaves the ground this holds the last moment
  // of contact, from which JumpAuthorized measures the ledge grace.
  if (controller.State.IsGrounded()) _groundedAt = _self.GetWorld().GetTime().Now();
}

void PlayerMotion::Frame() {
  CharacterBehaviorState& s = _body.BehaviorState;
  WicketController& controller = *_body.controller;
  // Runs first, so the animator sees the state the last frame and the requests since then have
  // left, including JustStartedJumping before it is cleared below.
  if (Parameters().UseDefaultMotiva) UpdateAnimator();
  if (s.IsDead) {
    // A dead body keeps its vertical motion, the death pop and the fall, but does not drift
    // sideways.
    controller.SetHorizontalForce(0.0f);
    return;
  }
  GravityActive();
  HorizontalMovement();
  VerticalMovement();
  s.JustStartedJumping = false;
  // Must come before JumpOnLanding: a kept jump sets a new jump motion, which this line would
  // otherwise turn straight back into OnFoot.
  if (controller.State.JustGotGrounded && s.Jumping()) s.motion = Motion::OnFoot;
  JumpOnLanding();
  WallClinging();
  Dangling();

  // Releasing "Jump" cuts the rise once the minimum air time has passed; a release during the
  // fall is forgotten.
  const CharacterBehaviorParameters& p = Parameters();
  const float vSpeed = controller.Speed().y;
  const double now = _self.GetWorld().GetTime().Now();
  // A release is acted on only while the body still rises faster than the root of gravity, 6 for a
  // gravity of -36. With a minimum air time of 0.1, a jump pressed at 2.00 and released at 2.03 is
  // cut on the first frame from 2.10 on. A press time of 0 means there is no jump left to cut.
  if (_body.Permissions.JumpEnabled && _jumpButtonPressTime != 0.0 &&
      now - _jumpButtonPressTime >= p.JumpMinimumAirTime &&
      vSpeed > std::sqrt(std::abs(controller.Parameters().Gravity)) && _jumpButtonReleased && !_jumpButtonPressed) {
    _jumpButtonReleased = false;
    // Without proportional jumps the release is used up with no effect, and the jump reaches its
    // full height.
    if (p.JumpIsProportionalToThePressTime) {
      _jumpButtonPressTime = 0.0;
      controller.SetVerticalForce(0.0f);
    }
  }
  if (_jumpButtonReleased && controller.Speed().y <= 0.0f) _jumpButtonReleased = false;
}

void PlayerMotion::UpdateAnimator() {
  engine::Animator* a = _body.animator;
  if (!a) return;
  const WicketController& controller = *_body.controller;
  const WicketControllerState& c = controller.State;
  const CharacterBehaviorState& s = _body.BehaviorState;
  HvAnimator::UpdateAnimatorBool(a, "Grounded", c.IsGrounded());
  // This is the requested share of the speed, not the body's real one, so pushing against a wall
  // still reads as moving.
  HvAnimator::UpdateAnimatorFloat(a, "Speed", std::abs(_normalizedHorizontalSpeed));
  HvAnimator::UpdateAnimatorFloat(a, "vSpeed", controller.Speed().y);
  HvAnimator::UpdateAnimatorBool(a, "Running", s.Running);
  HvAnimator::UpdateAnimatorBool(a, "Crouching", s.Crouching);
  HvAnimator::UpdateAnimatorBool(a, "LookingUp", s.LookingUp);
  HvAnimator::UpdateAnimatorBool(a, "WallClinging", s.WallClinging());
  HvAnimator::UpdateAnimatorBool(a, "Diving", s.Diving);
  HvAnimator::UpdateAnimatorBool(a, "Jumping", s.Jumping());
  HvAnimator::UpdateAnimatorBool(a, "DoubleJumping", s.motion == Motion::DoubleJumping);
  HvAnimator::UpdateAnimatorBool(a, "JustStartedJumping", s.JustStartedJumping);
  HvAnimator::UpdateAnimatorBool(a, "CollidingLeft", c.IsCollidingLeft);
  HvAnimator::UpdateAnimatorBool(a, "CollidingRight", c.IsCollidingRight);
  HvAnimator::UpdateAnimatorBool(a, "Dangling", s.Dangling);
}

void PlayerMotion::HorizontalMovement() {
  // The axis value itself becomes the speed share: 0.5 asks for half of MovementSpeed, while
  // exactly 0.1 still counts as none.
  if (_horizontalMove > kDeadZone) {
    _normalizedHorizontalSpeed = _horizontalMove;
    if (!_isFacingRight) Flip();
  } else if (_horizontalMove < -kDeadZone) {
    _normalizedHorizontalSpeed = _horizontalMove;
    if (_isFacingRight) Flip();
  } else {
    _normalizedHorizontalSpeed = 0.0f;
  }

  WicketController& controller = *_body.controller;
  const WicketControllerParameters& c = controller.Parameters();
  const float acceleration = controller.State.IsGrounded() ? c.SpeedAccelerationOnGround : c.SpeedAccelerationInAir;
  const float dt = _self.GetWorld().GetTime().DeltaTime();
  const CharacterBehaviorParameters& p = Parameters();
  const float current = controller.Speed().x;
  const float target = _normalizedHorizontalSpeed * p.MovementSpeed;
  // Smoothing covers a part of the gap each frame. From 0 towards 8 with an acceleration of 10 and
  // a frame of 0.02 s, t is 0.2 and the speed becomes 1.6.
  float speed = p.SmoothMovement ? Lerp(current, target, Clamp01(acceleration * dt)) : target;

  // Surfaces with a SurfaceModifier: above 1 divides the speed, below 1 eases towards it.
  const float friction = controller.Friction();
  // A friction of 2 halves the speed. One of 0.5 in a frame of 0.02 s lets through only a tenth of
  // the change, which feels like ice. Exactly 0 or 1 changes nothing.
  if (friction > 1.0f) {
    speed /= friction;
  } else if (friction > 0.0f && friction < 1.0f) {
    speed = Lerp(current, speed, Clamp01(dt * friction * 10.0f));
  }
  controller.SetHorizontalForce(speed);
}

void PlayerMotion::Flip() {
  engine::Vec3 scale = _self.GetTransform().LocalScale();
  // Mirroring the scale turns the children too, among them the muzzle fireballs leave from. The
  // flag is read back from the scale so that the two agree.
  scale.x = -scale.x;
  _self.GetTransform().SetLocalScale(scale);
  _isFacingRight = scale.x > 0.0f;
}

void PlayerMotion::VerticalMovement() {
  CharacterBehaviorState& s = _body.BehaviorState;
  WicketController& controller = *_body.controller;
  const bool grounded = controller.State.IsGrounded();
  // Looking up has no dead zone: any upward value on the ground is enough, whereas crouching needs
  // less than -0.1.
  s.LookingUp = _verticalMove > 0.0f && grounded;
  if (controller.State.JustGotGrounded) SpawnEffect(_self, _body.TouchTheGroundEffect, controller.BottomPosition());

  CharacterBehaviorParameters& p = Parameters();
  if (_verticalMove < -kDeadZone && grounded && _body.Permissions.CrouchEnabled) {
    s.Crouching = true;
    p.MovementSpeed = p.CrouchSpeed;
    // With Running cleared, standing up later returns to WalkSpeed; RunStart refuses to set it
    // again during the crouch.
    s.Running = false;
  } else if (s.Crouching) {
    const engine::BoxCollider* head = _self.GetWorld().Resolve(_body.HeadCollider);
    if (!head) {
      s.Crouching = false;
      return;
    }
    // Stand up only where the head fits.
    const engine::Bounds area = head->WorldBounds();
    if (_self.GetWorld().GetPhysics().OverlapCircle(area.Center(), area.Size().x * 0.5f, controller.PlatformMask)) {
      // Still under a ceiling: the crouch goes on, and JumpStart reads Crouching together with a
      // cleared CanJump as being held down.
      s.CanJump = false;
    } else {
      if (!s.Running) p.MovementSpeed = p.WalkSpeed;
      s.Crouching = false;
      s.CanJump = true;
    }
  }

  if (_crouchingBefore != s.Crouching) {
    // The wait is ten times the current frame's length, 0.2 s at 0.02 s a frame. The callback
    // holds this object's address, so the object must outlive the wait.
    _self.Invoke("RecalculateRays", kRecalculateRaysFrames * _self.GetWorld().GetTime().DeltaTime(), [this] {
      if (_body.controller) _body.controller->SetRaysParameters();
    });
  }
  _crouchingBefore = s.Crouching;
}

void PlayerMotion::Dangling() {
  WicketController& controller = *_body.controller;
  const CharacterBehaviorParameters& p = Parameters();
  // Dangling means standing on the ground with nothing under a point beside the body, so in the
  // air it is always off.
  if (!_body.Permissions.DanglingEnabled || !controller.State.IsGrounded()) {
    _body.BehaviorState.Dangling = false;
    return;
  }
  engine::Vec3 offset = p.DanglingRaycastOrigin;
  // The offset is written for a character facing right; mirroring its x keeps the ray on the side
  // the character faces.
  if (!_isFacingRight) offset *= kLeftOne;
  const engine::Vec2 origin = engine::Vec2(_self.GetTransform().Position() + offset);
  const engine::LayerMask mask =
      controller.PlatformMask | controller.OneWayPlatformMask | controller.MovingOneWayPlatformMask;
  const engine::RaycastHit hit = HvDebug::RayCast(_self.GetWorld(), origin, {0.0f, -1.0f}, p.DanglingRaycastLength,
                                                  mask, kDanglingRayColor, controller.Parameters().DrawRaycastsGizmos);
  _body.BehaviorState.Dangling = !hit;
}

void PlayerMotion::RunStart() {
  CharacterBehaviorState& s = _body.BehaviorState;
  // A refused request is not remembered here. It takes effect only if the caller repeats it, as
  // the input does while "Run" is held.
  if (!_body.controller || !_body.Permissions.RunEnabled || !_body.controller->State.IsGrounded() || s.Crouching) {
    return;
  }
  CharacterBehaviorParameters& p = Parameters();
  p.MovementSpeed = p.RunSpeed;
  s.Running = true;
}

void PlayerMotion::RunStop() {
  CharacterBehaviorParameters& p = Parameters();
  p.MovementSpeed = p.WalkSpeed;
  _body.BehaviorState.Running = false;
}

// --- jumps -----------------------------------------------------------------------------------

bool PlayerMotion::JumpAuthorized() const {
  // Decides by place and time only; the number of jumps left is checked in JumpStart.
  switch (Parameters().JumpRestrictions) {
    case CharacterBehaviorParameters::JumpBehavior::CanJumpAnywhere:
    case CharacterBehaviorParameters::JumpBehavior::CanJumpAnywhereAnyNumberOfTimes:
      return true;
    case CharacterBehaviorParameters::JumpBehavior::CanJumpOnGround: {
      if (!_body.controller) return false;
      const float grace = Parameters().LedgeGraceTime;
      // With a grace of 0.1, a body that left the ledge at 5.00 may still jump at 5.08 but not at
      // 5.15.
      return _body.controller->State.IsGrounded() ||
             (grace > 0.0f && _self.GetWorld().GetTime().Now() - _groundedAt <= grace + kTimeTolerance);
    }
    case CharacterBehaviorParameters::JumpBehavior::CantJump:
      break;
  }
  return false;
}

void PlayerMotion::JumpStart() {
  CharacterBehaviorState& s = _body.BehaviorState;
  WicketController* controller = _body.controller;
  // A crouch held down by a low ceiling (the stand-up test clears CanJump) allows no jump either:
  // the head would only bump the ceiling.
  const bool heldDown = s.Crouching && !s.CanJump;
  // Each new press replaces an older kept one, even when this press is then refused.
  _jumpKeptAt = kNever;
  if (!controller || !_body.Permissions.JumpEnabled || s.IsDead || controller->State.IsCollidingAbove || heldDown) {
    return;
  }
  if (!JumpAuthorized()) {
    KeepJumpForLanding();
    return;
  }
  const CharacterBehaviorParameters& p = Parameters();
  const bool grounded = controller->State.IsGrounded();
  const bool clinging = s.WallClinging();
  s.CanJump = true;
  // The ground and a wall allow a jump whatever the count says. In the air an empty count refuses
  // it, unless any number of jumps is allowed; the count then simply goes below zero until the
  // next landing refills it.
  if (!grounded && !clinging && s.NumberOfJumpsLeft < 1) {
    s.CanJump = false;
    if (p.JumpRestrictions != CharacterBehaviorParameters::JumpBehavior::CanJumpAnywhereAnyNumberOfTimes) {
      KeepJumpForLanding();
      return;
    }
  }
  // Whatever follows leaves the ground on purpose: no grace for a second jump.
  _groundedAt = kNever;

  const engine::GameObject* standingOn = controller->StandingOn();
  engine::Transform& transform = _self.GetTransform();
  if (_verticalMove < 0.0f && grounded &&
      IsOnLayer(standingOn, physics::kOneWayPlatforms, physics::kMovingOneWayPlatforms)) {
    // Down + jump drops through the platform; no jump is made or used up.
    const engine::Vec3 at = transform.Position();
    // Moves the body slightly into the platform, while the routine below keeps one-way platforms
    // out of the rays so that it can fall on through.
    transform.SetPosition({at.x, at.y - kDropDistance, 0.0f});
    _self.StartRoutine(controller->DisableCollisionsWithOneWayPlatforms(_body.OneWayPlatformsJumpCollisionOffDuration));
    controller->DetachFromMovingPlatform();
    return;
  }
  if (_verticalMove >= 0.0f && grounded &&
      IsOnLayer(standingOn, physics::kMovingPlatforms, physics::kMovingOneWayPlatforms)) {
    // Keeps a rising platform from catching the body again right away.
    _self.StartRoutine(controller->DisableCollisionsWithMovingPlatforms(_body.MovingPlatformsJumpCollisionOffDuration));
    controller->DetachFromMovingPlatform();
  }

  // Compared before the count goes down. With two jumps, the first finds 2 left and is Jumping;
  // the second finds 1 and is DoubleJumping.
  s.motion = s.NumberOfJumpsLeft != p.NumberOfJumps ? Motion::DoubleJumping : Motion::Jumping;
  s.JustStartedJumping = true;
  --s.NumberOfJumpsLeft;

  // Must come before gravity is read below: a gravity of zero would make the launch speed zero as
  // well.
  GravityActive();
  // These three start a fresh press for the cut in Frame, so a release left over from an earlier
  // jump cannot shorten this one.
  _jumpButtonPressTime = _self.GetWorld().GetTime().Now();
  _jumpButtonPressed = true;
  _jumpButtonReleased = false;
  if (AudioManager* audio = AudioManager::Instance(_self.GetWorld())) audio->PlayCharacterJump();

  const float gravity = controller->Parameters().Gravity;
  if (clinging) {
    // Pushes away from the wall touched; with walls on both sides the right one decides and the
    // push goes left.
    const float away = controller->State.IsCollidingRight ? -1.0f : 1.0f;
    // Ends the slowed fall first, so that the cling does not hold back the launch.
    controller->SlowFall(0.0f);
    controller->AddForce({away * p.WallJumpForce.x, LaunchSpeed(p.WallJumpForce.y, gravity)});
    return;
  }
  controller->SetVerticalForce(LaunchSpeed(p.JumpHeight, gravity));
}

// Only notes the release. Frame cuts the rise later, once the minimum air time has passed, and a
// jump kept for the landing learns that it is no longer held.
void PlayerMotion::JumpStop() {
  _jumpButtonPressed = false;
  _jumpButtonReleased = true;
  _keptJumpHeld = false;
}

void PlayerMotion::KeepJumpForLanding() {
  // On the ground there is no landing to wait for, and a buffer time of zero or less turns keeping
  // off.
  if (_body.controller->State.IsGrounded() || Parameters().JumpBufferTime <= 0.0f) return;
  _jumpKeptAt = _self.GetWorld().GetTime().Now();
  _keptJumpHeld = true;
}

void PlayerMotion::JumpOnLanding() {
  if (_jumpKeptAt == kNever || !_body.controller->State.IsGrounded()) return;
  // With a buffer of 0.1, a press at 3.00 still jumps on a landing at 3.08 but is dropped at 3.20.
  const bool recent = _self.GetWorld().GetTime().Now() - _jumpKeptAt <= Parameters().JumpBufferTime + kTimeTolerance;
  const bool held = _keptJumpHeld;
  // Cleared whether or not the press is recent, so that one press gives at most one jump.
  _jumpKeptAt = kNever;
  if (!recent) return;
  JumpStart();
  // Released before the landing: the jump is cut as that release would have cut it.
  if (!held) JumpStop();
}

void PlayerMotion::WallClinging() {
  CharacterBehaviorState& s = _body.BehaviorState;
  if (!_body.Permissions.WallClingingEnabled) return;
  WicketController& controller = *_body.controller;
  const WicketControllerState& c = controller.State;
  // Losing the wall ends the cling even in the air; the cases below then set the fall speed.
  if (!c.IsCollidingLeft && !c.IsCollidingRight) s.EndCling();
  if (c.IsGrounded()) {
    s.EndCling();
    controller.SlowFall(0.0f);
    return;
  }
  // Clinging takes a push towards the wall that is touched; mere contact, or a push away, lets go.
  if ((c.IsCollidingRight && _horizontalMove > kDeadZone) || (c.IsCollidingLeft && _horizontalMove < -kDeadZone)) {
    // The cling starts only in the fall. While the body still rises along the wall, its motion and
    // fall factor stay as they are.
    if (controller.Speed().y < 0.0f) {
      s.motion = Motion::WallClinging;
      controller.SlowFall(Parameters().WallClingingSlowFactor);
    }
    return;
  }
  s.EndCling();
  controller.SlowFall(0.0f);
}

void PlayerMotion::GravityActive() {
  // A reference into the controller's parameters, so the restored value stays in force for the
  // controller as well.
  float& gravity = _body.controller->Parameters().Gravity;
  if (gravity == 0.0f) gravity = _originalGravity;
}
