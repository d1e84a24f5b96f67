#pragma once

// What the player character is doing right now: its motion and the flags its frame work keeps.

#include <cstdint>

#include "engine/GameObject.hpp"

class ButtonActivated;

/// A plain record made by the character at creation; others read it (the input layer, the
/// bounds, the damage sources).
struct CharacterBehaviorState {
  /// What the body does since it last stood, one at a time: nothing but walking (or falling
  /// off a ledge), a jump, one more jump in the air, or clinging to a wall on its way down. A
  /// landing ends a jump; a wall let go of ends the cling.
  enum class Motion : std::int32_t { OnFoot = 0, Jumping = 1, DoubleJumping = 2, WallClinging = 3 };

  Motion motion = Motion::OnFoot;
  /// False while a low ceiling holds a crouch down (no jump then), or after a press with no
  /// jumps left.
  bool CanJump = false;
  /// Jumps left before landing again; negative after extra jumps of "anywhere, any number".
  std::int32_t NumberOfJumpsLeft = 0;
  /// At RunSpeed: started on the ground, kept in the air until the run stops.
  bool Running = false;
  /// Crouched, on the ground or held down in the air by a low ceiling.
  bool Crouching = false;
  /// On the ground with "up" held.
  bool LookingUp = false;
  /// Standing at a ledge: the probe ahead of the feet found no ground.
  bool Dangling = false;
  /// Inside a behaviour volume (water): the diving look.
  bool Diving = false;
  bool IsDead = false;
  /// In the frame a jump started, until the next frame's decisions.
  bool JustStartedJumping = false;
  bool InButtonActivatedZone = false;
  /// The zone the character stands in, if any.
  engine::Ref<ButtonActivated> ButtonActivatedZone;

  /// A jump, first or not, is under way.
  bool Jumping() const { return motion == Motion::Jumping || motion == Motion::DoubleJumping; }
  bool WallClinging() const { return motion == Motion::WallClinging; }
  /// The cling, if any, is over: the body falls on as from a ledge.
  void EndCling() {
    if (motion == Motion::WallClinging) motion = Motion::OnFoot;
  }

  /// Nothing under way: on foot, not running, crouching, looking up or diving, no zone; the
  /// jump counter and the death flag keep their values.
  void Initialize();
};
