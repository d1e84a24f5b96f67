#pragma once

// The player's motion and jumps: walking and running with smoothing and surface friction,
// facing, crouching, looking up, jumps (several, cut short on release, kept for a landing just
// ahead, forgiven just after a ledge), drops through one-way platforms, jumps off moving
// platforms, wall clinging and wall jumps, and what the animator shows of it all.
//
// One of CharacterBehavior's jobs: it works on the character's PlayerBody and turns the input
// layer's requests into forces on its controller, which consumes them in its next step.

#include <limits>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "game/player/PlayerBody.hpp"

class ControllerPhysicsVolume2D;

class PlayerMotion {
 public:
  PlayerMotion(engine::Component& self, PlayerBody& body) : _self(self), _body(body) {}

  /// When the character first starts: its facing, the gravity to come back to, nothing under
  /// way and every jump left.
  void Start();
  /// The frame's decisions, from the requests of the frame and the controller's last step.
  void Frame();
  /// After each physics step: a landing gives back every jump, and the ground stood on is
  /// remembered for a jump just after a ledge.
  void PhysicsStep();

  /// The record in force: the behaviour volume's while inside one, else the own record. The
  /// record itself: run, walk and crouch write MovementSpeed into it.
  CharacterBehaviorParameters& Parameters();
  const CharacterBehaviorParameters& Parameters() const;
  /// Whether the jump restrictions let a jump start now. A body that left the ground without
  /// jumping less than LedgeGraceTime ago still counts as on the ground.
  bool JumpAuthorized() const;
  bool IsFacingRight() const { return _isFacingRight; }
  /// The horizontal request in force, -1..1; 0 inside the dead zone of ±0.1.
  float NormalizedHorizontalSpeed() const { return _normalizedHorizontalSpeed; }

  void SetHorizontalMove(float value) { _horizontalMove = value; }
  void SetVerticalMove(float value) { _verticalMove = value; }
  /// Running at RunSpeed when allowed, on the ground and not crouching.
  void RunStart();
  /// Walking speed again, always.
  void RunStop();
  /// "Jump" pressed: a jump, a drop through a one-way platform or a wall jump; nothing while
  /// touching a ceiling or crouched under one. A press in the air that cannot jump is kept for
  /// JumpBufferTime and jumps on landing.
  void JumpStart();
  /// "Jump" released: cuts the rise once the minimum air time has passed.
  void JumpStop();

  /// Mirrors the character and its facing.
  void Flip();
  /// Inside a behaviour volume: its tunables are in force, with the diving look.
  void EnterVolume(ControllerPhysicsVolume2D& volume);
  void LeaveVolume();
  /// The own tunables are in force again.
  void ResetParameters();

 private:
  /// Publishes the state to the animator's parameters that exist (previous frame's results).
  void UpdateAnimator();
  void HorizontalMovement();
  void VerticalMovement();
  /// Ledge probe for the animator.
  void Dangling();
  void WallClinging();
  /// Gravity on again: a record whose gravity is 0 gets back the gravity the body started with.
  void GravityActive();
  /// Keeps a press that could not jump for the landing, if the body is in the air.
  void KeepJumpForLanding();
  /// Jumps for a press kept from the air, once on the ground and if it is recent enough.
  void JumpOnLanding();
  ControllerPhysicsVolume2D* OverrideVolume() const;

  engine::Component& _self;
  PlayerBody& _body;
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
  bool _crouchingBefore = false;
  bool _isFacingRight = true;
  float _horizontalMove = 0.0f;
  float _verticalMove = 0.0f;
};
