/*
 * Mirrors scene objects that have colliders or a rigidbody into Box2D bodies and copies simulated
 * movement back to their transforms. Records for bodies and colliders sit in vectors and refer to
 * each other by slot number, with freed slots reused. Objects noted as changed are brought over by
 * a sync, which compares each body's snapshot of its transform chain with the scene. A step syncs,
 * runs Box2D, writes the moved bodies back, syncs once more and then looks for contacts. Along the
 * way, moved colliders are queued and a version counter goes up when fixtures or bodies change.
 */
#include "engine/Physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/PhysicsImpl.hpp"
#include "engine/PhysicsTestAccess.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/World.hpp"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Shapes thinner than this (world units) after scaling are left out of the physics.
constexpr float kMinExtent = 1e-4f;
// Two shape matrices this close are the same: float noise must not rebuild shapes every step.
constexpr float kShapeTolerance = 1e-6f;

// Splits a world matrix into position, angle and a leftover 2x2 matrix of scale, shear and
// mirroring. A Box2D body holds only the first two, so the rest is baked into the shapes. An
// object turned 90 degrees with x scale 2 has c0 = (0, 2), giving angle 90 degrees and a first
// shape column of (2, 0).
BodyPlacement Place(const Mat4& world) {
  const Vec2 c0(world[0].x, world[0].y);
  const Vec2 c1(world[1].x, world[1].y);
  float angle = 0.0f;
  if (glm::length(c0) > kMinExtent) {
    angle = std::atan2(c0.y, c0.x);
  } else if (glm::length(c1) > kMinExtent) {
    // With the x axis scaled away, the angle comes from the y axis, which at angle t points along
    // (-sin t, cos t).
    angle = std::atan2(-c1.x, c1.y);
  }
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const glm::mat2 unrotate(c, -s, s, c);
  return {b2Vec2(world[3].x, world[3].y), angle, unrotate * glm::mat2(c0, c1)};
}

// The tolerance grows with the entry: about 0.000002 for an entry of 1, about 0.0001 for an entry
// of 100.
bool SameShape(const glm::mat2& a, const glm::mat2& b) {
  for (int col = 0; col < 2; ++col) {
    for (int row = 0; row < 2; ++row) {
      if (std::abs(a[col][row] - b[col][row]) > kShapeTolerance * (1.0f + std::abs(a[col][row]))) return false;
    }
  }
  return true;
}

// Positive when the path a, b, c bends to the left, which is how each corner of a
// counter-clockwise convex polygon turns.
float Turn(b2Vec2 a, b2Vec2 b, b2Vec2 c) { return b2Cross(b - a, c - b); }

// A convex polygon under `m`, set up directly: b2PolygonShape::Set would weld corners closer
// than Box2D's slop and assert on what is left. False when the result is too thin to use.
bool MakePolygon(const ColliderShape& shape, const glm::mat2& m, b2PolygonShape& out) {
  const int n = shape.count;
  b2Vec2 v[ColliderShape::kMaxVertices];
  for (int i = 0; i < n; ++i) v[i] = ToB2(m * shape.points[static_cast<std::size_t>(i)]);
  // A mirroring matrix flips the winding. Box2D needs counter-clockwise corners, and the turn test
  // below would refuse a clockwise polygon.
  if (glm::determinant(m) < 0.0f) std::reverse(v, v + n);
  float twiceArea = 0.0f;
  b2Vec2 centroid(0.0f, 0.0f);
  for (int i = 0; i < n; ++i) {
    // Area and centroid are summed over triangles that share v[0]. Working relative to that corner
    // keeps precision when the polygon lies far from the body's origin.
    const b2Vec2 a = v[i] - v[0];
    const b2Vec2 b = v[(i + 1) % n] - v[0];
    const float cross = b2Cross(a, b);
    twiceArea += cross;
    // A triangle's centroid is (a + b) / 3 from v[0], weighted here by twice its area; the
    // division by twiceArea at the end undoes the weight.
    centroid += (cross / 3.0f) * (a + b);
    const b2Vec2 edge = v[(i + 1) % n] - v[i];
    // Straight corners are refused along with inward ones. `out` has not been touched yet, so a
    // refusal leaves it as it was.
    if (edge.Length() < kMinExtent || Turn(v[i], v[(i + 1) % n], v[(i + 2) % n]) <= 0.0f) return false;
  }
  if (twiceArea * 0.5f < kMinExtent * kMinExtent) return false;
  out.m_count = n;
  for (int i = 0; i < n; ++i) {
    out.m_vertices[i] = v[i];
    // Crossing an edge with 1 turns it a quarter clockwise, which points outward on a
    // counter-clockwise polygon: edge (1, 0) gives (0, -1).
    b2Vec2 normal = b2Cross(v[(i + 1) % n] - v[i], 1.0f);
    normal.Normalize();
    out.m_normals[i] = normal;
  }
  out.m_centroid = v[0] + (1.0f / twiceArea) * centroid;
  out.m_radius = b2_polygonRadius;
  return true;
}

// Fixture definitions need the shape to live until CreateFixture returns.
struct AnyShape {
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2EdgeShape edge;

  // The result points at one of this struct's own members, so it holds only until the next Make of
  // the same kind. nullptr means the shape is too thin under `m` and gets no fixture.
  const b2Shape* Make(const ColliderShape& shape, const glm::mat2& m) {
    switch (shape.kind) {
      case ColliderShape::Kind::Polygon:
        return MakePolygon(shape, m, polygon) ? &polygon : nullptr;
      case ColliderShape::Kind::Circle: {
        // A Box2D circle cannot become an ellipse, so the longer axis decides: radius 0.5 under a
        // scale of 2 by 1 becomes 1.
        const float scale = std::max(glm::length(m[0]), glm::length(m[1]));
        circle.m_p = ToB2(m * shape.points[0]);
        circle.m_radius = shape.radius * scale;
        return circle.m_radius >= kMinExtent ? &circle : nullptr;
      }
      case ColliderShape::Kind::Segment: {
        const Vec2 a = m * shape.points[0];
        const Vec2 b = m * shape.points[1];
        if (glm::distance(a, b) < kMinExtent) return nullptr;
        edge.SetTwoSided(ToB2(a), ToB2(b));
        return &edge;
      }
    }
    return nullptr;
  }
};

b2BodyType NativeType(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
  }
  return b2_staticBody;
}

}  // namespace

// --- snapshots -------------------------------------------------------------------------

bool TransformSnapshot::Matches(const Transform& transform) const {
  // Walks from the transform to its root in the order Take stored the levels, so a move, turn,
  // rescale or new parent anywhere up the chain is noticed.
  const Transform* t = &transform;
  for (const Level& level : _levels) {
    // The stored pointer is only compared, not followed. The object id tells apart a new object
    // whose transform landed at the same address.
    if (t != level.transform || t->Owner().Id() != level.object || t->LocalPosition() != level.position ||
        t->LocalRotation() != level.rotation || t->LocalScale() != level.scale) {
      return false;
    }
    t = t->Parent();
  }
  // The chain must end where the snapshot does, and an empty snapshot matches nothing.
  return t == nullptr && !_levels.empty();
}

void TransformSnapshot::Take(const Transform& transform) {
  _levels.clear();
  for (const Transform* t = &transform; t; t = t->Parent()) {
    _levels.push_back({t, t->Owner().Id(), t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
  }
}

// Measures the gap between two shapes at the given transforms; anything under kContactOffset
// counts as touching.
bool ShapesTouch(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                 const b2Transform& xfB) {
  b2DistanceInput input;
  input.proxyA.Set(&a, childA);
  input.proxyB.Set(&b, childB);
  // Polygons and edges carry a thin skin as their radius, which is dropped to measure the real
  // outline. A circle's radius is its size, so it has to stay.
  if (a.GetType() != b2Shape::e_circle) input.proxyA.m_radius = 0.0f;
  if (b.GetType() != b2Shape::e_circle) input.proxyB.m_radius = 0.0f;
  input.transformA = xfA;
  input.transformB = xfB;
  input.useRadii = true;
  b2SimplexCache cache;
  // A count of 0 tells b2Distance that there is no earlier result to start from.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance < kContactOffset;
}

// --- the inside ------------------------------------------------------------------------

Physics::Impl::Impl(Physics& p, World& w) : physics(p), world(w) { b2world.SetContactFilter(&filter); }

// Takes the place of Box2D's default test on category and mask bits, so those bits do not decide
// which fixtures collide.
bool Physics::Impl::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return _impl.MayMeet(_impl.ColliderOf(*a), _impl.ColliderOf(*b));
}

Collider& Physics::Impl::ColliderOf(b2Fixture& fixture) const {
  // The user data holds the collider's slot, not an address, so it stays right when the vector
  // grows and moves its records.
  return *colliders[static_cast<std::size_t>(fixture.GetUserData().pointer)].collider;
}

bool Physics::Impl::MayMeet(const Collider& a, const Collider& b) const {
  const GameObject& x = a.Owner();
  const GameObject& y = b.Owner();
  if (physics.IsLayerCollisionIgnored(x.Layer(), y.Layer())) return false;
  // An object does not meet one above or below it in its own hierarchy, so a parent's collider
  // does not push against its child's.
  return !x.GetTransform().IsUnder(y.GetTransform()) && !y.GetTransform().IsUnder(x.GetTransform());
}

// Returns -1 when the object has no body. Object indices are reused, so the full id is compared
// and an entry left by an earlier object does not count.
int Physics::Impl::BodyOf(const GameObject& object) const {
  const std::uint32_t index = object.Id().index;
  if (index >= bodyOfObject.size()) return -1;
  const int body = bodyOfObject[index];
  return body >= 0 && bodies[static_cast<std::size_t>(body)].id == object.Id() ? body : -1;
}

// Finds the object's body or makes one. Making one can grow `bodies`, so a BodyRecord reference
// taken before the call may no longer be valid after it.
int Physics::Impl::BodyFor(GameObject& object) {
  if (const int existing = BodyOf(object); existing >= 0) return existing;
  int slot;
  if (!freeBodies.empty()) {
    slot = freeBodies.back();
    freeBodies.pop_back();
  } else {
    slot = static_cast<int>(bodies.size());
    bodies.emplace_back();
  }
  BodyRecord& record = bodies[static_cast<std::size_t>(slot)];
  record.object = &object;
  record.id = object.Id();
  record.layer = object.Layer();
  record.snapshot.Take(object.GetTransform());
  record.placement = Place(object.GetTransform().WorldMatrix());
  b2BodyDef def;
  // Bodies start out static; one moves only after a Rigidbody applies its own type to it.
  def.type = b2_staticBody;
  def.position = record.placement.position;
  def.angle = record.placement.angle;
  def.userData.pointer = static_cast<std::uintptr_t>(slot);
  record.body = b2world.CreateBody(&def);
  if (object.Id().index >= bodyOfObject.size()) bodyOfObject.resize(object.Id().index + 1, -1);
  bodyOfObject[object.Id().index] = slot;
  return slot;
}

// Colliders and the rigidbody share one body, so it goes only when the last of them has let go.
void Physics::Impl::ReleaseIfUnused(int slot) {
  BodyRecord& record = bodies[static_cast<std::size_t>(slot)];
  if (!record.colliders.empty() || record.rigidbody) return;
  b2world.DestroyBody(record.body);
  // Cleared only while the entry still names this slot, since a newer object with the same index
  // may have put its own body there.
  if (record.id.index < bodyOfObject.size() && bodyOfObject[record.id.index] == slot)
    bodyOfObject[record.id.index] = -1;
  // The reset also nulls `object`, the mark by which IgnoreLayerCollision skips free slots.
  record = BodyRecord{};
  freeBodies.push_back(slot);
}

// Builds one fixture per usable shape, using the body's stored shape matrix, so that matrix has to
// be current before the call. A collider whose shapes are all too thin ends up with no fixtures
// but stays attached.
void Physics::Impl::CreateFixtures(int slot) {
  ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
  const Collider& collider = *record.collider;
  BodyRecord& body = bodies[static_cast<std::size_t>(record.body)];
  AnyShape any;
  for (const ColliderShape& shape : collider.Shapes()) {
    const b2Shape* made = any.Make(shape, body.placement.shape);
    if (!made) continue;
    b2FixtureDef def;
    def.shape = made;
    def.isSensor = collider.IsTrigger();
    def.density = collider.Density();
    def.friction = collider.Friction();
    def.restitution = collider.Restitution();
    def.userData.pointer = static_cast<std::uintptr_t>(slot);
    // The layer number itself is stored, not one bit per layer: layer 5 is kept as 5. That works
    // because the custom filter does not read these bits as a mask.
    def.filter.categoryBits = static_cast<std::uint16_t>(body.layer);
    b2Fixture* fixture = body.body->CreateFixture(&def);
    ListShapes(*fixture);
    record.fixtures.push_back(fixture);
  }
  MarkColliderMoved(slot);
  ++broadPhaseVersion;
}

void Physics::Impl::DestroyFixtures(int slot) {
  ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
  b2Body* body = bodies[static_cast<std::size_t>(record.body)].body;
  for (b2Fixture* fixture : record.fixtures) {
    // Has to come before DestroyFixture, which frees the fixture.
    UnlistShapes(*fixture);
    body->DestroyFixture(fixture);
  }
  record.fixtures.clear();
  ++broadPhaseVersion;
}

// Fixtures have the shape matrix baked into their vertices, so a change of scale or shear means
// making them again.
void Physics::Impl::RebuildBody(int slot) {
  for (const int c : bodies[static_cast<std::size_t>(slot)].colliders) {
    DestroyFixtures(c);
    CreateFixtures(c);
  }
}

void Physics::Impl::MarkMoved(int slot) {
  for (const int c : bodies[static_cast<std::size_t>(slot)].colliders) MarkColliderMoved(c);
}

void Physics::Impl::MarkColliderMoved(int slot) {
  ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
  // The flag keeps a collider in the queue only once, however often it moves.
  if (record.moved) return;
  record.moved = true;
  movedColliders.push_back(slot);
}

// Brings one body in line with its object and returns whether the transform chain had changed. The
// layer is checked first and on its own, because a layer change leaves the snapshot matching.
bool Physics::Impl::SyncBody(int slot) {
  BodyRecord& record = bodies[static_cast<std::size_t>(slot)];
  if (record.object->Layer() != record.layer) {
    record.layer = record.object->Layer();
    Refilter(slot);
  }
  const Transform& transform = record.object->GetTransform();
  if (record.snapshot.Matches(transform)) return false;
  record.snapshot.Take(transform);
  const BodyPlacement placement = Place(transform.WorldMatrix());
  if (!SameShape(placement.shape, record.placement.shape)) {
    // Stored before the rebuild, because CreateFixtures reads the matrix from the record.
    record.placement.shape = placement.shape;
    RebuildBody(slot);
  }
  // Skipped when the body already stands there, as after a pure rescale, which needs new fixtures
  // but no teleport.
  if (placement.position != record.placement.position || placement.angle != record.placement.angle) {
    record.placement.position = placement.position;
    record.placement.angle = placement.angle;
    record.body->SetTransform(placement.position, placement.angle);
    ++broadPhaseVersion;
  }
  MarkMoved(slot);
  return true;
}

// Also called with the layer unchanged, when the collision table was edited: setting the filter
// data again makes Box2D ask ShouldCollide anew for existing contacts.
void Physics::Impl::Refilter(int slot) {
  const int layer = bodies[static_cast<std::size_t>(slot)].layer;
  for (const int c : bodies[static_cast<std::size_t>(slot)].colliders) {
    for (b2Fixture* fixture : colliders[static_cast<std::size_t>(c)].fixtures) {
      const bool moves = LayerOf(*fixture) != layer;
      // The fixture leaves the lists while it still carries the old layer and is listed again
      // under the new one, so the bits must change between the two calls.
      if (moves) UnlistShapes(*fixture);
      b2Filter filter = fixture->GetFilterData();
      filter.categoryBits = static_cast<std::uint16_t>(layer);
      fixture->SetFilterData(filter);  // refilters Box2D's contacts too
      if (moves) {
        ListShapes(*fixture);
        ++broadPhaseVersion;  // a fan keeps each shape's layer
      }
    }
  }
  MarkMoved(slot);
}

void Physics::Impl::SyncAll() {
  // A body can be out of date only when its object or one above it has changed.
  std::swap(changed, syncing);
  // The lists were swapped, so a change noted during this loop goes to `changed` and does not
  // disturb the iteration.
  for (const ObjectId id : syncing) {
    GameObject* object = world.Resolve(id);
    // The object was destroyed after its change was noted.
    if (!object) continue;
    ForgetChange(object->GetTransform());
    if (const int body = BodyOf(*object); body >= 0) SyncBody(body);
    // A child's world placement follows its parents, though only the parent was noted.
    SyncSubtree(*object);
  }
  syncing.clear();
  movesNoted = false;
}

// Goes on below children that have no body, since one further down may have one.
void Physics::Impl::SyncSubtree(const GameObject& object) {
  for (const Transform* child : object.GetTransform().Children()) {
    if (const int body = BodyOf(child->Owner()); body >= 0) SyncBody(body);
    SyncSubtree(child->Owner());
  }
}

// Within a frame, one full sync serves all queries with the same frame, step count and fixed-step
// state, unless moves were noted since. Outside a frame, each call syncs.
void Physics::Impl::EnsureSynced() {
  const Time& time = world.GetTime();
  const Stamp now{time.FrameCount(), steps, time.InFixedStep()};
  if (!world.IsInFrame() || now != synced) {
    SyncAll();
    synced = now;
  } else if (movesNoted) {
    // Whoever moved what in the hooks that have ended (its own object or another), the changes
    // list it all.
    SyncAll();
  }
}

// Copies what Box2D moved back to the transforms. Only bodies with a Rigidbody are visited, and
// static or sleeping ones are passed over.
void Physics::Impl::WriteBack() {
  for (const int slot : movers) {
    BodyRecord& record = bodies[static_cast<std::size_t>(slot)];
    const b2Body& body = *record.body;
    if (body.GetType() == b2_staticBody || !body.IsAwake()) continue;
    const b2Vec2 position = body.GetPosition();
    const float angle = body.GetAngle();
    if (position == record.placement.position && angle == record.placement.angle) continue;
    Transform& transform = record.object->GetTransform();
    // The simulation is flat, so the object keeps its own z.
    transform.SetPosition(Vec3(position.x, position.y, transform.Position().z));
    if (angle != record.placement.angle) {
      // Only the change of angle is applied, as a turn about the world's z axis, so any tilt about
      // x or y survives: going from 0.5 to 0.7 radians adds a turn of 0.2.
      transform.SetRotation(glm::angleAxis(angle - record.placement.angle, Vec3(0.0f, 0.0f, 1.0f)) *
                            transform.Rotation());
    }
    record.placement.position = position;
    record.placement.angle = angle;
    // Taken after the transform was written, so the next sync finds this body up to date and does
    // not put it back through SetTransform.
    record.snapshot.Take(transform);
    MarkMoved(slot);
  }
}

// --- Physics ---------------------------------------------------------------------------

Physics::Physics(World& world) : _world(world), _impl(std::make_unique<Impl>(*this, world)) { _collidesWith.fill(~0u); }

// Defined here because unique_ptr needs the complete Impl to delete it.
Physics::~Physics() = default;

void Physics::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) _layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& Physics::LayerName(int layer) const {
  static const std::string kNone;
  return layer >= 0 && layer < kLayerCount ? _layerNames[static_cast<std::size_t>(layer)] : kNone;
}

int Physics::LayerIndex(std::string_view name) const {
  // Unnamed layers hold an empty string, so an empty name would otherwise find the first of them.
  if (name.empty()) return -1;
  const auto it = std::find(_layerNames.begin(), _layerNames.end(), name);
  return it == _layerNames.end() ? -1 : static_cast<int>(it - _layerNames.begin());
}

LayerMask Physics::MaskFromNames(std::initializer_list<std::string_view> names) const {
  LayerMask mask;
  for (const std::string_view name : names) mask |= LayerMask::Of(LayerIndex(name));
  return mask;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Leaving when nothing changes avoids refiltering bodies for no gain.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount || IsLayerCollisionIgnored(a, b) == ignore) return;
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  if (ignore) {
    // Both rows are written so the answer does not depend on argument order: for layers 3 and 5,
    // row 3 loses bit 5 and row 5 loses bit 3.
    _collidesWith[ua] &= ~(1u << b);
    _collidesWith[ub] &= ~(1u << a);
  } else {
    _collidesWith[ua] |= 1u << b;
    _collidesWith[ub] |= 1u << a;
  }
  // Loose bodies keep their Box2D contacts until refiltered; triggers look again.
  for (std::size_t i = 0; i < _impl->bodies.size(); ++i) {
    const Impl::BodyRecord& record = _impl->bodies[i];
    if (record.object && (record.layer == a || record.layer == b)) _impl->Refilter(static_cast<int>(i));
  }
}

bool Physics::IsLayerCollisionIgnored(int a, int b) const {
  // Numbers outside the layer range count as not ignored.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (_collidesWith[static_cast<std::size_t>(a)] >> b & 1u) == 0;
}

Vec2 Physics::Gravity() const { return ToVec(_impl->b2world.GetGravity()); }

void Physics::SetGravity(Vec2 gravity) { _impl->b2world.SetGravity(ToB2(gravity)); }

void Physics::SyncTransforms() {
  _impl->SyncAll();
  _impl->synced = {};
}

// The id is kept rather than a pointer, since the object may be gone by the time of the sync.
void Physics::NoteChanged(const GameObject& object) { _impl->changed.push_back(object.Id()); }

void Physics::ForgetChange(Transform& transform) { transform._changeNoted = false; }

void Physics::NoteMoves() { _impl->movesNoted = true; }

std::uint64_t Physics::StepsTaken() const { return _impl->steps; }

void Physics::Step(float seconds) {
  // Written as a negation so that NaN is turned away together with zero and negative times.
  if (!(seconds > 0.0f)) return;
  Impl& impl = *_impl;
  // What the hooks moved, and the loose bodies' moves written back (they carry their children),
  // are all among the changes.
  impl.SyncAll();
  impl.b2world.Step(seconds, kVelocityIterations, kPositionIterations);
  ++impl.broadPhaseVersion;
  impl.WriteBack();
  // Bodies of children follow the parents that were just written back.
  impl.SyncAll();
  // Counted before the stamp below is built; with the old count, the next query would sync again.
  ++impl.steps;
  // Queries of the frame hooks that follow see this step's result without a full sync.
  impl.synced = {_world.GetTime().FrameCount(), impl.steps, false};
  impl.FindContacts();
}

// --- colliders -------------------------------------------------------------------------

void Physics::Attach(Collider& collider) {
  Impl& impl = *_impl;
  // A slot survives Detach, so a collider that is attached again gets its old record back.
  if (collider._slot < 0) {
    if (!impl.freeColliders.empty()) {
      collider._slot = impl.freeColliders.back();
      impl.freeColliders.pop_back();
    } else {
      collider._slot = static_cast<int>(impl.colliders.size());
      impl.colliders.emplace_back();
    }
    impl.colliders[static_cast<std::size_t>(collider._slot)].collider = &collider;
  }
  Impl::ColliderRecord& record = impl.colliders[static_cast<std::size_t>(collider._slot)];
  if (record.live) return;
  const int body = impl.BodyFor(collider.Owner());
  // The body may have existed already and be out of date; its shape matrix must be current before
  // the fixtures are made.
  impl.SyncBody(body);
  impl.colliders[static_cast<std::size_t>(collider._slot)].body = body;
  impl.colliders[static_cast<std::size_t>(collider._slot)].live = true;
  impl.bodies[static_cast<std::size_t>(body)].colliders.push_back(collider._slot);
  impl.CreateFixtures(collider._slot);
}

// Removes the fixtures but keeps the slot and its pairs, so the collider can be attached again.
// Forget is what gives the slot up.
void Physics::Detach(Collider& collider) {
  Impl& impl = *_impl;
  if (collider._slot < 0) return;
  Impl::ColliderRecord& record = impl.colliders[static_cast<std::size_t>(collider._slot)];
  if (!record.live) return;
  // Comes first because it reads record.body, which is reset below.
  impl.DestroyFixtures(collider._slot);
  const int body = record.body;
  std::erase(impl.bodies[static_cast<std::size_t>(body)].colliders, collider._slot);
  record.live = false;
  record.body = -1;
  impl.ReleaseIfUnused(body);
}

void Physics::Forget(Collider& collider, bool reportExits) {
  if (collider._slot < 0) return;
  Detach(collider);
  // The pairs are looked up by slot, so they go before the slot is handed out again.
  _impl->ForgetPairs(collider._slot, reportExits);
  _impl->colliders[static_cast<std::size_t>(collider._slot)] = Impl::ColliderRecord{};
  _impl->freeColliders.push_back(collider._slot);
  collider._slot = -1;
  collider._physics = nullptr;
}

// Makes the fixtures again from the collider's present values. A collider that is not live needs
// nothing, as Attach will read those values later.
void Physics::Rebuild(Collider& collider) {
  Impl& impl = *_impl;
  if (collider._slot < 0 || !impl.colliders[static_cast<std::size_t>(collider._slot)].live) return;
  impl.SyncBody(impl.colliders[static_cast<std::size_t>(collider._slot)].body);
  impl.DestroyFixtures(collider._slot);
  impl.CreateFixtures(collider._slot);
}

// --- bodies ----------------------------------------------------------------------------

void Physics::Attach(Rigidbody& rigidbody) {
  Impl& impl = *_impl;
  const int slot = impl.BodyFor(rigidbody.Owner());
  Impl::BodyRecord& record = impl.bodies[static_cast<std::size_t>(slot)];
  if (record.rigidbody) return;  // one body per object: a second Rigidbody has no effect
  record.rigidbody = &rigidbody;
  rigidbody._physics = this;
  impl.movers.push_back(slot);
  // Runs after the record is in place, since it finds the body through BodyOf.
  ApplySettings(rigidbody);
}

void Physics::Detach(Rigidbody& rigidbody) {
  Impl& impl = *_impl;
  const int slot = impl.BodyOf(rigidbody.Owner());
  // A second Rigidbody on the same object was not taken on, so detaching it must leave the body
  // alone.
  if (slot < 0 || impl.bodies[static_cast<std::size_t>(slot)].rigidbody != &rigidbody) return;
  Impl::BodyRecord& record = impl.bodies[static_cast<std::size_t>(slot)];
  // Saved before the body turns static, which zeroes its velocities; ApplySettings hands them back
  // on the next Attach.
  rigidbody._velocity = ToVec(record.body->GetLinearVelocity());
  rigidbody._angularVelocity = record.body->GetAngularVelocity();
  record.body->SetType(b2_staticBody);
  ++impl.broadPhaseVersion;
  record.rigidbody = nullptr;
  rigidbody._physics = nullptr;
  std::erase(impl.movers, slot);
  impl.ReleaseIfUnused(slot);
}

void Physics::ApplySettings(Rigidbody& rigidbody) {
  const int slot = _impl->BodyOf(rigidbody.Owner());
  if (slot < 0) return;
  b2Body& body = *_impl->bodies[static_cast<std::size_t>(slot)].body;
  // The type is set before the velocities, because Box2D ignores a velocity given to a static
  // body.
  body.SetType(NativeType(rigidbody._type));
  body.SetGravityScale(rigidbody._gravityScale);
  body.SetFixedRotation(rigidbody._fixedRotation);
  body.SetLinearVelocity(ToB2(rigidbody._velocity));
  // Box2D would keep a fixed body turning at the speed it had.
  body.SetAngularVelocity(rigidbody._fixedRotation ? 0.0f : rigidbody._angularVelocity);
  // A sleeping body would otherwise not react to the new settings.
  body.SetAwake(true);
  ++_impl->broadPhaseVersion;
}

// While a body exists, Box2D holds the live value; without one, the value stored in the component
// answers.
Vec2 Physics::Velocity(const Rigidbody& rigidbody) const {
  const int slot = _impl->BodyOf(rigidbody.Owner());
  return slot < 0 ? rigidbody._velocity
                  : ToVec(_impl->bodies[static_cast<std::size_t>(slot)].body->GetLinearVelocity());
}

float Physics::AngularVelocity(const Rigidbody& rigidbody) const {
  const int slot = _impl->BodyOf(rigidbody.Owner());
  return slot < 0 ? rigidbody._angularVelocity
                  : _impl->bodies[static_cast<std::size_t>(slot)].body->GetAngularVelocity();
}

float Physics::Mass(const Rigidbody& rigidbody) const {
  const int slot = _impl->BodyOf(rigidbody.Owner());
  return slot < 0 ? 0.0f : _impl->bodies[static_cast<std::size_t>(slot)].body->GetMass();
}

// An impulse changes the velocity at once, while a force acts during the next step. Both wake the
// body, and neither has an effect without one.
void Physics::Push(Rigidbody& rigidbody, Vec2 amount, bool impulse) {
  const int slot = _impl->BodyOf(rigidbody.Owner());
  if (slot < 0) return;
  b2Body& body = *_impl->bodies[static_cast<std::size_t>(slot)].body;
  if (impulse) {
    body.ApplyLinearImpulseToCenter(ToB2(amount), true);
  } else {
    body.ApplyForceToCenter(ToB2(amount), true);
  }
}

b2World& PhysicsTestAccess::NativeWorld(Physics& physics) {
  // Brings noted changes over first, so the caller sees bodies that match the scene.
  physics._impl->SyncAll();
  return physics._impl->b2world;
}

}  // namespace engine
