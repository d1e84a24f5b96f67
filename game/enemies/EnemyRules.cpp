/*
 * Holds the contact rules that enemies share: detecting and bouncing a stomper, pushing back and
 * hurting the player, flickering when hurt, and dropping out of the level when knocked out. The
 * functions keep no state of their own; callers pass in what has to last, such as the last
 * position for TrackVelocity. Its result is meant for PushBackAndHurt, which relies on its
 * reversed sign. TurnOverAndDrop switches off the collider, and BounceStomper then finds no more
 * stomps on that body.
 */
#include "game/enemies/EnemyRules.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Collider.hpp"
#include "engine/Config.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CharacterBehavior.hpp"

namespace enemy_rules {
namespace {

constexpr float kStompRayLength = 0.5f;
constexpr int kFlickerTimes = 10;
// The push-back: 5 times the relative horizontal speed, held between 10 and 20; twice the
// relative vertical speed, at most 15.
constexpr float kPushPerSpeedX = 5.0f;
constexpr float kPushMinX = 10.0f;
constexpr float kPushMaxX = 20.0f;
constexpr float kPushPerSpeedY = 2.0f;
constexpr float kPushMaxY = 15.0f;

// Zero counts as positive, so a push always has a direction, even without relative movement.
float SignOf(float a) { return a >= 0.0f ? 1.0f : -1.0f; }

// Casts rays upwards from points spread evenly along the box's top edge, left to right. The first
// ray that hits decides the result, whether or not it is a stomp; later rays aren't cast.
WicketController* FindStomper(engine::World& world, const engine::BoxCollider& box, std::int32_t numberOfRays,
                              engine::LayerMask playerMask) {
  const engine::Bounds bounds = box.WorldBounds();
  // At least two rays keep the division by rays - 1 below from dividing by zero. Five rays start
  // at 0, 0.25, 0.5, 0.75 and 1 of the width.
  const int rays = std::max(numberOfRays, 2);
  for (int i = 0; i < rays; ++i) {
    const float t = std::clamp(static_cast<float>(i) / static_cast<float>(rays - 1), 0.0f, 1.0f);
    const engine::Vec2 origin{bounds.min.x + (bounds.max.x - bounds.min.x) * t, bounds.max.y};
    const engine::RaycastHit hit = world.GetPhysics().RayCast(origin, {0.0f, 1.0f}, kStompRayLength, playerMask);
    if (!hit) continue;
    // A collider reaching below the top touches the side: no stomp this frame, whatever the
    // other rays would find.
    if (hit.collider->WorldBounds().min.y < bounds.max.y) return nullptr;
    auto* stomper = hit.collider->Owner().GetComponent<WicketController>();
    // Only a falling body stomps; one standing still or already rising from a bounce is ignored,
    // so a single landing isn't counted again on the way up.
    return stomper && stomper->Speed().y < 0.0f ? stomper : nullptr;
  }
  return nullptr;
}

}  // namespace

engine::Vec2 TrackVelocity(engine::Vec2& lastPosition, engine::Vec2 position) {
  // This is the velocity with its sign reversed: moving from x 2 to x 2.1 in a step of 0.02 s
  // gives -5. Added to the player's speed, it yields the player's speed relative to the enemy. It
  // must be called once per fixed step to be right.
  const engine::Vec2 velocity = (lastPosition - position) / engine::kFixedStep;
  lastPosition = position;
  return velocity;
}

void PushBackAndHurt(CharacterBehavior& player, engine::Vec2 enemyVelocity, std::int32_t damage,
                     engine::GameObject& instigator) {
  if (WicketController* controller = player.Controller()) {
    const engine::Vec2 v = controller->Speed() + enemyVelocity;
    // The push opposes the relative movement: a v.x of 3 gives -15, 1 gives -5 raised to -10, and
    // -6 gives 30 cut to 20. At 0 the push is still -10.
    const float fx = -SignOf(v.x) * std::clamp(kPushPerSpeedX * std::abs(v.x), kPushMinX, kPushMaxX);
    // There is no minimum here: a v.y of -4 gives 8 upwards, -10 is held at 15, and 0 gives no
    // vertical push.
    const float fy = -SignOf(v.y) * std::min(kPushPerSpeedY * std::abs(v.y), kPushMaxY);
    controller->SetForce({fx, fy});
  }
  // The damage is dealt even when the player has no controller to push.
  player.TakeDamage(damage, &instigator);
}

WicketController* BounceStomper(engine::World& world, const engine::Ref<engine::BoxCollider>& box,
                                std::int32_t numberOfRays, engine::LayerMask playerMask, float knockbackForce) {
  // A body whose collider is switched off (knocked out) meets nothing, stompers included.
  const engine::BoxCollider* body = world.Resolve(box);
  WicketController* stomper =
      body && body->IsActiveAndEnabled() ? FindStomper(world, *body, numberOfRays, playerMask) : nullptr;
  if (stomper) stomper->AddVerticalForce(knockbackForce);
  return stomper;
}

engine::Routine HurtFlicker(const engine::Component& enemy, engine::Color initialColor, engine::Color flickerColor,
                            float flickerSpeed, bool restoreEnemyContacts) {
  // The world outlives the routine; the renderer may go while it waits.
  engine::World& world = enemy.GetWorld();
  const engine::Ref<engine::Renderer> renderer = enemy.Owner().GetComponent<engine::Renderer>();
  // Each round waits twice, so flickerSpeed is a time in seconds and a smaller value flickers
  // faster: 0.05 makes the ten rounds last about 1 second.
  for (int i = 0; i < kFlickerTimes; ++i) {
    engine::Renderer* r = world.Resolve(renderer);
    if (!r) break;
    r->material.SetColor(initialColor);
    co_await engine::WaitSeconds{flickerSpeed};
    if ((r = world.Resolve(renderer)) == nullptr) break;
    r->material.SetColor(flickerColor);
    co_await engine::WaitSeconds{flickerSpeed};
  }
  // A full run ends on the flicker colour, so the initial one has to be put back.
  if (engine::Renderer* r = world.Resolve(renderer)) r->material.SetColor(initialColor);
  // Losing the renderer only breaks out of the loop, so the contacts are restored in that case
  // too.
  if (restoreEnemyContacts) {
    // Ends the player's hit protection early, as a hurt enemy's flicker always has.
    world.GetPhysics().IgnoreLayerCollision(physics::kPlayer, physics::kEnemies, false);
    world.GetPhysics().IgnoreLayerCollision(physics::kPlayer, physics::kEnemyHazards, false);
  }
}

engine::Color RendererColor(const engine::GameObject& object) {
  constexpr engine::Color kNone{0.0f, 0.0f, 0.0f, 0.0f};
  const auto* renderer = object.GetComponent<engine::Renderer>();
  // Fully transparent black stands for no colour, both without a renderer and as the fallback when
  // the material has none.
  return renderer ? renderer->material.ColorOr(kNone) : kNone;
}

void TurnOverAndDrop(engine::GameObject& body, WicketController& controller) {
  // Sets the rotation to half a turn about z outright, replacing any earlier one, so a second call
  // wouldn't turn the body upright again.
  body.GetTransform().SetRotation(glm::angleAxis(std::numbers::pi_v<float>, engine::Vec3(0.0f, 0.0f, 1.0f)));
  // With no platform layer left to collide with, the body falls through the ground after its hop.
  controller.PlatformMask = engine::LayerMask::Of(physics::kNothing);
  if (auto* collider = body.GetComponent<engine::Collider>()) collider->SetEnabled(false);
  controller.AddVerticalForce(kKnockOutHop);
}

}  // namespace enemy_rules
