#pragma once

// The parts the enemy and hazard templates are built from, and the values they share.
//
// The level builder spawns a template at the top-left corner of the map tile the designer put
// it on. Each template's object stays at that corner, as the "spot", and holds the enemy's own
// object as a child in the middle of the tile: the enemy then stands, flies or hangs in the tile
// it was drawn in, and it can mirror itself about its own middle.

#include <functional>
#include <string>

#include "engine/Math.hpp"
#include "game/scenes/PlayerTemplate.hpp"
#include "game/scenes/TemplateLook.hpp"

namespace engine {
class GameObject;
class SpriteAtlas;
class World;
}  // namespace engine

class GiveDamageToPlayer;

namespace scenes {

/// The enemies' shared tuned values. World units, seconds, units per second.
namespace enemy_tuning {
/// A touch takes a small player's whole health, as the walking kinds' does: the HUD shows
/// hearts, not health.
inline constexpr int kTouchDamage = player_tuning::kMaxHealth;
/// Hit points of an ordinary enemy: one stomp or one fireball.
inline constexpr int kHitPoints = 10;
/// What a stomp takes off.
inline constexpr int kStompDamage = 10;
/// A knocked-out body drops out of the level at this speed.
inline constexpr float kFallSpeed = 10.0f;
/// Gravity of the enemies that walk on the ground.
inline constexpr float kGroundGravity = -30.0f;
/// Drawing: level with the player, in front of the tiles; shots in front of both.
inline constexpr int kSortingOrder = 1;
inline constexpr int kShotSortingOrder = 2;
/// From the spot (a tile's top-left corner) to the tile's middle.
inline constexpr engine::Vec3 kTileMiddle{0.5f, -0.5f, 0.0f};
}  // namespace enemy_tuning

/// A template's two objects: the spot handed to the level builder, and the enemy.
struct EnemyPlace {
  engine::GameObject& spot;
  engine::GameObject& body;
};

/// The spot `name` and, in the tile's middle, its child `name` + " body": tagged "Enemy", on
/// `layer`, with a trigger box of `box` whose middle is `lift` above the child's (negative:
/// below), so that the box's bottom can meet the picture's.
EnemyPlace PlaceEnemy(engine::World& world, const std::string& name, int layer, engine::Vec2 box, float lift);

/// A raycast controller that stands on every kind of platform, with this gravity.
void AddGroundController(engine::GameObject& body, float gravity = enemy_tuning::kGroundGravity);

/// A GiveDamageToPlayer dealing kTouchDamage.
GiveDamageToPlayer& AddTouchDamage(engine::GameObject& object);

/// What an enemy that can be defeated carries: Health, GiveDamageToPlayer, a Beetle for stomps
/// from the player's layer, and a FallDown that drops the body when it is knocked out.
void AddDefeatable(engine::GameObject& body, int hitPoints = enemy_tuning::kHitPoints);

/// Moves the body out along `offset` from where it starts and back, endlessly, at `speed`,
/// stopping `stopAtStart` seconds where it starts (before it first sets out, too) and
/// `stopAtEnd` at the far end.
void AddBackAndForth(engine::GameObject& body, engine::Vec3 offset, float speed, float stopAtStart, float stopAtEnd);

/// Registers the template `name`, built by `build` with the art read once for it.
using ArtBuilder = std::function<engine::GameObject&(engine::World&, const engine::SpriteAtlas*)>;
void RegisterWithArt(engine::World& world, const std::string& name, const SharedAtlas& atlas, ArtBuilder build);

}  // namespace scenes
