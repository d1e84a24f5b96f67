#pragma once

// The player character's template: its body, controller, behaviour, look and every tuned value
// of it, in one place.
//
// The player's object, tagged "Player" on physics::kPlayer, carries in this order: its body's
// BoxCollider (a trigger, so that it hears every zone and hazard), the WicketController that
// moves it, a switched-off CharacterController2D (the mark that player-only platforms and
// crumbling blocks look for), the SpriteRenderer and Animator of its look, the
// CharacterBehavior, and PlayerLook, which keeps the body's size and the look's extra
// parameters in line with the form. A child "Head" holds the head collider the crouch tests
// (switched off: only its place and size are read).

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {
class Animator;
class BoxCollider;
class GameObject;
class Transform;
class World;
}  // namespace engine

class CharacterBehavior;

namespace scenes {

/// The player's tuned values. World units, seconds, units per second.
namespace player_tuning {
/// Body box of the small form; the big and fire forms are twice as tall, feet kept in place.
inline constexpr engine::Vec2 kSmallBody{0.75f, 0.95f};
inline constexpr float kBigBodyHeight = 1.9f;
/// The head area above the body tested before standing up: narrower than the body, so that a
/// wall beside the player does not hold it down.
inline constexpr engine::Vec2 kHeadSize{0.6f, 0.2f};

/// Controller: the stock gravity, smoothing and speed limit.
inline constexpr float kGravity = -15.0f;
inline constexpr float kAccelerationOnGround = 20.0f;
inline constexpr float kAccelerationInAir = 5.0f;
inline constexpr engine::Vec2 kMaxVelocity{200.0f, 200.0f};

/// Behaviour: walk 8 and run 16 tiles a second, crouch-walk 4; a jump of just over 3 tiles;
/// one jump from the ground (three allowed, but only the ground authorises them).
inline constexpr float kWalkSpeed = 8.0f;
inline constexpr float kRunSpeed = 16.0f;
inline constexpr float kCrouchSpeed = 4.0f;
inline constexpr float kJumpHeight = 3.025f;
inline constexpr float kJumpMinimumAirTime = 0.1f;
inline constexpr int kNumberOfJumps = 3;
/// The forgiveness of a jump: pressed up to 0.1 s before landing, it jumps on landing; pressed
/// up to 0.1 s after walking off a ledge, it jumps as from the ledge.
inline constexpr float kJumpBufferTime = 0.1f;
inline constexpr float kLedgeGraceTime = 0.1f;
/// x: push away from the wall; y: wall-jump height (the stock -3 gives no lift, only the push).
inline constexpr engine::Vec2 kWallJumpForce{3.0f, -3.0f};
/// Clinging to a wall scales the fall speed by this every physics step, after the step's 0.3
/// units/s from gravity: a slide of at most 0.3 × 0.93 / 0.07 ≈ 4 units/s, so that pushing
/// toward a wall brakes the fall without holding the player there (only the ground authorises
/// a jump, so there is no jumping off a wall; the stock 0.6 held it at 0.45 units/s, for
/// seconds at a tall wall).
inline constexpr float kWallClingingSlowFactor = 0.93f;
inline constexpr int kMaxHealth = 100;

/// Drawing: the player's sprite sits in front of the level's tiles and behind nothing else.
inline constexpr int kSortingOrder = 1;
/// Seconds the fire form's throw pose shows after a "Throw" trigger.
inline constexpr float kThrowPoseSeconds = 0.17f;
}  // namespace player_tuning

/// Keeps the player's body and look in line with its form and activity: the body box grows
/// to the big height when the animator's "Mushroom" or "Flower" turns on (and shrinks back),
/// keeping the feet where they are; the head follows the top of the box; the animator's
/// "InPipe" shows a pipe slide. (The throw pose is a TriggeredPose, added with the shooting.)
class PlayerLook final : public engine::Component {
 public:
  void OnStart() override;
  void OnLateFrame() override;
  /// True while the body has the big height.
  bool IsBig() const { return _big; }

 private:
  void SetBig(bool big);

  CharacterBehavior* _player = nullptr;
  engine::Animator* _animator = nullptr;
  engine::BoxCollider* _body = nullptr;
  engine::Transform* _head = nullptr;
  bool _big = false;
};

/// Builds the player's object at the origin, with its look taken from the art manifest of the
/// world's resources; without a readable manifest the look's clips have no pictures. The
/// creation hooks run at the next hook point, as for any new object.
engine::GameObject& BuildPlayer(engine::World& world);

}  // namespace scenes
