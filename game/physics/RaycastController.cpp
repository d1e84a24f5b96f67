#include "game/physics/RaycastController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Collider.hpp"
#include "engine/Log.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/World.hpp"
#include "game/core/HvDebug.hpp"
#include "game/physics/PathMovement.hpp"
#include "game/physics/SurfaceModifier.hpp"
#include "game/physics/WicketControllerPhysicsVolume2D.hpp"

namespace {

constexpr engine::Color kSideRayColor{1, 0, 0, 1};
constexpr engine::Color kBelowRayColor{0, 0, 1, 1};
constexpr engine::Color kAboveRayColor{0, 1, 0, 1};
constexpr engine::Color kRectangleColor{1, 0.92156863f, 0.015686275f, 1};
// Slope normals carry float noise; a surface at exactly the limit angle must stay walkable.
constexpr float kSlopeAngleTolerance = 1e-3f;
// Below this external force a pushed body is stopped rather than pushed.
constexpr float kPushThreshold = 0.00001f;

// Where ray i of n sits along its side: 0 at the first end, 1 at the other. A fan of one ray
// casts it from the middle.
float Spread(int i, int n) {
  if (n <= 1) return 0.5f;
  return std::clamp(static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f);
}

// Horizontal distance from the box's centre line at which a side ray's wall stops the body: the
// hit itself for an upright wall, but where a leaning wall meets the box's bottom line, `height`
// below the ray. Stopping at the hit would leave the box's corner over the slope, and the below
// rays would lift it onto it: the body would creep up any slope too steep to walk.
float WallDistance(const engine::RaycastHit& hit, float height, float centerX, float direction) {
  const engine::Vec2 n = hit.normal;
  const float atHit = std::abs(hit.point.x - centerX);
  if (n.y <= 0.0f || n.x * direction >= 0.0f) return atHit;
  const float footX = hit.point.x + height * n.y / n.x;
  return std::clamp((footX - centerX) * direction, 0.0f, atHit);
}

// Unsigned angle in degrees between two vectors; 0 when either has no length.
float AngleDegrees(engine::Vec2 a, engine::Vec2 b) {
  const float lengths = glm::length(a) * glm::length(b);
  if (!(lengths > 0.0f)) return 0.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

// --- reading ---------------------------------------------------------------------------

WicketControllerParameters& RaycastController::Parameters() {
  WicketControllerPhysicsVolume2D* volume = GetWorld().Resolve(_overrideParameters);
  return volume ? volume->ControllerParameters : DefaultParameters;
}

const WicketControllerParameters& RaycastController::Parameters() const {
  const WicketControllerPhysicsVolume2D* volume = GetWorld().Resolve(_overrideParameters);
  return volume ? volume->ControllerParameters : DefaultParameters;
}

engine::GameObject* RaycastController::StandingOn() const { return GetWorld().Resolve(_standingOn); }

engine::Vec3 RaycastController::ColliderCenter() const {
  const engine::Vec2 offset = _boxCollider ? _boxCollider->Offset() : engine::Vec2(0.0f);
  const engine::Vec3 scale = GetTransform().LocalScale();
  return {offset.x * scale.x, offset.y * scale.y, 0.0f};
}

engine::Vec3 RaycastController::ColliderPosition() const { return GetTransform().Position() + ColliderCenter(); }

engine::Vec3 RaycastController::ColliderSize() const {
  const engine::Vec2 size = _boxCollider ? _boxCollider->Size() : engine::Vec2(0.0f);
  const engine::Vec3 scale = GetTransform().LocalScale();
  return {size.x * scale.x, size.y * scale.y, 0.0f};
}

engine::Vec3 RaycastController::BottomPosition() const {
  return ColliderPosition() - engine::Vec3(0.0f, ColliderSize().y * 0.5f, 0.0f);
}

// --- forces ----------------------------------------------------------------------------

void RaycastController::AddForce(engine::Vec2 force) {
  _speed += force;
  _externalForce += force;
}

void RaycastController::AddHorizontalForce(float x) {
  _speed.x += x;
  _externalForce.x += x;
}

void RaycastController::AddVerticalForce(float y) {
  _speed.y += y;
  _externalForce.y += y;
}

void RaycastController::SetForce(engine::Vec2 force) {
  _speed = force;
  _externalForce = force;
}

void RaycastController::SetHorizontalForce(float x) {
  _speed.x = x;
  _externalForce.x = x;
}

void RaycastController::SetVerticalForce(float y) {
  _speed.y = y;
  _externalForce.y = y;
}

// --- set-up ----------------------------------------------------------------------------

void RaycastController::OnCreate() {
  _transform = &GetTransform();
  _boxCollider = Owner().GetComponent<engine::BoxCollider>();
  if (_boxCollider && _boxCollider->Offset().x != 0.0f) {
    engine::LogWarning("The boxcollider for " + Owner().Name() +
                       " should have an x offset set to zero. Right now this may cause issues when you change "
                       "direction close to a wall.");
  }
  _contactList.clear();
  State = WicketControllerState{};
  _platformMaskSave = PlatformMask;
  PlatformMask |= MovingPlatformMask;
  PlatformMask |= OneWayPlatformMask;
  PlatformMask |= MovingOneWayPlatformMask;
  State.Reset();
  SetRaysParameters();
}

void RaycastController::OnPhysicsStep() { Step(GetWorld().GetTime().DeltaTime()); }

// --- the step --------------------------------------------------------------------------

void RaycastController::Step(float dt) {
  if (!_boxCollider) return;  // nothing to cast rays from
  _contactList.clear();
  _speed.y += (Parameters().Gravity + _movingPlatformCurrentGravity) * dt;
  if (_fallSlowFactor != 0.0f) _speed.y *= _fallSlowFactor;
  _newPosition = _speed * dt;
  State.WasGroundedLastFrame = State.IsCollidingBelow;
  State.WasTouchingTheCeilingLastFrame = State.IsCollidingAbove;
  State.Reset();
  SetRaysParameters();
  HandleMovingPlatforms(dt);
  ForcesApplied = _speed;
  CastRaysToTheSides(dt);
  CastRaysBelow(dt);
  CastRaysAbove();
  _transform->Translate({_newPosition.x, _newPosition.y, 0.0f});
  SetRaysParameters();
  if (dt > 0.0f) _speed = _newPosition / dt;
  if (!State.OnAMovingPlatform) {
    const engine::Vec2 limit = Parameters().MaxVelocity;
    _speed.x = std::clamp(_speed.x, -limit.x, limit.x);
    _speed.y = std::clamp(_speed.y, -limit.y, limit.y);
  }
  if (!State.WasGroundedLastFrame && State.IsCollidingBelow) State.JustGotGrounded = true;
  if (State.IsCollidingLeft || State.IsCollidingRight || State.IsCollidingBelow) OnWicketColliderHit();
  _externalForce = engine::Vec2(0.0f);
}

void RaycastController::HandleMovingPlatforms(float dt) {
  PathMovement* platform = GetWorld().Resolve(_movingPlatform);
  if (!platform) return;  // none, or destroyed
  // The platform moves first in every step, so the rider goes with this step's motion.
  platform->StepOnce();
  const engine::Vec3 platformSpeed = platform->CurrentSpeed();
  State.OnAMovingPlatform = true;
  _transform->Translate(platformSpeed * dt);
  Parameters().Gravity = 0.0f;
  _movingPlatformCurrentGravity = kMovingPlatformsGravity;
  _newPosition.y = platformSpeed.y * dt;
  // The vertical speed becomes the platform's, negated. The horizontal speed is the body's own:
  // negating it as well would point the side rays away from the walk (into a wall unnoticed).
  if (dt > 0.0f) _speed.y = -_newPosition.y / dt;
  SetRaysParameters();
}

void RaycastController::DetachFromMovingPlatform() {
  State.OnAMovingPlatform = false;
  _movingPlatform.Reset();
  _movingPlatformCurrentGravity = 0.0f;
}

engine::RaycastHit RaycastController::Ray(engine::Vec2 origin, engine::Vec2 direction, float length,
                                          engine::LayerMask mask, engine::Color color) {
  return HvDebug::RayCast(GetWorld(), origin, direction, length, mask, color, Parameters().DrawRaycastsGizmos);
}

engine::LayerMask RaycastController::WithoutOneWay() const {
  return PlatformMask.Without(OneWayPlatformMask).Without(MovingOneWayPlatformMask);
}

bool RaycastController::IsOnLayerNamed(const engine::GameObject& object, const char* a, const char* b) const {
  const engine::Physics& physics = GetWorld().GetPhysics();
  const int layer = object.Layer();
  return layer == physics.LayerIndex(a) || layer == physics.LayerIndex(b);
}

void RaycastController::SetRaysParameters() {
  if (!_boxCollider) return;
  const engine::Bounds bounds = _boxCollider->WorldBounds();
  _rayBoundsRectangle = {bounds.min.x, bounds.min.y, bounds.Size().x, bounds.Size().y};
  const Rect& r = _rayBoundsRectangle;
  engine::DebugDraw& draw = GetWorld().GetDebugDraw();
  draw.DrawLine({r.CenterX(), r.y}, {r.CenterX(), r.y + r.height}, kRectangleColor);
  draw.DrawLine({r.x, r.CenterY()}, {r.x + r.width, r.CenterY()}, kRectangleColor);
}

void RaycastController::CastRaysToTheSides(float dt) {
  const Rect& r = _rayBoundsRectangle;
  const float direction = (_speed.x < 0.0f || _externalForce.x < 0.0f) ? -1.0f : 1.0f;
  const float length = std::abs(_speed.x * dt) + r.width * 0.5f + 2.0f * RayOffset;
  const engine::Vec2 from(r.CenterX(), r.y + kObstacleHeightTolerance);
  const engine::Vec2 to(r.CenterX(), r.y + r.height - kObstacleHeightTolerance);
  const int count = NumberOfHorizontalRays;
  _hitsStorage.assign(static_cast<std::size_t>(std::max(count, 0)), engine::RaycastHit{});
  for (int i = 0; i < count; ++i) {
    // Only the lowest ray of a grounded body meets one-way platforms from the side.
    const engine::LayerMask mask = (State.WasGroundedLastFrame && i == 0) ? PlatformMask : WithoutOneWay();
    const engine::Vec2 origin = from + (to - from) * Spread(i, count);
    const engine::RaycastHit hit = Ray(origin, {direction, 0.0f}, length, mask, kSideRayColor);
    _hitsStorage[static_cast<std::size_t>(i)] = hit;
    if (hit.distance == 0.0f) continue;  // a miss, or a ray that starts inside something
    const float angle = AngleDegrees(hit.normal, {0.0f, 1.0f});
    State.SlopeAngle = angle;
    if (angle <= Parameters().MaximumSlopeAngle + kSlopeAngleTolerance) continue;  // a walkable slope
    if (direction < 0.0f) {
      State.IsCollidingLeft = true;
    } else {
      State.IsCollidingRight = true;
    }
    State.SlopeAngleOK = false;
    const float d = WallDistance(hit, origin.y - r.y, r.CenterX(), direction);
    _newPosition.x = direction > 0.0f ? d - r.width * 0.5f - 2.0f * RayOffset : -d + r.width * 0.5f + 2.0f * RayOffset;
    _contactList.push_back(hit);
    _speed.x = 0.0f;
    break;
  }
}

void RaycastController::CastRaysBelow(float dt) {
  const Rect& r = _rayBoundsRectangle;
  _friction = 0.0f;
  State.IsFalling = _newPosition.y < -kSmallValue;
  if (Parameters().Gravity > 0.0f && !State.IsFalling) return;

  float length = r.height * 0.5f + RayOffset;
  if (State.OnAMovingPlatform) length *= 2.0f;
  if (_newPosition.y < 0.0f) length += std::abs(_newPosition.y);
  const float lineY = r.CenterY() + RayOffset;
  // A wall the side rays stopped the body at lies right under that end of the fan; a ray on its
  // corner would lift the body onto the low step it was just stopped by.
  const float inLeft = State.IsCollidingLeft ? engine::kInsideMargin : 0.0f;
  const float inRight = State.IsCollidingRight ? engine::kInsideMargin : 0.0f;
  const engine::Vec2 from(r.x + _newPosition.x + inLeft, lineY);
  const engine::Vec2 to(r.x + r.width + _newPosition.x - inRight, lineY);
  // A rising body passes up through one-way platforms.
  const engine::LayerMask mask =
      (_newPosition.y > 0.0f && !State.WasGroundedLastFrame) ? WithoutOneWay() : PlatformMask;
  const int count = NumberOfVerticalRays;
  _hitsStorage.assign(static_cast<std::size_t>(std::max(count, 0)), engine::RaycastHit{});
  float bestDistance = kLargeValue;
  std::size_t best = 0;
  bool found = false;
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    _hitsStorage[index] = Ray(from + (to - from) * Spread(i, count), {0.0f, -1.0f}, length, mask, kBelowRayColor);
    // The nearest ground lies on the rays' line already: nothing nearer can come. A missed ray
    // has no point to compare (its zero point would stop the fan wherever the line is at y 0).
    const engine::RaycastHit& nearest = _hitsStorage[best];
    if (nearest && std::abs(nearest.point.y - lineY) < kSmallValue) break;
    if (const engine::RaycastHit& hit = _hitsStorage[index]) {
      found = true;
      if (hit.distance < bestDistance) {
        best = index;
        bestDistance = hit.distance;
      }
    }
  }
  if (!found) {
    State.IsCollidingBelow = false;
    if (State.OnAMovingPlatform) DetachFromMovingPlatform();
    return;
  }
  const engine::RaycastHit& ground = _hitsStorage[best];
  engine::GameObject& standingOn = ground.collider->Owner();
  _standingOn = standingOn.Id();
  // One-way pass-through: the surface lies above the bottom of the box (a body resting exactly on
  // it must land, whatever the rounding).
  if (!State.WasGroundedLastFrame && bestDistance < r.height * 0.5f - kSmallValue &&
      IsOnLayerNamed(standingOn, "OneWayPlatforms", "MovingOneWayPlatforms")) {
    State.IsCollidingBelow = false;
    return;
  }
  State.IsFalling = false;
  State.IsCollidingBelow = true;
  if (_externalForce.y > 0.0f) {
    // An upward force since the last step (a jump): the body leaves the ground.
    _newPosition.y = _speed.y * dt;
    State.IsCollidingBelow = false;
  } else {
    _newPosition.y = -std::abs(ground.point.y - lineY) + r.height * 0.5f + RayOffset;
  }
  if (!State.WasGroundedLastFrame && _speed.y > 0.0f) _newPosition.y += _speed.y * dt;
  if (std::abs(_newPosition.y) < kSmallValue) _newPosition.y = 0.0f;
  if (const auto* surface = standingOn.GetComponent<SurfaceModifier>()) _friction = surface->Friction;
  if (auto* platform = standingOn.GetComponent<PathMovement>(); platform && State.IsCollidingBelow) {
    _movingPlatform = platform;
    _transform->SetLocalScale({1.0f, 1.0f, 1.0f});
  }
}

void RaycastController::CastRaysAbove() {
  if (_newPosition.y < 0.0f) return;
  const Rect& r = _rayBoundsRectangle;
  // Reaches the planned rise, so a ceiling stops the head before it enters.
  const float length = r.height * 0.5f + (State.IsCollidingBelow ? RayOffset : _newPosition.y);
  const engine::Vec2 from(r.x + _newPosition.x, r.CenterY());
  const engine::Vec2 to(r.x + r.width + _newPosition.x, r.CenterY());
  const engine::LayerMask mask = WithoutOneWay();  // one-way platforms are never ceilings
  const int count = NumberOfVerticalRays;
  _hitsStorage.assign(static_cast<std::size_t>(std::max(count, 0)), engine::RaycastHit{});
  bool found = false;
  float shortest = kLargeValue;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit hit =
        Ray(from + (to - from) * Spread(i, count), {0.0f, 1.0f}, length, mask, kAboveRayColor);
    _hitsStorage[static_cast<std::size_t>(i)] = hit;
    if (!hit) continue;
    found = true;
    shortest = std::min(shortest, hit.distance);
  }
  if (!found) return;
  _speed.y = 0.0f;
  _newPosition.y = shortest - r.height * 0.5f;
  if (State.IsCollidingBelow && _newPosition.y < 0.0f) _newPosition.y = 0.0f;  // never into the floor
  State.IsCollidingAbove = true;
  if (!State.WasTouchingTheCeilingLastFrame) {
    // The first step of a head bump also stops horizontal motion.
    _newPosition.x = 0.0f;
    _speed.x = 0.0f;
  }
}

void RaycastController::OnWicketColliderHit() {
  for (const engine::RaycastHit& hit : _contactList) {
    engine::Rigidbody* body = hit.collider ? hit.collider->AttachedRigidbody() : nullptr;
    if (!body || body->IsKinematic()) return;  // the rest of the list is not pushed either
    const float force = _externalForce.x;
    const float push = Parameters().Physics2DPushForce;
    body->SetVelocity(std::abs(force) <= kPushThreshold ? engine::Vec2(0.0f)
                                                        : engine::Vec2(force > 0.0f ? push : -push, 0.0f));
  }
}

// --- platform collisions ---------------------------------------------------------------

namespace {

// The routine holds the controller by handle: it runs on the caller's component and may outlive
// the controller.
engine::Routine CollisionsOffFor(engine::World& world, engine::Ref<RaycastController> controller,
                                 void (RaycastController::*switchOff)(), float duration) {
  if (RaycastController* c = world.Resolve(controller)) (c->*switchOff)();
  co_await engine::WaitSeconds{duration};
  if (RaycastController* c = world.Resolve(controller)) c->CollisionsOn();
}

}  // namespace

engine::Routine RaycastController::DisableCollisions(float duration) {
  return CollisionsOffFor(GetWorld(), this, &RaycastController::CollisionsOff, duration);
}

engine::Routine RaycastController::DisableCollisionsWithOneWayPlatforms(float duration) {
  return CollisionsOffFor(GetWorld(), this, &RaycastController::CollisionsOffWithOneWayPlatforms, duration);
}

engine::Routine RaycastController::DisableCollisionsWithMovingPlatforms(float duration) {
  return CollisionsOffFor(GetWorld(), this, &RaycastController::CollisionsOffWithMovingPlatforms, duration);
}

void RaycastController::CollisionsOn() {
  PlatformMask = _platformMaskSave | OneWayPlatformMask | MovingPlatformMask | MovingOneWayPlatformMask;
}

void RaycastController::CollisionsOff() { PlatformMask = {}; }

void RaycastController::CollisionsOffWithOneWayPlatforms() {
  PlatformMask = PlatformMask.Without(OneWayPlatformMask).Without(MovingOneWayPlatformMask);
}

void RaycastController::CollisionsOffWithMovingPlatforms() {
  PlatformMask = PlatformMask.Without(MovingPlatformMask).Without(MovingOneWayPlatformMask);
}

void RaycastController::ResetParameters() { _overrideParameters.Reset(); }

void RaycastController::SlowFall(float factor) { _fallSlowFactor = factor; }

// --- volumes ---------------------------------------------------------------------------

void RaycastController::OnTriggerEnter(engine::Collider& other) {
  if (auto* volume = other.Owner().GetComponent<WicketControllerPhysicsVolume2D>()) _overrideParameters = volume;
}

void RaycastController::OnTriggerExit(engine::Collider& other) {
  // Leaving any volume ends the override, even one nested in another.
  if (other.Owner().GetComponent<WicketControllerPhysicsVolume2D>()) _overrideParameters.Reset();
}
