#pragma once

// What a raycast controller's last physics step found.

/// Made by the controller and owned by it; others read it.
struct WicketControllerState {
  /// A side ray stopped the body on the right this step.
  bool IsCollidingRight = false;
  /// The same on the left.
  bool IsCollidingLeft = false;
  /// The body touches a ceiling this step.
  bool IsCollidingAbove = false;
  /// The body stands on something; also read as IsGrounded().
  bool IsCollidingBelow = false;
  /// Degrees between the last side-ray hit normal and straight up.
  float SlopeAngle = 0.0f;
  /// Cleared at every step's reset and when a side ray stops the body; nothing sets it.
  bool SlopeAngleOK = false;
  /// The body rides a moving platform.
  bool OnAMovingPlatform = false;
  /// The planned vertical displacement is downward and no ground was found.
  bool IsFalling = false;
  /// IsCollidingBelow as it was at the start of this step.
  bool WasGroundedLastFrame = false;
  /// IsCollidingAbove as it was at the start of this step.
  bool WasTouchingTheCeilingLastFrame = false;
  /// The body landed in this step.
  bool JustGotGrounded = false;

  bool IsGrounded() const { return IsCollidingBelow; }
  bool HasCollisions() const { return IsCollidingRight || IsCollidingLeft || IsCollidingAbove || IsCollidingBelow; }

  /// Start of a step. IsCollidingBelow, OnAMovingPlatform and the two last-frame flags are left
  /// alone: the below cast decides the ground anew, and riding ends only by a detach.
  void Reset() {
    JustGotGrounded = false;
    SlopeAngleOK = false;
    IsCollidingAbove = false;
    IsCollidingRight = false;
    IsCollidingLeft = false;
    IsFalling = true;
    SlopeAngle = 0.0f;
  }
};
