#pragma once

/// What the input layer asks of the player character (InputManager, every frame): the raw axis
/// values and the actions of the buttons. CharacterBehavior does them; the input component finds
/// the first component of the player's object that implements this.
class PlayerRequests {
 public:
  virtual ~PlayerRequests() = default;
  /// Input requests, -1..1, stored for the frame's decisions.
  virtual void SetHorizontalMove(float value) = 0;
  virtual void SetVerticalMove(float value) = 0;
  virtual void RunStart() = 0;
  virtual void RunStop() = 0;
  virtual void JumpStart() = 0;
  virtual void JumpStop() = 0;
  /// "Down" pressed: into a pipe, at its marker.
  virtual void GoEnter() = 0;
};
