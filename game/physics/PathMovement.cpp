/*
 * Carries a platform along its path, one physics step at a time. StepOnce in the base class calls
 * Move, which goes toward the cursor's point, has the cursor pick the next one on arrival and
 * derives _currentSpeed from the distance really covered. OnStart must run first: until it has set
 * the origin and the cursor, Move does nothing. The cursor keeps its own index, but the travel
 * direction lives in the platform, so ChangeDirection can turn it midway.
 */
#include "game/physics/PathMovement.hpp"

#include <algorithm>

#include "engine/Collider.hpp"
#include "engine/Config.hpp"
#include "game/physics/CharacterController2D.hpp"

namespace {

engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxDistance) {
  const engine::Vec3 delta = to - from;
  const float distance = glm::length(delta);
  // Landing exactly on the target avoids overshoot, and distance 0 never reaches the division
  // below.
  if (distance <= maxDistance || distance == 0.0f) return to;
  return from + delta / distance * maxDistance;
}

}  // namespace

// --- the path cursor -------------------------------------------------------------------

bool PathMovement::PathCursor::MoveNext() {
  if (!_owner || _owner->Path.empty()) return false;
  const int n = static_cast<int>(_owner->Path.size());
  // The first call only selects point 0, whatever the direction.
  if (!_started) {
    _started = true;
    _index = 0;
  } else if (n > 1) {
    int& direction = _owner->_direction;
    if (_owner->LoopPath) {
      _index += direction;
      if (_index < 0) _index = n - 1;
      if (_index >= n) _index = 0;
    } else {
      // The ends overrule the stored direction: with three points the targets run 0, 1, 2, 1, 0,
      // 1.
      if (_index <= 0) direction = 1;
      if (_index >= n - 1) direction = -1;
      _index += direction;
    }
  }
  _index = std::clamp(_index, 0, n - 1);  // the path may have shrunk since
  _owner->_currentIndex = _index;
  return true;
}

engine::Vec3 PathMovement::PathCursor::Current() const {
  if (!_owner || _owner->Path.empty()) return engine::Vec3(0.0f);
  return _owner->Path[static_cast<std::size_t>(std::clamp(_index, 0, static_cast<int>(_owner->Path.size()) - 1))];
}

// --- the platform ----------------------------------------------------------------------

PathMovement::PathCursor PathMovement::GetPathEnumerator() { return PathCursor(*this); }

void PathMovement::OnStart() {
  _active = true;
  if (Path.empty()) return;  // never moves
  _direction = InitialMovementDirection == MovementDirection::Ascending ? 1 : -1;
  _currentPoint = GetPathEnumerator();
  _currentPoint.MoveNext();
  // Saved before the jump to Path[0], because every later target is this origin plus an offset.
  _originalTransformPosition = GetTransform().Position();
  GetTransform().SetPosition(_originalTransformPosition + Path[0]);
  _started = true;
}

void PathMovement::Move(float dt) {
  if (!_started || Path.empty()) return;
  if (OnlyMovesWhenPlayerIsColliding && !_collidingWithPlayer) return;  // CurrentSpeed keeps its value
  // A step of no time moves nothing and has no velocity to report.
  if (!(dt > 0.0f)) return;
  _waiting -= dt;
  // Like every wait in game time, a pause ends within the engine's tolerance of its length, so
  // that the sum of the steps' rounding cannot add a step.
  if (_waiting > engine::kWaitTolerance) {
    _currentSpeed = engine::Vec3(0.0f);
    return;
  }
  engine::Transform& transform = GetTransform();
  _initialPosition = transform.Position();
  MoveAlongThePath(dt);
  const engine::Vec3 goal = _originalTransformPosition + _currentPoint.Current();
  const engine::Vec3 toGoal = transform.Position() - goal;
  // The comparison is strict and the position is not snapped, so the platform heads for the next
  // point from wherever it is within that distance. The first step already finds it at point 0, so
  // Delays[0] applies at the start.
  if (glm::dot(toGoal, toGoal) < MinDistanceToGoal * MinDistanceToGoal) {
    // Read before MoveNext, which overwrites _currentIndex with the next target.
    if (_currentIndex >= 0 && _currentIndex < static_cast<int>(Delays.size())) {
      _waiting = Delays[static_cast<std::size_t>(_currentIndex)];
    }
    _currentPoint.MoveNext();
  }
  _finalPosition = transform.Position();
  // A shortened last step reports its true speed: 0.03 units covered in 0.02 s gives 1.5, even if
  // Speed is 2.
  _currentSpeed = (_finalPosition - _initialPosition) / dt;
  if (_flip) transform.SetLocalScale(_currentSpeed.x < 0.0f ? engine::Vec3(1, 1, 1) : engine::Vec3(-1, 1, 1));
}

void PathMovement::MoveAlongThePath(float dt) {
  engine::Transform& transform = GetTransform();
  const engine::Vec3 target = _originalTransformPosition + _currentPoint.Current();
  if (MovementType == PossibleMovementType::ConstantSpeed) {
    transform.SetPosition(MoveTowards(transform.Position(), target, Speed * dt));
  } else {
    // Covers a share of the remaining distance: Speed 5 at 0.02 s takes a tenth, so 10 units
    // become 9, then 8.1. The clamp prevents overshoot.
    const engine::Vec3 position = transform.Position();
    transform.SetPosition(position + (target - position) * std::clamp(Speed * dt, 0.0f, 1.0f));
  }
}

void PathMovement::ChangeDirection() {
  _direction = -_direction;
  _currentPoint.MoveNext();
}

// Tracked even while OnlyMovesWhenPlayerIsColliding is off, so switching it on during a contact
// works at once.
void PathMovement::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().GetComponent<CharacterController2D>()) _collidingWithPlayer = true;
}

void PathMovement::OnTriggerExit(engine::Collider& other) {
  if (other.Owner().GetComponent<CharacterController2D>()) _collidingWithPlayer = false;
}
