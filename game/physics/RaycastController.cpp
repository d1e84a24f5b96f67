#include "game/physics/RaycastController.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Collider.hpp"
#include "engine/Log.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/World.hpp"
#include "game/core/HvDebug.hpp"
#include "game/physics/Crushable.hpp"
#include "game/physics/FrictionSurface.hpp"
#include "game/physics/PhysicsLayers.hpp"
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
// A piece of a move stays within this share of the box's half size on each axis: the side and
// below fans then cover the whole box swept by the piece, and the rays below start above any
// walkable slope the piece climbs.
constexpr float kPieceShare = 0.9f;
constexpr int kMaxPieces = 64;
// Steeper limits are treated as this, so that a near-upright limit does not cut moves into
// thousands of pieces.
constexpr float kSteepestSlopeDegrees = 85.0f;
// How far past a platform's edge a rider pushed off it lands, so that its rays below miss it.
constexpr float kPushOffMargin = 2.0f * engine::kContactOffset;

// The rise of the steepest walkable slope per unit of horizontal move.
float SteepestRise(const WicketControllerParameters& parameters) {
  return std::tan(glm::radians(std::clamp(parameters.MaximumSlopeAngle, 0.0f, kSteepestSlopeDegrees)));
}

// Into how many pieces a move of `move` is cut for a box of `width` x `height`.
int PiecesFor(engine::Vec2 move, float width, float height, float steepestRise) {
  const float limitX = kPieceShare * 0.5f * std::min(width, height / std::max(steepestRise, 1e-3f));
  const float limitY = kPieceShare * 0.5f * height;
  if (!(limitX > 0.0f) || !(limitY > 0.0f)) return 1;
  const float pieces = std::max(std::abs(move.x) / limitX, std::abs(move.y) / limitY);
  if (!(pieces > 1.0f)) return 1;  // also when not a number
  return static_cast<int>(std::min(std::ceil(pieces), static_cast<float>(kMaxPieces)));
}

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
  return const_cast<WicketControllerParameters&>(std::as_const(*this).Parameters());
}

const WicketControllerParameters& RaycastController::Parameters() const {
  for (auto it = _overrideParameters.rbegin(); it != _overrideParameters.rend(); ++it) {
    if (const WicketControllerPhysicsVolume2D* volume = GetWorld().Resolve(*it)) return volume->ControllerParameters;
  }
  return DefaultParameters;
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

// One such value would turn the body's speed and position into it for good.
bool RaycastController::Accepts(engine::Vec2 value) {
  if (std::isfinite(value.x) && std::isfinite(value.y)) return true;
  if (!_warnedNotFinite) {
    _warnedNotFinite = true;
    engine::LogWarning("The controller of " + Owner().Name() +
                       " ignores a force or slow-fall factor that is not a finite number.");
  }
  return false;
}

void RaycastController::AddForce(engine::Vec2 force) {
  if (!Accepts(force)) return;
  _speed += force;
  _externalForce += force;
}

void RaycastController::AddHorizontalForce(float x) {
  if (!Accepts({x, 0.0f})) return;
  _speed.x += x;
  _externalForce.x += x;
}

void RaycastController::AddVerticalForce(float y) {
  if (!Accepts({0.0f, y})) return;
  _speed.y += y;
  _externalForce.y += y;
}

void RaycastController::SetForce(engine::Vec2 force) {
  if (!Accepts(force)) return;
  _speed = force;
  _externalForce = force;
}

void RaycastController::SetHorizontalForce(float x) {
  if (!Accepts({x, 0.0f})) return;
  _speed.x = x;
  _externalForce.x = x;
}

void RaycastController::SetVerticalForce(float y) {
  if (!Accepts({0.0f, y})) return;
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
  // An upward force since the last step (a jump) takes a rider off its platform: it leaves with
  // its own speed, without the riding's pull down.
  if (_externalForce.y > 0.0f && _movingPlatform.IsSet()) DetachFromMovingPlatform();
  _speed.y += (Parameters().Gravity + _movingPlatformCurrentGravity) * dt;
  if (_fallSlowFactor != 0.0f) _speed.y *= _fallSlowFactor;
  // A jump up a slope keeps the climb's upward speed: it then clears the ground under it by as
  // much as a jump from flat ground, rather than being caught by the slope. That speed is the
  // slope's, not the jump's: it lasts only while the body is over ground that rises as fast.
  if (_externalForce.y > 0.0f) _climbKept = 0.0f;  // a new upward speed of the body's own
  if (_externalForce.y > 0.0f && State.IsCollidingBelow && _groundNormal.y > 0.0f) {
    const float gravity = Parameters().Gravity;
    // Over the slope the body rises no higher than its jump's own height: ground twice as far
    // below is not the slope it jumped from.
    _climbGroundReach = gravity < 0.0f ? _speed.y * _speed.y / -gravity : kLargeValue;
    _climbKept = std::max(0.0f, -_speed.x * _groundNormal.x / _groundNormal.y);
    _speed.y += _climbKept;
  }
  _newPosition = _speed * dt;
  State.WasGroundedLastFrame = State.IsCollidingBelow;
  State.WasTouchingTheCeilingLastFrame = State.IsCollidingAbove;
  State.Reset();
  SetRaysParameters();
  HandleMovingPlatforms(dt);
  ForcesApplied = _speed;
  const engine::Vec2 moved = MoveInPieces(dt);
  SetRaysParameters();
  if (dt > 0.0f) _speed = moved / dt;
  if (!State.OnAMovingPlatform) {
    const engine::Vec2 limit = Parameters().MaxVelocity;
    _speed.x = std::clamp(_speed.x, -limit.x, limit.x);
    _speed.y = std::clamp(_speed.y, -limit.y, limit.y);
  }
  if (_climbKept > 0.0f) GiveBackTheClimb();
  if (!State.WasGroundedLastFrame && State.IsCollidingBelow) State.JustGotGrounded = true;
  if (State.IsCollidingLeft || State.IsCollidingRight || State.IsCollidingBelow) OnWicketColliderHit();
  _externalForce = engine::Vec2(0.0f);
  if (std::exchange(_startedInside, false)) LeaveOverlap();
  if (PutAwayBelowTheLevel && _transform->Position().y < _levelBottom.Y(GetWorld())) Owner().SetActive(false);
}

void RaycastController::GiveBackTheClimb() {
  if (State.IsCollidingBelow || State.IsCollidingAbove) {
    _climbKept = 0.0f;  // landed, or stopped by a ceiling: the speed is the ground's or none
    return;
  }
  // The climb the ground under the middle of the box still makes at the body's pace; none where
  // it is flat, falls away, is out of reach of the jump, or where a wall has stopped the body.
  // (Under the middle a slope lies lower than under the box's front corner by up to this.)
  const Rect& r = _rayBoundsRectangle;
  const float length = r.height * 0.5f + _climbGroundReach + r.width * 0.5f * SteepestRise(Parameters()) + RayOffset;
  const engine::RaycastHit ground =
      Ray({r.CenterX(), r.CenterY()}, {0.0f, -1.0f}, length, PlatformMask, kBelowRayColor);
  if (ground && ground.distance <= 0.0f) return;  // a ray from inside something tells nothing
  float climb = 0.0f;
  if (ground && Walkable(ground) && ground.normal.y > 0.0f) {
    climb = std::max(0.0f, -_speed.x * ground.normal.x / ground.normal.y);
  }
  if (climb >= _climbKept) return;
  // Past the top of the slope, or stopped against a wall at it: the body rises no higher than a
  // jump from the ground under it would.
  _speed.y -= _climbKept - climb;
  _climbKept = climb;
}

void RaycastController::NoteInside(const engine::RaycastHit& hit) {
  if (hit && WithoutOneWay().Contains(hit.collider->Owner().Layer())) _startedInside = true;
}

void RaycastController::LeaveOverlap() {
  // A body with its collider off (an item rising out of its block) is in nobody's way.
  if (!_boxCollider || !_boxCollider->IsEnabled() || !Owner().IsActiveInHierarchy()) return;
  const engine::Physics& physics = GetWorld().GetPhysics();
  const engine::Bounds box = _boxCollider->WorldBounds();
  const engine::LayerMask solid = WithoutOneWay();
  // Up first: of two ways out as near, standing on top of it.
  const engine::Vec2 ways[] = {{0.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}};
  float nearest = std::numeric_limits<float>::infinity();
  engine::Vec2 out(0.0f);
  for (const engine::Vec2 way : ways) {
    const float distance = physics.BoxClearance(box, way, kLargeValue, solid);
    if (distance < nearest) {
      nearest = distance;
      out = way;
    }
  }
  if (nearest == 0.0f) return;  // it only touches
  if (std::isinf(nearest)) {
    Crush();
    return;
  }
  // Out of the overlap: a move, but no speed of the body's own.
  _transform->Translate({out.x * nearest, out.y * nearest, 0.0f});
  SetRaysParameters();
}

void RaycastController::PushedBy(const MovingGround& ground, const engine::Bounds& solid, engine::Vec2 moved) {
  // A controller switched off is not pushed; the ground's own riders it carries.
  if (!IsEnabled() || !_boxCollider || GetWorld().Resolve(_movingPlatform) == &ground) return;
  // Ground the body passes through, or stands on only from above, pushes nothing.
  if (!WithoutOneWay().Contains(ground.Owner().Layer())) return;
  SetRaysParameters();
  const Rect& r = _rayBoundsRectangle;
  struct Way {
    engine::Vec2 direction;
    float distance;
  };
  std::vector<Way> ways;
  const auto consider = [&](float motion, engine::Vec2 direction, float distance, float size) {
    // Along the motion, as far as the ground moved into it; across it, out past an edge it only
    // grazed, when that is less than half the body's size.
    if (motion * (direction.x + direction.y) > 0.0f || (motion == 0.0f && distance <= size * 0.5f)) {
      ways.push_back({direction, distance});
    }
  };
  consider(moved.x, {1.0f, 0.0f}, solid.max.x - r.x, r.width);
  consider(moved.x, {-1.0f, 0.0f}, r.x + r.width - solid.min.x, r.width);
  consider(moved.y, {0.0f, 1.0f}, solid.max.y - r.y, r.height);
  consider(moved.y, {0.0f, -1.0f}, r.y + r.height - solid.min.y, r.height);
  std::stable_sort(ways.begin(), ways.end(), [](const Way& a, const Way& b) { return a.distance < b.distance; });
  for (const Way& way : ways) {
    if (!(way.distance > 0.0f)) return;  // it only touches
    if (RoomToward(way.direction, way.distance) < way.distance - kSmallValue) continue;
    _transform->Translate({way.direction.x * way.distance, way.direction.y * way.distance, 0.0f});
    SetRaysParameters();
    return;
  }
  Crush();
}

float RaycastController::RoomToward(engine::Vec2 direction, float distance) {
  const Rect& r = _rayBoundsRectangle;
  if (direction.x != 0.0f) {
    const int wall = FindWall(direction.x, distance + r.width * 0.5f + 2.0f * RayOffset, nullptr);
    return wall >= 0 ? RoomToWall(wall, direction.x) : kLargeValue;
  }
  const bool up = direction.y > 0.0f;
  // Down, the body stands on one-way ground too; up, it passes through it.
  return Nearest(up ? 1.0f : -1.0f, 0.0f, r.height * 0.5f + distance, up ? WithoutOneWay() : PlatformMask) -
         r.height * 0.5f;
}

void RaycastController::Crush() {
  if (auto* crushable = Owner().GetComponent<Crushable>()) {
    crushable->Crushed();
  } else {
    Owner().SetActive(false);
  }
}

engine::Vec2 RaycastController::MoveInPieces(float dt) {
  const Rect& r = _rayBoundsRectangle;
  const int pieces = PiecesFor(_newPosition, r.width, r.height, SteepestRise(Parameters()));
  engine::Vec2 piece = _newPosition / static_cast<float>(pieces);
  const float pieceDt = dt / static_cast<float>(pieces);
  engine::Vec2 moved(0.0f);
  for (int i = 0; i < pieces; ++i) {
    if (i > 0) SetRaysParameters();
    _newPosition = piece;
    _pushOut = engine::Vec2(0.0f);
    CastRaysToTheSides(pieceDt);
    CastRaysBelow(pieceDt);
    CastRaysAbove();
    _transform->Translate({_newPosition.x, _newPosition.y, 0.0f});
    moved += _newPosition - _pushOut;
    // A wall ends the walk for the rest of the step: the side rays of the next piece could face
    // the other way now that the speed is 0.
    if (State.IsCollidingLeft || State.IsCollidingRight) piece.x = 0.0f;
  }
  return moved;
}

void RaycastController::HandleMovingPlatforms(float dt) {
  MovingGround* platform = GetWorld().Resolve(_movingPlatform);
  if (!platform) return;  // none, or destroyed
  // The platform moves first in every step, so the rider goes with this step's motion.
  platform->StepOnce();
  const engine::Vec3 platformSpeed = platform->CurrentSpeed();
  State.OnAMovingPlatform = true;
  // The carry is a move like the body's own: a wall stops it, a ceiling leaves the rider no room.
  engine::Vec3 carry = platformSpeed * dt;
  const Rect& r = _rayBoundsRectangle;
  if (carry.x != 0.0f) {
    const float direction = carry.x < 0.0f ? -1.0f : 1.0f;
    const float reach = std::abs(carry.x);
    const int wall = FindWall(direction, reach + r.width * 0.5f + 2.0f * RayOffset, nullptr);
    if (wall >= 0) carry.x = direction * std::clamp(RoomToWall(wall, direction), 0.0f, reach);
  }
  if (carry.y > 0.0f) {
    const float room = NearestCeiling(0.0f, r.height * 0.5f + carry.y) - r.height * 0.5f;
    // Otherwise the platform would rise into the rider, which would then fall through it, or
    // the rider would be carried into the ceiling. When neither way off is free the rider is
    // crushed.
    if (room < carry.y - kSmallValue) {
      if (!PushOffPlatform(*platform)) Crush();
      // Off the platform: no rise of its own, and none of the riding's extra gravity.
      _speed.y = 0.0f;
      _newPosition.y = 0.0f;
      return;
    }
  }
  _transform->Translate(carry);
  _movingPlatformCurrentGravity = kMovingPlatformsGravity;
  _newPosition.y = platformSpeed.y * dt;
  // The vertical speed becomes the platform's, negated. The horizontal speed is the body's own:
  // negating it as well would point the side rays away from the walk (into a wall unnoticed).
  if (dt > 0.0f) _speed.y = -_newPosition.y / dt;
  SetRaysParameters();
}

bool RaycastController::PushOffPlatform(const MovingGround& platform) {
  const auto* collider = platform.Owner().GetComponent<engine::Collider>();
  if (!collider) return false;
  const engine::Bounds under = collider->WorldBounds();
  const Rect& r = _rayBoundsRectangle;
  const float toRight = under.max.x - r.x + kPushOffMargin;
  const float toLeft = r.x + r.width - under.min.x + kPushOffMargin;
  // (direction, distance), the nearer first.
  const engine::Vec2 left(-1.0f, toLeft);
  const engine::Vec2 right(1.0f, toRight);
  for (const engine::Vec2 way : toLeft < toRight ? std::array{left, right} : std::array{right, left}) {
    const float direction = way.x;
    const float distance = way.y;
    if (FindWall(direction, distance + r.width * 0.5f + 2.0f * RayOffset, nullptr) >= 0) continue;
    _transform->Translate({direction * distance, 0.0f, 0.0f});
    DetachFromMovingPlatform();
    SetRaysParameters();
    return true;
  }
  return false;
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

int RaycastController::FindWall(float direction, float length, float* slopeAngle) {
  const Rect& r = _rayBoundsRectangle;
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
    if (hit.distance == 0.0f) {  // a miss, or a ray that starts inside something
      NoteInside(hit);
      continue;
    }
    if (slopeAngle) *slopeAngle = AngleDegrees(hit.normal, {0.0f, 1.0f});
    if (Walkable(hit)) continue;  // a walkable slope
    return i;
  }
  return -1;
}

float RaycastController::RoomToWall(int ray, float direction) const {
  const Rect& r = _rayBoundsRectangle;
  const float rayHeight =
      kObstacleHeightTolerance + (r.height - 2.0f * kObstacleHeightTolerance) * Spread(ray, NumberOfHorizontalRays);
  const float d = WallDistance(_hitsStorage[static_cast<std::size_t>(ray)], rayHeight, r.CenterX(), direction);
  return d - r.width * 0.5f - 2.0f * RayOffset;
}

void RaycastController::CastRaysToTheSides(float dt) {
  const Rect& r = _rayBoundsRectangle;
  const float direction = (_speed.x < 0.0f || _externalForce.x < 0.0f) ? -1.0f : 1.0f;
  const float length = std::abs(_speed.x * dt) + r.width * 0.5f + 2.0f * RayOffset;
  const int wall = FindWall(direction, length, &State.SlopeAngle);
  if (wall < 0) return;
  if (direction < 0.0f) {
    State.IsCollidingLeft = true;
  } else {
    State.IsCollidingRight = true;
  }
  State.SlopeAngleOK = false;
  _newPosition.x = direction * RoomToWall(wall, direction);
  // Backwards, out of a shape the box overlaps: that moves the body but is no speed of its own.
  if (_newPosition.x * direction < 0.0f) _pushOut.x += _newPosition.x;
  _contactList.push_back(_hitsStorage[static_cast<std::size_t>(wall)]);
  _speed.x = 0.0f;
}

void RaycastController::CastRaysBelow(float dt) {
  const Rect& r = _rayBoundsRectangle;
  _friction = 0.0f;
  State.IsFalling = _newPosition.y < -kSmallValue;
  if (Parameters().Gravity > 0.0f && !State.IsFalling) return;

  float length = r.height * 0.5f + RayOffset;
  if (State.OnAMovingPlatform) length *= 2.0f;
  // Walking down a slope, the ground drops away under the body by up to the steepest walkable
  // slope's rise over the move: the rays reach that far so that the body follows the slope rather
  // than hopping down it, also over a crest it came up to with the climb's upward speed. Not when
  // it leaves the ground (a jump), nor once airborne.
  const bool walking = State.WasGroundedLastFrame && _externalForce.y <= 0.0f;
  const float slopeDrop = walking ? std::abs(_newPosition.x) * SteepestRise(Parameters()) + kSmallValue : 0.0f;
  length += std::max(_newPosition.y < 0.0f ? -_newPosition.y : 0.0f, slopeDrop);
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
  bool inside = false;
  // The nearest face too steep to stand on: no ground, but the body must not fall into it.
  float steepDistance = kLargeValue;
  std::size_t steep = 0;
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const engine::Vec2 origin = from + (to - from) * Spread(i, count);
    _hitsStorage[index] = Ray(origin, {0.0f, -1.0f}, length, mask, kBelowRayColor);
    // A ray that starts inside a platform passable from below (a lift passing down through the
    // body): the body is not on it, and stands on what lies under it.
    if (const engine::RaycastHit& in = _hitsStorage[index];
        in && in.distance <= 0.0f && !WithoutOneWay().Contains(in.collider->Owner().Layer())) {
      _hitsStorage[index] = Ray(origin, {0.0f, -1.0f}, length, mask & WithoutOneWay(), kBelowRayColor);
    }
    // The nearest ground lies on the rays' line already: nothing nearer can come.
    if (found && std::abs(_hitsStorage[best].point.y - lineY) < kSmallValue) break;
    const engine::RaycastHit& hit = _hitsStorage[index];
    if (!hit) continue;
    // A ray that starts inside something (a wall the body was pressed against, a ledge it was
    // carried under) tells nothing about the ground under the box.
    if (hit.distance <= 0.0f) {
      inside = true;
      NoteInside(hit);
      continue;
    }
    if (!Walkable(hit)) {
      if (hit.distance < steepDistance) {
        steep = index;
        steepDistance = hit.distance;
      }
      continue;
    }
    found = true;
    if (hit.distance < bestDistance) {
      best = index;
      bestDistance = hit.distance;
    }
  }
  if (!found) {
    if (inside) return;  // no ground seen, but none ruled out: the body neither lands nor leaves
    State.IsCollidingBelow = false;
    if (State.OnAMovingPlatform) DetachFromMovingPlatform();
    if (steepDistance < kLargeValue) SlideOff(_hitsStorage[steep]);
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
  // The displacement that puts the box's bottom on the ground (positive where it rises under the
  // body, as on an upward slope).
  const float snap = -std::abs(ground.point.y - lineY) + r.height * 0.5f + RayOffset;
  const float rise = _speed.y * dt;
  if (_externalForce.y > 0.0f) {
    // An upward force since the last step (a jump): the body leaves the ground, lifted by it at
    // most to where the ground is.
    _newPosition.y = std::max(rise, snap);
    State.IsCollidingBelow = false;
  } else if (!State.WasGroundedLastFrame && rise > 0.0f && rise >= snap) {
    // In the air, rising faster than the ground rises under it: it flies on. The ground adds
    // nothing to its rise, so a slope under a jump is no spring.
    _newPosition.y = rise;
    State.IsCollidingBelow = false;
  } else {
    _newPosition.y = snap;
    _groundNormal = ground.normal;
  }
  if (std::abs(_newPosition.y) < kSmallValue) _newPosition.y = 0.0f;
  // A steep face rising over the ground it lands on (at the foot of the face).
  if (steepDistance < bestDistance) SlideOff(_hitsStorage[steep]);
  if (const auto* surface = standingOn.GetComponent<FrictionSurface>()) _friction = surface->SurfaceFriction();
  if (!State.IsCollidingBelow) return;
  if (auto* platform = standingOn.GetComponent<MovingGround>()) {
    _movingPlatform = platform;
    _transform->SetLocalScale({1.0f, 1.0f, 1.0f});
  } else if (_movingPlatform.IsSet()) {
    DetachFromMovingPlatform();  // stepped off onto other ground: the platform carries it no more
  }
}

bool RaycastController::Walkable(const engine::RaycastHit& hit) const {
  return AngleDegrees(hit.normal, {0.0f, 1.0f}) <= Parameters().MaximumSlopeAngle + kSlopeAngleTolerance;
}

void RaycastController::SlideOff(const engine::RaycastHit& face) {
  const engine::Vec2 n = face.normal;
  // How far the planned move takes the box's bottom below the face at that ray. The face drops
  // by |n.x| / n.y per unit of horizontal move toward n.x's side: the body moves off that much.
  const float sunk = face.point.y - (_rayBoundsRectangle.y + _newPosition.y);
  if (!(sunk > 0.0f) || !(n.y > 0.0f) || n.x == 0.0f) return;
  const float direction = n.x < 0.0f ? -1.0f : 1.0f;
  float away = sunk * n.y / std::abs(n.x);
  const int wall = FindWall(
      direction, std::abs(_newPosition.x) + away + _rayBoundsRectangle.width * 0.5f + 2.0f * RayOffset, nullptr);
  if (wall >= 0) away = std::clamp(RoomToWall(wall, direction) - _newPosition.x * direction, 0.0f, away);
  // Out of the face's way, like a push out of an overlap: it moves the body but is no speed.
  _newPosition.x += direction * away;
  _pushOut.x += direction * away;
}

void RaycastController::CastRaysAbove() {
  if (_newPosition.y < 0.0f) return;
  const Rect& r = _rayBoundsRectangle;
  // Reaches the planned rise, so a ceiling stops the head before it enters.
  const float length = r.height * 0.5f + (State.IsCollidingBelow ? RayOffset : _newPosition.y);
  const float shortest = NearestCeiling(_newPosition.x, length);
  if (shortest >= kLargeValue) return;
  _speed.y = 0.0f;
  _newPosition.y = shortest - r.height * 0.5f;
  if (State.IsCollidingBelow && _newPosition.y < 0.0f) _newPosition.y = 0.0f;  // never into the floor
  // Down, out of a ceiling the box's top overlaps: that moves the body but is no speed.
  if (_newPosition.y < 0.0f) _pushOut.y += _newPosition.y;
  State.IsCollidingAbove = true;
  if (!State.WasTouchingTheCeilingLastFrame) {
    // The first step of a head bump also stops horizontal motion.
    _newPosition.x = 0.0f;
    _speed.x = 0.0f;
  }
}

float RaycastController::NearestCeiling(float shiftX, float length) {
  return Nearest(1.0f, shiftX, length, WithoutOneWay());  // one-way platforms are never ceilings
}

float RaycastController::Nearest(float up, float shiftX, float length, engine::LayerMask mask) {
  const Rect& r = _rayBoundsRectangle;
  const engine::Vec2 from(r.x + shiftX, r.CenterY());
  const engine::Vec2 to(r.x + r.width + shiftX, r.CenterY());
  const int count = NumberOfVerticalRays;
  _hitsStorage.assign(static_cast<std::size_t>(std::max(count, 0)), engine::RaycastHit{});
  float shortest = kLargeValue;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit hit = Ray(from + (to - from) * Spread(i, count), {0.0f, up}, length, mask,
                                       up > 0.0f ? kAboveRayColor : kBelowRayColor);
    _hitsStorage[static_cast<std::size_t>(i)] = hit;
    // A ray that starts inside something is no ceiling over the box.
    if (hit && hit.distance > 0.0f) shortest = std::min(shortest, hit.distance);
    if (hit && hit.distance <= 0.0f) NoteInside(hit);
  }
  return shortest;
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

void RaycastController::ResetParameters() { _overrideParameters.clear(); }

void RaycastController::SlowFall(float factor) {
  if (Accepts({factor, 0.0f})) _fallSlowFactor = factor;
}

// --- volumes ---------------------------------------------------------------------------

void RaycastController::ForgetVolume(const WicketControllerPhysicsVolume2D& volume) {
  std::erase_if(_overrideParameters, [&](const auto& entered) { return entered.Object() == volume.Owner().Id(); });
}

void RaycastController::OnTriggerEnter(engine::Collider& other) {
  auto* volume = other.Owner().GetComponent<WicketControllerPhysicsVolume2D>();
  if (!volume) return;
  ForgetVolume(*volume);
  _overrideParameters.emplace_back(volume);
}

void RaycastController::OnTriggerExit(engine::Collider& other) {
  // Leaving an inner volume puts the one around it back in force.
  if (auto* volume = other.Owner().GetComponent<WicketControllerPhysicsVolume2D>()) ForgetVolume(*volume);
}

namespace physics {

void StandOnLevelPlatforms(RaycastController& controller) {
  controller.PlatformMask = kPlatformMask;
  controller.OneWayPlatformMask = kOneWayPlatformMask;
  controller.MovingPlatformMask = kMovingPlatformMask;
  controller.MovingOneWayPlatformMask = kMovingOneWayPlatformMask;
  controller.DefaultParameters.DrawRaycastsGizmos = false;
}

}  // namespace physics
