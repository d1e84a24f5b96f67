/*
 * Keeps positions, rotations and scales in the parent's space and works out world values on demand
 * by walking up the parent chain, with nothing cached. Position changes call BeforeMove ahead of
 * the write, so the old place can be recorded, and Changed after it, so the physics hears. The
 * Drawn functions blend from that record and leave the simulated position alone.
 */
#include "engine/Transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.hpp"
#include "engine/World.hpp"

namespace engine {

Transform::Transform(GameObject& owner) : _owner(owner) {
  const World& world = owner.GetWorld();
  // Matching step numbers make BeforeMove skip a newborn, so it is drawn where it is placed, not
  // sliding in from the origin.
  if (world._inLastStep) _bornStep = world._lastSteps;
}

void Transform::BeforeMove() {
  World& world = _owner.GetWorld();
  // A second record in the same step would replace the starting place with a mid-step one and list
  // the transform twice.
  if (!world._inLastStep || _blendStep == world._lastSteps || _bornStep == world._lastSteps) return;
  _blendStep = world._lastSteps;
  _stepFrom = _localPosition;
  world._stepMovers.push_back(this);
}

Transform::~Transform() {
  _changeNoted = true;  // nobody need hear of a transform that goes
  SetParent(nullptr, false);
  for (Transform* child : _children) child->_parent = nullptr;
}

Mat4 Transform::LocalMatrixAt(Vec3 position) const {
  Mat4 m = glm::translate(Mat4(1.0f), position);
  m *= glm::mat4_cast(_localRotation);
  return glm::scale(m, _localScale);
}

Mat4 Transform::LocalMatrix() const { return LocalMatrixAt(_localPosition); }

Mat4 Transform::WorldMatrix() const { return _parent ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

Vec3 Transform::DrawnLocalPosition(float blend) const {
  if (_blendStep != _owner.GetWorld()._lastSteps) return _localPosition;  // still through the last step
  // A step from x 0 to 10 at blend 0.25 draws at 2.5; if a frame hook then sets x to 40, that
  // differs from _stepTo and 40 is drawn.
  return _localPosition == _stepTo ? glm::mix(_stepFrom, _stepTo, blend) : _localPosition;
}

Vec3 Transform::DrawnPosition(float blend) const {
  const Vec3 local = DrawnLocalPosition(blend);
  return _parent ? Vec3(_parent->DrawnWorldMatrix(blend) * glm::vec4(local, 1.0f)) : local;
}

Mat4 Transform::DrawnWorldMatrix(float blend) const {
  const Mat4 local = LocalMatrixAt(DrawnLocalPosition(blend));
  return _parent ? _parent->DrawnWorldMatrix(blend) * local : local;
}

Vec3 Transform::Position() const {
  return _parent ? Vec3(_parent->WorldMatrix() * glm::vec4(_localPosition, 1.0f)) : _localPosition;
}

void Transform::NoteChange() {
  _changeNoted = true;
  _owner.GetWorld().GetPhysics().NoteChanged(_owner);
}

void Transform::SetPosition(Vec3 world) {
  BeforeMove();
  _localPosition = _parent ? Vec3(glm::inverse(_parent->WorldMatrix()) * glm::vec4(world, 1.0f)) : world;
  Changed();
}

Quat Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(Quat world) {
  _localRotation = _parent ? glm::inverse(_parent->Rotation()) * world : world;
  Changed();
}

Vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }

void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(Quat(glm::radians(degrees))); }

Vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // A parent from its own subtree would close a loop, and walks up the chain would never end.
  if (parent == _parent || parent == this || (parent && parent->IsUnder(*this))) return;
  // Read while the old parent is still linked, since all three go through it.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = LossyScale();
  BeforeMove();
  if (_parent) {
    // From the back: children go in reverse when their parent is destroyed.
    auto& siblings = _parent->_children;
    // base() points one past the element found, hence the - 1.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
  }
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (keepWorld) {
    SetPosition(position);
    SetRotation(rotation);
    const Vec3 parentScale = _parent ? _parent->LossyScale() : Vec3(1.0f);
    // World scale 6 under a parent scale of 2 is stored as 3; with a zero on any parent axis the
    // world scale is stored undivided.
    _localScale = glm::all(glm::notEqual(parentScale, Vec3(0.0f))) ? scale / parentScale : scale;
  }
  // Positions in the old parent's space mean nothing in the new one.
  _stepFrom = _localPosition;
  Changed();
}

bool Transform::IsUnder(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
