#pragma once

// The rules the enemy components share: how an enemy measures its own motion, how a touch
// pushes a small player back, how stomp rays find a player landing on an enemy, how a hurt enemy
// flickers, and how a knocked-out body turns over and drops through everything.

#include <cstdint>

#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Physics.hpp"
#include "engine/Routine.hpp"

namespace engine {
class BoxCollider;
class Renderer;
class World;
}  // namespace engine

class CharacterBehavior;
class WicketController;

namespace enemy_rules {

/// The red of a hurt enemy, and the seconds of each of its ten flicker phases.
inline constexpr engine::Color kHurtColor{1.0f, 0.078431375f, 0.078431375f, 1.0f};
inline constexpr float kHurtFlickerSpeed = 0.02f;
/// The damage an airborne player's touch deals to a stompable enemy.
inline constexpr std::int32_t kAirborneTouchDamage = 10;
/// The upward speed a knocked-out body hops with before it falls.
inline constexpr float kKnockOutHop = 15.0f;

/// The velocity of an enemy with its sign reversed, measured once per physics step: (`lastPosition`
/// − `position`) / step length; then `lastPosition` = `position`. The first step after spawning
/// measures against (0, 0), so a touch in it pushes at the clamped extremes.
engine::Vec2 TrackVelocity(engine::Vec2& lastPosition, engine::Vec2 position);

/// A small player touched by an enemy whose `enemyVelocity` is as TrackVelocity measures it: the
/// player is pushed back against its motion relative to the enemy (horizontally at 10 to 20
/// units/s, vertically at up to 15) and takes `damage` from `instigator`.
void PushBackAndHurt(CharacterBehavior& player, engine::Vec2 enemyVelocity, std::int32_t damage,
                     engine::GameObject& instigator);

/// The stomp detection of an enemy whose body is `box`: casts `numberOfRays` (at least 2 are
/// used) rays 0.5 long straight up from the box's top edge, left to right, against `playerMask`,
/// and stops at the first that hits anything. That hit is a stomp only if the collider it met
/// lies wholly at or above the box's top and belongs to a falling controller: that controller
/// gets `knockbackForce` more upward speed and is returned. Any other first hit, or none, or a
/// box that is switched off (a knocked-out body) or gone, gives null.
WicketController* BounceStomper(engine::World& world, const engine::Ref<engine::BoxCollider>& box,
                                std::int32_t numberOfRays, engine::LayerMask playerMask, float knockbackForce);

/// The hurt flicker of `enemy`, on its object's renderer: ten times `initialColor` then
/// `flickerColor` for `flickerSpeed` seconds each, then `initialColor` again. With
/// `restoreEnemyContacts` it ends, renderer or not, by switching contacts between the player's
/// layer and the enemy layers on again. Stops flickering where it is if the renderer goes.
engine::Routine HurtFlicker(const engine::Component& enemy, engine::Color initialColor, engine::Color flickerColor,
                            float flickerSpeed, bool restoreEnemyContacts);

/// The material colour of the object's renderer; transparent black without one.
engine::Color RendererColor(const engine::GameObject& object);

/// A knocked-out body: turned upside down, its controller landing on nothing, its body collider
/// switched off, and a hop up before the fall.
void TurnOverAndDrop(engine::GameObject& body, WicketController& controller);

}  // namespace enemy_rules
