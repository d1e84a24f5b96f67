/*
 * Gives walking bodies their shared turning tests, the turn itself and the speed shown by the
 * animator. The functions keep no state: wall contact comes from the controller's last step, while
 * the ledge test casts a fresh ray, and a caller that gets true from either can then call
 * TurnRound.
 */
#include "game/physics/WalkerRules.hpp"

#include <cmath>

#include "engine/Collider.hpp"
#include "engine/Component.hpp"
#include "engine/Transform.hpp"
#include "engine/World.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/HvDebug.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"

namespace walker_rules {

bool AtWall(const WicketController* controller, float direction) {
  if (!controller) return false;
  return (direction < 0.0f && controller->State.IsCollidingLeft) ||
         (direction > 0.0f && controller->State.IsCollidingRight);
}

bool AtLedge(const engine::Component& walker, const engine::BoxCollider* box, float direction, engine::Vec3 offset,
             float length) {
  const float halfWidth = box ? std::abs(box->WorldBounds().Size().x) * 0.5f : 0.0f;
  const engine::Transform& transform = walker.GetTransform();
  const engine::Vec3 at = transform.Position();
  // The ray starts on the walking side: with direction -1, offset.x 0.1 and a half width of 0.5 it
  // is 0.6 left of the body. Its height drops by half the object's y scale, not half the box.
  const engine::Vec2 origin{at.x + direction * (offset.x + halfWidth),
                            at.y + offset.y - transform.LocalScale().y * 0.5f};
  return !HvDebug::RayCast(walker.GetWorld(), origin, {0.0f, -1.0f}, length, physics::kPlatformMask,
                           engine::Color::Yellow(), true);
}

void TurnRound(engine::Transform& transform, engine::Vec2& direction) {
  direction = -direction;
  const engine::Vec3 scale = transform.LocalScale();
  transform.SetLocalScale({-scale.x, scale.y, scale.z});
}

void ShowSpeed(engine::Animator* animator, const WicketController* controller) {
  HvAnimator::UpdateAnimatorFloat(animator, "Speed", controller ? std::abs(controller->Speed().x) : 0.0f);
}

}  // namespace walker_rules
