#pragma once

// The walking enemies of the "enemies" layer, with every tuned value of them in one place:
//   "Beetle"   (the map's "worm"): walks, turns at ledges; one stomp or one fireball.
//   "Crab":    quicker; takes two stomps or two fireballs, flickering red after the first.
//   "Snail":   slow; a stomp shuts it in its shell for 5 s, a kick sends the shell off.
//   "Turtle":  slower still; naps 8 s in its shell, which takes two fireballs.
//   "Hedgehog": quick; curls up for only 2.5 s and its ball rolls fastest.
// A touch of any of them costs a small player its life (a heart), or a power-up.
//
// Each is an object tagged "Enemy" on physics::kEnemies: its body's BoxCollider (a trigger, so
// that it hears the player), the WicketController that walks it, its look, a SimpleWalk, and
// then either GiveDamageToPlayer, Health, Beetle and FallDown (the stompable kinds) or Snail
// (the shell kinds).

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {
class Animator;
class World;
}  // namespace engine

namespace scenes {

/// World units, seconds, units per second.
namespace walking_enemy_tuning {
/// The body box: a little narrower than the one-unit picture, its bottom on the picture's.
inline constexpr engine::Vec2 kBody{0.8f, 0.875f};
/// Twice the player's gravity: they drop off ledges briskly, and a knock-out's hop of 15
/// pops them 3.75 units up, well in view.
inline constexpr float kGravity = -30.0f;
/// A stomped or burnt stompable kind sinks through the floor at this speed, out of sight at
/// once; a knocked-out one is carried up by it a little (it turns over) until gravity wins.
inline constexpr float kFallSpeed = 4.0f;
/// Drawn in front of the level's tiles, like the player.
inline constexpr int kSortingOrder = 1;
}  // namespace walking_enemy_tuning

/// Keeps the animator's bool "TurnedOver" true while the body is upside down, as a knock-out
/// leaves it: such a body keeps showing its walking picture, which turning over makes a
/// knocked-out one, instead of the "Die" picture (drawn upside down already, for a death
/// that does not turn the body). Set up before the animator, so that the animator sees the
/// frame's value.
class TurnedOverLook final : public engine::Component {
 public:
  void OnCreate() override;
  void OnLateFrame() override;

 private:
  engine::Animator* _animator = nullptr;
};

/// Registers "Beetle", "Crab", "Snail", "Turtle" and "Hedgehog", with their looks from the art
/// manifest of the world's resources (no pictures without a manifest).
void RegisterWalkingEnemyTemplates(engine::World& world);

}  // namespace scenes
