/*
 * Keeps a record of a body, its colliders and their shapes for each object that takes part in the
 * physics, and brings them up to the scene's transforms when a step or a query needs it. Changed
 * objects are noted by id; a sync resolves them, compares snapshots and then moves or rebuilds
 * shapes. Box2D's world holds nothing until the first Rigidbody joins, since collider boxes live
 * in separate trees and a grid. A step syncs, runs Box2D for the loose bodies, writes their motion
 * back into the transforms, syncs again for what they carry, and looks for contacts last. Records
 * refer to each other by slot number, and freed slots are reused.
 */
#include "engine/Physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/PhysicsImpl.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/World.hpp"

namespace engine {
namespace {

// Solver passes per Box2D step. More of them make stacks and joints stiffer, at a cost that grows
// in proportion.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Shapes thinner than this (world units) after scaling are left out of the physics.
constexpr float kMinExtent = 1e-4f;
// Two shape matrices this close are the same: float noise must not rebuild shapes every step.
constexpr float kShapeTolerance = 1e-6f;

// Splits a world matrix into a position, an angle and a remaining 2x2 matrix, because a Box2D
// transform can only move and turn. Scale, shear and mirroring stay in the 2x2 part and are baked
// into the shapes. A quarter turn with scale 2 has c0 = (0, 2): the angle is pi/2 and turning c0
// back gives (2, 0). A mirror in x, c0 = (-1, 0), comes out as a half turn with a mirror in y.
BodyPlacement Place(const Mat4& world) {
  const Vec2 c0(world[0].x, world[0].y);
  const Vec2 c1(world[1].x, world[1].y);
  float angle = 0.0f;
  if (glm::length(c0) > kMinExtent) {
    angle = std::atan2(c0.y, c0.x);
  } else if (glm::length(c1) > kMinExtent) {
    // The x axis is squashed to nothing, so the angle comes from the y axis, which a rotation
    // takes to (-sin, cos). With both axes squashed the angle stays 0.
    angle = std::atan2(-c1.x, c1.y);
  }
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  // GLM fills matrices by column, so this is the rotation by -angle.
  const glm::mat2 unrotate(c, -s, s, c);
  return {b2Vec2(world[3].x, world[3].y), angle, unrotate * glm::mat2(c0, c1)};
}

// The tolerance is part absolute, part relative: an entry of 0 may differ by 1e-6, an entry of 100
// by about 1e-4.
bool SameShape(const glm::mat2& a, const glm::mat2& b) {
  for (int col = 0; col < 2; ++col) {
    for (int row = 0; row < 2; ++row) {
      if (std::abs(a[col][row] - b[col][row]) > kShapeTolerance * (1.0f + std::abs(a[col][row]))) return false;
    }
  }
  return true;
}

// Positive when the path a, b, c turns left, zero when the three lie on a line.
float Turn(b2Vec2 a, b2Vec2 b, b2Vec2 c) { return b2Cross(b - a, c - b); }

// A convex polygon under `m`, set up directly: b2PolygonShape::Set would weld corners closer
// than Box2D's slop and assert on what is left. False when the result is too thin to use.
bool MakePolygon(const ColliderShape& shape, const glm::mat2& m, b2PolygonShape& out) {
  const int n = shape.count;
  b2Vec2 v[ColliderShape::kMaxVertices];
  for (int i = 0; i < n; ++i) v[i] = ToB2(m * shape.points[static_cast<std::size_t>(i)]);
  // Mirroring turns a counter-clockwise outline clockwise. Reversing it restores the order that
  // the turn test, the area sum and the outward normals below depend on.
  if (glm::determinant(m) < 0.0f) std::reverse(v, v + n);
  float twiceArea = 0.0f;
  b2Vec2 centroid(0.0f, 0.0f);
  for (int i = 0; i < n; ++i) {
    // The polygon is cut into triangles fanning out from v[0]. Each cross product is twice a
    // triangle's area and weights that triangle's centroid. For the unit square two triangles
    // count, adding (2/3, 1/3) and (1/3, 2/3), while twiceArea reaches 2, so the centroid is (0.5,
    // 0.5).
    const b2Vec2 a = v[i] - v[0];
    const b2Vec2 b = v[(i + 1) % n] - v[0];
    const float cross = b2Cross(a, b);
    twiceArea += cross;
    centroid += (cross / 3.0f) * (a + b);
    const b2Vec2 edge = v[(i + 1) % n] - v[i];
    // Corners that nearly coincide have no usable normal, and a corner that is straight or turns
    // right breaks the strict convexity expected here.
    if (edge.Length() < kMinExtent || Turn(v[i], v[(i + 1) % n], v[(i + 2) % n]) <= 0.0f) return false;
  }
  if (twiceArea * 0.5f < kMinExtent * kMinExtent) return false;
  out.m_count = n;
  for (int i = 0; i < n; ++i) {
    out.m_vertices[i] = v[i];
    // The edge turned a quarter clockwise, which points outwards on a counter-clockwise outline:
    // the bottom edge (1, 0) gives (0, -1).
    b2Vec2 normal = b2Cross(v[(i + 1) % n] - v[i], 1.0f);
    normal.Normalize();
    out.m_normals[i] = normal;
  }
  // The sum was taken relative to v[0], so v[0] is added back. The area test above keeps the
  // division away from zero.
  out.m_centroid = v[0] + (1.0f / twiceArea) * centroid;
  out.m_radius = b2_polygonRadius;
  return true;
}

// Fixture definitions need the shape to live until CreateFixture returns.
struct AnyShape {
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2EdgeShape edge;

  // Builds the piece in the member of its kind and returns a pointer to it, or nullptr when it is
  // too small to use. The pointer refers into this object, and the next piece of the same kind
  // overwrites it.
  const b2Shape* Make(const ColliderShape& shape, const glm::mat2& m) {
    switch (shape.kind) {
      case ColliderShape::Kind::Polygon:
        return MakePolygon(shape, m, polygon) ? &polygon : nullptr;
      case ColliderShape::Kind::Circle: {
        // A Box2D circle cannot become an ellipse, so the longer axis decides: radius 0.5 under
        // scale (2, 1) becomes 1.
        const float scale = std::max(glm::length(m[0]), glm::length(m[1]));
        circle.m_p = ToB2(m * shape.points[0]);
        circle.m_radius = shape.radius * scale;
        return circle.m_radius >= kMinExtent ? &circle : nullptr;
      }
      case ColliderShape::Kind::Segment: {
        const Vec2 a = m * shape.points[0];
        const Vec2 b = m * shape.points[1];
        if (glm::distance(a, b) < kMinExtent) return nullptr;
        // Two-sided, so bodies are stopped from either side whichever way the points run.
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
  // Walks up the parents alongside the recorded levels and compares exactly. The pointer test
  // comes first, so a chain that has become shorter (t is null) fails before t is used. The
  // object's id is compared too, because a new object may stand at an old address.
  const Transform* t = &transform;
  for (const Level& level : _levels) {
    if (t != level.transform || t->Owner().Id() != level.object || t->LocalPosition() != level.position ||
        t->LocalRotation() != level.rotation || t->LocalScale() != level.scale) {
      return false;
    }
    t = t->Parent();
  }
  // A parent left over means the chain has grown at the top. An empty snapshot matches nothing, so
  // a record that never took one counts as out of date.
  return t == nullptr && !_levels.empty();
}

// Records each level from the object up to its root, so a change in any ancestor is noticed
// without working out a world matrix.
void TransformSnapshot::Take(const Transform& transform) {
  _levels.clear();
  for (const Transform* t = &transform; t; t = t->Parent()) {
    _levels.push_back({t, t->Owner().Id(), t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
  }
}

// Measures the gap between the two shapes and compares it with kContactOffset: at 0.01, boxes
// 0.005 apart touch and boxes 0.02 apart do not. Overlapping shapes have distance 0.
bool ShapesTouch(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
  b2DistanceInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  // Box2D gives polygons and edges a thin skin as their radius. It is dropped here so that the gap
  // runs from outline to outline; a circle's radius is its real size and stays.
  if (a.GetType() != b2Shape::e_circle) input.proxyA.m_radius = 0.0f;
  if (b.GetType() != b2Shape::e_circle) input.proxyB.m_radius = 0.0f;
  input.transformA = xfA;
  input.transformB = xfB;
  input.useRadii = true;
  b2SimplexCache cache;
  // A count of zero tells b2Distance that there is no earlier result to start from.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance < kContactOffset;
}

// --- the inside ------------------------------------------------------------------------

Physics::Impl::Impl(Physics& p, World& w) : physics(p), world(w) { b2world.SetContactFilter(&filter); }

// The fixtures' user data are shape numbers, put there by AddLooseShape, so Box2D's own contacts
// follow the same rule as MayMeet.
bool Physics::Impl::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return _impl.MayMeet(_impl.ColliderOf(static_cast<int>(a->GetUserData().pointer)),
                       _impl.ColliderOf(static_cast<int>(b->GetUserData().pointer)));
}

Collider& Physics::Impl::ColliderOf(int shape) const {
  return *colliders[static_cast<std::size_t>(shapes[static_cast<std::size_t>(shape)].collider)].collider;
}

const b2Shape& Physics::Impl::GeometryOf(int shape) const {
  return std::visit([](const auto& geometry) -> const b2Shape& { return geometry; },
                    shapes[static_cast<std::size_t>(shape)].geometry);
}

// Read from the body record and not from Box2D, so it also works while no Box2D bodies exist.
const b2Transform& Physics::Impl::TransformOf(int shape) const {
  return bodies[static_cast<std::size_t>(shapes[static_cast<std::size_t>(shape)].body)].xf;
}

// Symmetric in a and b: the layer pair must be switched on, and neither object's transform may lie
// under the other's.
bool Physics::Impl::MayMeet(const Collider& a, const Collider& b) const {
  const GameObject& x = a.Owner();
  const GameObject& y = b.Owner();
  if (physics.IsLayerCollisionIgnored(x.Layer(), y.Layer())) return false;
  return !x.GetTransform().IsUnder(y.GetTransform()) && !y.GetTransform().IsUnder(x.GetTransform());
}

// Returns -1 when the object has no body. The full id is compared because a new object can take
// over the index of a destroyed one with another generation.
int Physics::Impl::BodyOf(const GameObject& object) const {
  const std::uint32_t index = object.Id().index;
  if (index >= bodyOfObject.size()) return -1;
  const int body = bodyOfObject[index];
  return body >= 0 && bodies[static_cast<std::size_t>(body)].id == object.Id() ? body : -1;
}

// Returns the object's body slot, making one if needed. A new record takes snapshot, layer and
// placement together, so the next SyncBody finds nothing to do unless the object has changed
// meanwhile.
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
  record.xf.Set(record.placement.position, record.placement.angle);
  if (looseBodies) AddLooseBody(slot);
  // The table is indexed by object index, with -1 for objects that have no body.
  if (object.Id().index >= bodyOfObject.size()) bodyOfObject.resize(object.Id().index + 1, -1);
  bodyOfObject[object.Id().index] = slot;
  return slot;
}

// Every body starts static; ApplySettings gives it its real type if it has a Rigidbody. The user
// data is the body's slot.
void Physics::Impl::AddLooseBody(int slot) {
  BodyRecord& record = bodies[static_cast<std::size_t>(slot)];
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = record.placement.position;
  def.angle = record.placement.angle;
  def.userData.pointer = static_cast<std::uintptr_t>(slot);
  record.body = b2world.CreateBody(&def);
}

// A body is shared by the object's colliders and its Rigidbody, and goes only when the last of
// them has left. Callers must take themselves out of the record before calling this.
void Physics::Impl::ReleaseIfUnused(int slot) {
  BodyRecord& record = bodies[static_cast<std::size_t>(slot)];
  if (!record.colliders.empty() || record.rigidbody) return;
  if (record.body) b2world.DestroyBody(record.body);
  // Cleared only if the entry still names this slot, so an entry that now points to another body
  // is left alone.
  if (record.id.index < bodyOfObject.size() && bodyOfObject[record.id.index] == slot)
    bodyOfObject[record.id.index] = -1;
  // A reset record has no object, which is how the loops over all bodies recognise a free slot.
  record = BodyRecord{};
  freeBodies.push_back(slot);
}

void Physics::Impl::CreateShapes(int slot) {
  // Comes first because record.listens decides below whether the shapes also enter the listeners'
  // tree.
  RefreshHearing(slot);
  ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
  const Collider& collider = *record.collider;
  const BodyRecord& body = bodies[static_cast<std::size_t>(record.body)];
  AnyShape any;
  for (const ColliderShape& piece : collider.Shapes()) {
    const b2Shape* made = any.Make(piece, body.placement.shape);
    // Pieces squashed flat are left out. The collider stays attached, possibly without shapes, and
    // gets them back when a later change of scale rebuilds the body.
    if (!made) continue;
    int index;
    if (!freeShapes.empty()) {
      index = freeShapes.back();
      freeShapes.pop_back();
    } else {
      index = static_cast<int>(shapes.size());
      shapes.emplace_back();
      // listedAt runs parallel to shapes and must grow with it.
      listedAt.emplace_back();
    }
    ShapeRecord& shape = shapes[static_cast<std::size_t>(index)];
    switch (made->GetType()) {
      case b2Shape::e_circle:
        shape.geometry = any.circle;
        break;
      case b2Shape::e_edge:
        shape.geometry = any.edge;
        break;
      default:
        shape.geometry = any.polygon;
        break;
    }
    shape.collider = slot;
    shape.body = record.body;
    shape.layer = body.layer;
    made->ComputeAABB(&shape.box, body.xf, 0);
    void* const user = reinterpret_cast<void*>(static_cast<std::intptr_t>(index));
    shape.proxy = tree.CreateProxy(shape.box, user);
    if (record.listens) shape.listenerProxy = listeners.CreateProxy(shape.box, user);
    // A shape goes into either the resting grid or the moving tree, not both. The grid is tried
    // only for a body that has not moved and has no Rigidbody, and a shape it refuses goes into
    // the tree. A movingProxy below zero later tells that the shape is in the grid.
    if (body.moved || body.rigidbody || !resting.Insert(index, shape.box)) {
      shape.movingProxy = moving.CreateProxy(shape.box, user);
      CountMoving(shape.layer, 1);
    }
    ListShape(index);
    // The Box2D fixture is made last because it reads the geometry and collider stored in the
    // record above.
    if (looseBodies) AddLooseShape(index);
    record.shapes.push_back(index);
  }
  MarkColliderMoved(slot);
  // A new version number marks anything worked out from the earlier set of shapes as out of date.
  ++treeVersion;
}

// The collider's body must already have its Box2D body. CreateFixture copies the shape, so the
// fixture does not depend on the record staying in place.
void Physics::Impl::AddLooseShape(int index) {
  ShapeRecord& shape = shapes[static_cast<std::size_t>(index)];
  const Collider& collider = *colliders[static_cast<std::size_t>(shape.collider)].collider;
  b2Body* body = bodies[static_cast<std::size_t>(colliders[static_cast<std::size_t>(shape.collider)].body)].body;
  b2FixtureDef def;
  def.shape = &GeometryOf(index);
  // Sensors let bodies pass through without a push.
  def.isSensor = collider.IsTrigger();
  def.density = collider.Density();
  def.friction = collider.Friction();
  def.restitution = collider.Restitution();
  def.userData.pointer = static_cast<std::uintptr_t>(index);
  shape.fixture = body->CreateFixture(&def);
}

// Undoes CreateShapes. Each shape must leave the lists, trees and grid before its record is reset,
// since the proxies and the layer needed for that are stored there. The collider keeps its slot
// and can be given new shapes at once.
void Physics::Impl::DestroyShapes(int slot) {
  ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
  b2Body* body = bodies[static_cast<std::size_t>(record.body)].body;
  for (const int index : record.shapes) {
    ShapeRecord& shape = shapes[static_cast<std::size_t>(index)];
    UnlistShape(index);
    tree.DestroyProxy(shape.proxy);
    if (shape.listenerProxy >= 0) listeners.DestroyProxy(shape.listenerProxy);
    if (shape.movingProxy >= 0) {
      moving.DestroyProxy(shape.movingProxy);
      CountMoving(shape.layer, -1);
    } else {
      resting.Remove(index);
    }
    if (shape.fixture) body->DestroyFixture(shape.fixture);
    shape = ShapeRecord{};
    freeShapes.push_back(index);
  }
  record.shapes.clear();
  ++treeVersion;
}

// Called when a Rigidbody joins, and does its work only once. Until then level geometry costs
// Box2D nothing; from here on BodyFor and CreateShapes add to Box2D as they go.
void Physics::Impl::StartLooseBodies() {
  if (looseBodies) return;
  looseBodies = true;
  // All bodies come before any fixture, since AddLooseShape needs the body to attach to. Free
  // slots, with a null object or a negative collider, are skipped.
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (bodies[i].object) AddLooseBody(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (shapes[i].collider >= 0) AddLooseShape(static_cast<int>(i));
  }
}

// Makes all shapes of the body again from its current placement.shape, at its current xf. A caller
// that also changes the position must call MoveShapes afterwards.
void Physics::Impl::RebuildBody(int slot) {
  for (const int c : bodies[static_cast<std::size_t>(slot)].colliders) {
    DestroyShapes(c);
    CreateShapes(c);
  }
}

void Physics::Impl::MarkMoved(int slot) {
  for (const int c : bodies[static_cast<std::size_t>(slot)].colliders) MarkColliderMoved(c);
}

// Queues the collider for the next contact pass. The flag keeps it from being queued twice,
// however often it moves before then.
void Physics::Impl::MarkColliderMoved(int slot) {
  ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
  if (record.moved) return;
  record.moved = true;
  movedColliders.push_back(slot);
}

// Brings the tree's boxes of the body's shapes to where the body now stands. Last made first:
// the order in which Box2D moved a body's pieces, which the tree's shape (and so the order rays
// and tests meet shapes in) depends on.
void Physics::Impl::MoveShapes(int slot) {
  BodyRecord& body = bodies[static_cast<std::size_t>(slot)];
  // Remembered on the body so that shapes made for it later go straight into the moving tree.
  body.moved = true;
  for (auto c = body.colliders.rbegin(); c != body.colliders.rend(); ++c) {
    const IndexList& pieces = colliders[static_cast<std::size_t>(*c)].shapes;
    for (auto index = pieces.rbegin(); index != pieces.rend(); ++index) {
      ShapeRecord& shape = shapes[static_cast<std::size_t>(*index)];
      GeometryOf(*index).ComputeAABB(&shape.box, body.xf, 0);
      // With zero displacement Box2D does not stretch the stored box ahead of the motion.
      tree.MoveProxy(shape.proxy, shape.box, b2Vec2(0.0f, 0.0f));
      if (shape.listenerProxy >= 0) listeners.MoveProxy(shape.listenerProxy, shape.box, b2Vec2(0.0f, 0.0f));
      if (shape.movingProxy >= 0) {
        moving.MoveProxy(shape.movingProxy, shape.box, b2Vec2(0.0f, 0.0f));
      } else {
        StopResting(*index);
      }
    }
  }
  ++treeVersion;
}

// A shape that has moved may move again: rays find it in the tree of moving shapes from now on.
void Physics::Impl::StopResting(int index) {
  ShapeRecord& shape = shapes[static_cast<std::size_t>(index)];
  // Already in the tree, as can happen when a Rigidbody joins a body that has moved before.
  if (shape.movingProxy >= 0) return;
  resting.Remove(index);
  shape.movingProxy = moving.CreateProxy(shape.box, reinterpret_cast<void*>(static_cast<std::intptr_t>(index)));
  CountMoving(shape.layer, 1);
}

// Keeps movingLayers equal to the set of layers whose count is above zero. Each +1 must be matched
// by a -1 on the same layer, which is why Refilter counts around its change of layer.
void Physics::Impl::CountMoving(int layer, int change) {
  std::uint32_t& count = movingOnLayer[static_cast<std::size_t>(layer)];
  count = static_cast<std::uint32_t>(static_cast<int>(count) + change);
  movingLayers = count > 0 ? movingLayers | LayerMask::Of(layer) : movingLayers.Without(LayerMask::Of(layer));
}

// Brings one body up to its object and returns whether a transform in its chain had changed. A
// change of layer alone refilters the body but still returns false.
bool Physics::Impl::SyncBody(int slot) {
  BodyRecord& record = bodies[static_cast<std::size_t>(slot)];
  // Checked before the snapshot because the snapshot does not record the layer.
  if (record.object->Layer() != record.layer) {
    record.layer = record.object->Layer();
    Refilter(slot);
  }
  const Transform& transform = record.object->GetTransform();
  if (record.snapshot.Matches(transform)) return false;
  record.snapshot.Take(transform);
  const BodyPlacement placement = Place(transform.WorldMatrix());
  // The stored shape changes only when the shapes are rebuilt. A slow drift in scale is therefore
  // measured against what was last built, and triggers a rebuild once it adds up to more than the
  // tolerance.
  if (!SameShape(placement.shape, record.placement.shape)) {
    record.placement.shape = placement.shape;
    // Set before the rebuild, so that CreateShapes puts the new shapes into the moving tree and
    // not back into the grid.
    record.moved = true;
    RebuildBody(slot);
  }
  // Compared exactly, unlike the shape, because moving is cheap next to rebuilding.
  if (placement.position != record.placement.position || placement.angle != record.placement.angle) {
    record.placement.position = placement.position;
    record.placement.angle = placement.angle;
    record.xf.Set(placement.position, placement.angle);
    if (record.body) record.body->SetTransform(placement.position, placement.angle);
    MoveShapes(slot);
  }
  MarkMoved(slot);
  return true;
}

// Also called with the layer unchanged, when a layer pair is switched: the lists then stay as they
// are, but fixtures and trigger contacts are still looked at again.
void Physics::Impl::Refilter(int slot) {
  BodyRecord& body = bodies[static_cast<std::size_t>(slot)];
  for (const int c : body.colliders) {
    for (const int index : colliders[static_cast<std::size_t>(c)].shapes) {
      ShapeRecord& shape = shapes[static_cast<std::size_t>(index)];
      if (shape.layer != body.layer) {
        // UnlistShape and CountMoving find their entry through shape.layer, so the old layer must
        // be cleared out before the new one is written.
        UnlistShape(index);
        if (shape.movingProxy >= 0) CountMoving(shape.layer, -1);
        shape.layer = body.layer;
        if (shape.movingProxy >= 0) CountMoving(shape.layer, 1);
        ListShape(index);
        ++treeVersion;  // a fan keeps each shape's layer
      }
      if (shape.fixture) shape.fixture->Refilter();  // Box2D looks at its contacts again
    }
  }
  MarkMoved(slot);
}

void Physics::Impl::SyncAll() {
  // A body can be out of date only when its object or one above it has changed.
  std::swap(changed, syncing);
  // The list has been swapped out, so changes noted during the loop land in the other one and wait
  // for the next sync.
  for (const ObjectId id : syncing) {
    GameObject* object = world.Resolve(id);
    // The object was destroyed after it was noted.
    if (!object) continue;
    // Before the sync, so that the transform can note its next change again.
    ForgetChange(object->GetTransform());
    if (const int body = BodyOf(*object); body >= 0) SyncBody(body);
    // Children move with their parent without noting a change themselves, so the whole subtree is
    // looked at.
    SyncSubtree(*object);
  }
  syncing.clear();
  movesNoted = false;
}

// Passes through objects without a body, since one further down may have one. A body reached twice
// in a sync costs only a snapshot comparison the second time.
void Physics::Impl::SyncSubtree(const GameObject& object) {
  for (const Transform* child : object.GetTransform().Children()) {
    if (const int body = BodyOf(child->Owner()); body >= 0) SyncBody(body);
    SyncSubtree(child->Owner());
  }
}

// Called before queries. Outside a frame it syncs every time; within one it syncs at the first
// query of each frame or step, and after that only when a finished hook has reported moves.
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

// Carries Box2D's results into the transforms. Bodies that are static, asleep or exactly where
// they were are skipped, so resting objects note no change.
void Physics::Impl::WriteBack() {
  for (const int slot : movers) {
    BodyRecord& record = bodies[static_cast<std::size_t>(slot)];
    const b2Body& body = *record.body;
    if (body.GetType() == b2_staticBody || !body.IsAwake()) continue;
    const b2Vec2 position = body.GetPosition();
    const float angle = body.GetAngle();
    if (position == record.placement.position && angle == record.placement.angle) continue;
    Transform& transform = record.object->GetTransform();
    // The simulation knows only x and y, so the object keeps its depth.
    transform.SetPosition(Vec3(position.x, position.y, transform.Position().z));
    if (angle != record.placement.angle) {
      // Only the difference in angle is applied, about the world's z axis, so a tilt out of the
      // plane survives: going from 0.50 to 0.52 turns the object by 0.02.
      transform.SetRotation(glm::angleAxis(angle - record.placement.angle, Vec3(0.0f, 0.0f, 1.0f)) *
                            transform.Rotation());
    }
    record.placement.position = position;
    record.placement.angle = angle;
    record.xf = body.GetTransform();
    // Taken after the transform is written, so the sync that follows does not see the body's own
    // motion as a change and send it back to Box2D.
    record.snapshot.Take(transform);
    MoveShapes(slot);
    MarkMoved(slot);
  }
}

// --- shapes by layer -------------------------------------------------------------------

void Physics::Impl::ListShape(int index) {
  LayerShapes& layer = layerShapes[static_cast<std::size_t>(shapes[static_cast<std::size_t>(index)].layer)];
  // Remembering the position lets UnlistShape find the entry without a search.
  listedAt[static_cast<std::size_t>(index)] = layer.listed.size();
  layer.listed.push_back(index);
  ++layer.count;
}

void Physics::Impl::UnlistShape(int index) {
  LayerShapes& layer = layerShapes[static_cast<std::size_t>(shapes[static_cast<std::size_t>(index)].layer)];
  // Leaves a hole instead of shifting the rest, so the order and the other shapes' positions stay
  // valid. Readers of the list must skip -1.
  layer.listed[listedAt[static_cast<std::size_t>(index)]] = -1;
  --layer.count;
  // The extra 16 spares short lists from constant tidying. With 10 shapes left, the holes are
  // closed once the list has 36 entries, 26 of them holes.
  if (layer.listed.size() < 2 * layer.count + 16) return;
  // As many holes as shapes: close them, keeping the order.
  std::erase(layer.listed, -1);
  for (std::size_t i = 0; i < layer.listed.size(); ++i) listedAt[static_cast<std::size_t>(layer.listed[i])] = i;
}

// --- Physics ---------------------------------------------------------------------------

Physics::Physics(World& world) : _world(world), _impl(std::make_unique<Impl>(*this, world)) { _collidesWith.fill(~0u); }

Physics::~Physics() = default;

void Physics::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) _layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& Physics::LayerName(int layer) const {
  // Static, so the reference returned for a number out of range stays valid after the call.
  static const std::string kNone;
  return layer >= 0 && layer < kLayerCount ? _layerNames[static_cast<std::size_t>(layer)] : kNone;
}

int Physics::LayerIndex(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise find the first of them. If
  // two layers share a name, the lower number wins.
  if (name.empty()) return -1;
  const auto it = std::find(_layerNames.begin(), _layerNames.end(), name);
  return it == _layerNames.end() ? -1 : static_cast<int>(it - _layerNames.begin());
}

LayerMask Physics::MaskFromNames(std::initializer_list<std::string_view> names) const {
  LayerMask mask;
  // An unknown name gives -1, and LayerMask::Of turns that into an empty mask.
  for (const std::string_view name : names) mask |= LayerMask::Of(LayerIndex(name));
  return mask;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Nothing to do when the pair is already in the wanted state, which also spares the refiltering
  // below.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount || IsLayerCollisionIgnored(a, b) == ignore) return;
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  if (ignore) {
    // Both halves of the table change together so that the order of the layers does not matter.
    // For layers 3 and 5, bit 5 of entry 3 and bit 3 of entry 5 are cleared.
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
  // Numbers out of range count as not ignored.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (_collidesWith[static_cast<std::size_t>(a)] >> b & 1u) == 0;
}

Vec2 Physics::Gravity() const { return ToVec(_impl->b2world.GetGravity()); }

void Physics::SetGravity(Vec2 gravity) { _impl->b2world.SetGravity(ToB2(gravity)); }

void Physics::SyncTransforms() {
  _impl->SyncAll();
  // The stamp goes back to its default, which normally differs from the current one, so the next
  // query in the frame syncs again and also sees moves made after this call.
  _impl->synced = {};
}

// Stores the id and not a pointer, because the object may be destroyed before the next sync.
void Physics::NoteChanged(const GameObject& object) { _impl->changed.push_back(object.Id()); }

void Physics::ForgetChange(Transform& transform) { transform._changeNoted = false; }

// Only sets a flag. The sync waits for the next query, so several hooks in a row without one share
// a single sync.
void Physics::NoteMoves() { _impl->movesNoted = true; }

void Physics::NoteComponentsChanged(const GameObject& object) {
  const int body = _impl->BodyOf(object);
  if (body < 0) return;
  // Whether its colliders are heard may have changed: their contacts are looked at again.
  for (const int c : _impl->bodies[static_cast<std::size_t>(body)].colliders) {
    _impl->RefreshHearing(c);
    _impl->MarkColliderMoved(c);
  }
}

void Physics::NoteDestroying(const GameObject& object) {
  if (const int body = _impl->BodyOf(object); body >= 0) _impl->MarkMoved(body);
}

void Physics::NoteDestroying(const Collider& collider) {
  // A negative slot means the collider has never joined or has been forgotten, so it has no
  // contacts to end.
  if (collider._slot >= 0) _impl->MarkColliderMoved(collider._slot);
}

std::uint64_t Physics::StepsTaken() const { return _impl->steps; }

// Ended pairs leave free slots behind in the list, which are not contacts.
std::size_t Physics::ContactCount() const { return _impl->pairs.size() - _impl->freePairs.size(); }

void Physics::Step(float seconds) {
  // Written this way round so that NaN is turned away as well as zero and negative times.
  if (!(seconds > 0.0f)) return;
  Impl& impl = *_impl;
  // What the hooks moved, and the loose bodies' moves written back (they carry their children),
  // are all among the changes.
  impl.SyncAll();
  // Box2D moves the loose bodies only; without any, its world has nothing to do.
  if (!impl.movers.empty()) impl.b2world.Step(seconds, kVelocityIterations, kPositionIterations);
  ++impl.treeVersion;
  impl.WriteBack();
  // The loose bodies already match their snapshots after the write-back. This pass is for
  // colliders on objects below them, which were carried along.
  impl.SyncAll();
  // Counted before the stamp is made, since EnsureSynced compares the stamp with the new count.
  ++impl.steps;
  // Queries of the frame hooks that follow see this step's result without a full sync.
  impl.synced = {_world.GetTime().FrameCount(), impl.steps, false};
  impl.FindContacts();
}

// --- colliders -------------------------------------------------------------------------

void Physics::Attach(Collider& collider) {
  Impl& impl = *_impl;
  // The slot is taken on first joining and kept through Detach, so a collider that is switched off
  // and on again remains the same one to its contact pairs.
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
  // An existing body may lag behind its transform, and the shapes are about to be built from its
  // placement.
  impl.SyncBody(body);
  impl.colliders[static_cast<std::size_t>(collider._slot)].body = body;
  impl.colliders[static_cast<std::size_t>(collider._slot)].live = true;
  impl.bodies[static_cast<std::size_t>(body)].colliders.push_back(collider._slot);
  impl.CreateShapes(collider._slot);
}

// Takes the collider out of the physics but leaves it its slot and its pairs, so the next contact
// pass can end them. Does nothing if it is not attached.
void Physics::Detach(Collider& collider) {
  Impl& impl = *_impl;
  if (collider._slot < 0) return;
  Impl::ColliderRecord& record = impl.colliders[static_cast<std::size_t>(collider._slot)];
  if (!record.live) return;
  impl.DestroyShapes(collider._slot);
  impl.MarkColliderMoved(collider._slot);  // its contacts end at the next pass
  // Copied because the record's body is cleared before ReleaseIfUnused runs.
  const int body = record.body;
  impl.bodies[static_cast<std::size_t>(body)].colliders.Erase(collider._slot);
  record.live = false;
  record.body = -1;
  impl.ReleaseIfUnused(body);
}

// The final goodbye, after which the slot may go to another collider. The pairs must be dropped
// before the slot is freed, or the next owner would inherit them.
void Physics::Forget(Collider& collider, bool reportExits) {
  if (collider._slot < 0) return;
  Detach(collider);
  _impl->ForgetPairs(collider._slot, reportExits);
  _impl->colliders[static_cast<std::size_t>(collider._slot)] = Impl::ColliderRecord{};
  _impl->freeColliders.push_back(collider._slot);
  collider._slot = -1;
  collider._physics = nullptr;
}

void Physics::Rebuild(Collider& collider) {
  Impl& impl = *_impl;
  // A detached collider needs nothing now, because attaching it builds its shapes afresh.
  if (collider._slot < 0 || !impl.colliders[static_cast<std::size_t>(collider._slot)].live) return;
  impl.SyncBody(impl.colliders[static_cast<std::size_t>(collider._slot)].body);
  impl.DestroyShapes(collider._slot);
  impl.CreateShapes(collider._slot);
}

// --- bodies ----------------------------------------------------------------------------

void Physics::Attach(Rigidbody& rigidbody) {
  Impl& impl = *_impl;
  // Must come before BodyFor, so that the body has its Box2D counterpart by the time ApplySettings
  // uses it.
  impl.StartLooseBodies();
  const int slot = impl.BodyFor(rigidbody.Owner());
  Impl::BodyRecord& record = impl.bodies[static_cast<std::size_t>(slot)];
  if (record.rigidbody) return;  // one body per object: a second Rigidbody has no effect
  record.rigidbody = &rigidbody;
  rigidbody._physics = this;
  // Shapes under a Rigidbody are expected to move, so those already in the resting grid leave it
  // now and later ones never enter it.
  record.moved = true;
  for (const int c : record.colliders) {
    for (const int shape : impl.colliders[static_cast<std::size_t>(c)].shapes) impl.StopResting(shape);
  }
  impl.movers.push_back(slot);
  ApplySettings(rigidbody);
}

void Physics::Detach(Rigidbody& rigidbody) {
  Impl& impl = *_impl;
  const int slot = impl.BodyOf(rigidbody.Owner());
  // A second Rigidbody on the object never took hold of the body, so its leaving must not disturb
  // the first.
  if (slot < 0 || impl.bodies[static_cast<std::size_t>(slot)].rigidbody != &rigidbody) return;
  Impl::BodyRecord& record = impl.bodies[static_cast<std::size_t>(slot)];
  // Saved before the body turns static, which makes Box2D zero both speeds. ApplySettings restores
  // them if the Rigidbody joins again.
  rigidbody._velocity = ToVec(record.body->GetLinearVelocity());
  rigidbody._angularVelocity = record.body->GetAngularVelocity();
  // The body may still carry colliders, and these stay in the world as immovable ones.
  record.body->SetType(b2_staticBody);
  ++impl.treeVersion;
  record.rigidbody = nullptr;
  rigidbody._physics = nullptr;
  std::erase(impl.movers, slot);
  impl.ReleaseIfUnused(slot);
}

void Physics::ApplySettings(Rigidbody& rigidbody) {
  const int slot = _impl->BodyOf(rigidbody.Owner());
  if (slot < 0) return;
  b2Body& body = *_impl->bodies[static_cast<std::size_t>(slot)].body;
  // The type goes first because Box2D ignores a velocity set on a static body.
  body.SetType(NativeType(rigidbody._type));
  body.SetGravityScale(rigidbody._gravityScale);
  body.SetFixedRotation(rigidbody._fixedRotation);
  body.SetLinearVelocity(ToB2(rigidbody._velocity));
  // Box2D would keep a fixed body turning at the speed it had.
  body.SetAngularVelocity(rigidbody._fixedRotation ? 0.0f : rigidbody._angularVelocity);
  body.SetAwake(true);
  ++_impl->treeVersion;
}

// While the object has a body, Box2D holds the current value; otherwise the Rigidbody's stored one
// counts. AngularVelocity follows the same rule.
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

// Zero without a body; Box2D also reports zero for static and kinematic ones.
float Physics::Mass(const Rigidbody& rigidbody) const {
  const int slot = _impl->BodyOf(rigidbody.Owner());
  return slot < 0 ? 0.0f : _impl->bodies[static_cast<std::size_t>(slot)].body->GetMass();
}

// An impulse changes the velocity at once, a force only through the next step. On a mass of 2, an
// impulse of 4 adds 2 to the speed, while a force of 4 adds 0.04 over a step of 0.02 seconds. Both
// wake the body, and Box2D applies them to dynamic bodies only.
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

}  // namespace engine
