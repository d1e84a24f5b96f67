// The physics module's queries: ray casts (with the fans of nearby rays a walking body casts),
// the circle and box overlap tests and the box's way out of what it overlaps.

#include "engine/PhysicsImpl.hpp"

#include <algorithm>
#include <bit>
#include <utility>
#include <variant>
#include <cmath>
#include <limits>

#include "engine/Collider.hpp"
#include "engine/World.hpp"

namespace engine {
namespace {

// A ray starting this close to the previous one belongs to the same fan.
constexpr float kFanReach = 0.5f;
// How far around a fan's ray the shapes are gathered for the next ones, world units.
constexpr float kFanMargin = 1.0f;
// More shapes than this around a fan: walking the tree is cheaper.
constexpr std::size_t kFanMaxShapes = 48;

// Whether `point` lies deeper than kInsideMargin inside the shape. Edges and chains have no
// inside.
bool StartsInside(const b2Shape& shape, const b2Transform& xf, b2Vec2 point) {
  const b2Vec2 local = b2MulT(xf, point);
  if (shape.GetType() == b2Shape::e_circle) {
    const auto& circle = static_cast<const b2CircleShape&>(shape);
    const float reach = circle.m_radius - kInsideMargin;
    return reach > 0.0f && b2DistanceSquared(local, circle.m_p) < reach * reach;
  }
  if (shape.GetType() != b2Shape::e_polygon) return false;
  const auto& polygon = static_cast<const b2PolygonShape&>(shape);
  for (int i = 0; i < polygon.m_count; ++i) {
    if (b2Dot(polygon.m_normals[i], local - polygon.m_vertices[i]) > -kInsideMargin) return false;
  }
  return true;
}

// A ray clipped to this fraction after it has found its origin inside a shape goes on only to
// look for other shapes around its origin: of those met at one distance, the first made wins.
constexpr float kOriginOnly = 1e-30f;

// Closest hit along a ray, with the origin tested against every shape the ray's box touches:
// Box2D's shape casts ignore a ray that starts inside. Of shapes met at the same distance (or
// containing the origin), the one whose collider was made first is the hit, whatever the order
// they are met in: the walk of the tree, the shapes of a fan or of a layer, give the same.
class RayQuery final {
 public:
  RayQuery(const Physics::Impl& impl, LayerMask mask, b2Vec2 origin, b2Vec2 along)
      : _impl(impl), _mask(mask), _origin(origin), _inverse(Reciprocal(along.x), Reciprocal(along.y)) {}

  /// The reciprocal of the ray's direction and length, per axis, for SegmentMeetsBox.
  b2Vec2 Inverse() const { return _inverse; }

  /// The tree the next walk goes through.
  void Walk(const b2DynamicTree& tree) { _walked = &tree; }

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    return TestOnMask(input, ShapeOfProxy(*_walked, proxyId));
  }

  float TestOnMask(const b2RayCastInput& input, int shape) {
    if (!_mask.Contains(_impl.shapes[static_cast<std::size_t>(shape)].layer)) return -1.0f;
    return Test(input, shape);
  }

  /// TestOnMask of a shape whose box the ray is known to meet.
  float CastOnMask(const b2RayCastInput& input, int shape) {
    if (!_mask.Contains(_impl.shapes[static_cast<std::size_t>(shape)].layer)) return -1.0f;
    return Cast(input, shape);
  }

  /// The fraction the ray is clipped to by what it has met so far.
  float Reach(float maxFraction) const { return shape < 0 ? maxFraction : (fraction > 0.0f ? fraction : kOriginOnly); }

  // Tests the shape; returns the fraction the ray is clipped to from now on (above 0), or -1
  // when the shape leaves the ray as it was.
  float Test(const b2RayCastInput& input, int shape) {
    // Most shapes a ray is tested against lie beside it: their box tells at once. The box holds
    // the shape with Box2D's skin around it, wider than any rounding of the tests below.
    const b2AABB& box = _impl.shapes[static_cast<std::size_t>(shape)].box;
    if (!SegmentMeetsBox(box, input.p1, _inverse, input.maxFraction)) return -1.0f;
    return Cast(input, shape);
  }

  /// Test without the look at the shape's box.
  float Cast(const b2RayCastInput& input, int shape) {
    const Physics::Impl::ShapeRecord& record = _impl.shapes[static_cast<std::size_t>(shape)];
    const b2Transform& xf = _impl.TransformOf(shape);
    b2RayCastOutput output;
    bool hit;
    if (const auto* polygon = std::get_if<b2PolygonShape>(&record.geometry)) {
      hit = polygon->b2PolygonShape::RayCast(&output, input, xf, 0);
    } else {
      hit = _impl.GeometryOf(shape).RayCast(&output, input, xf, 0);
    }
    if (hit) return Offer(shape, output.fraction, output.normal);
    // An origin deeper inside than the skin lies inside the box too.
    if (b2TestOverlap(record.box, b2AABB{_origin, _origin}) && StartsInside(_impl.GeometryOf(shape), xf, _origin)) {
      return Offer(shape, 0.0f, b2Vec2(0.0f, 0.0f));
    }
    return -1.0f;
  }

  bool QueryCallback(int32 proxyId) {
    const int shape = ShapeOfProxy(_impl.tree, proxyId);
    if (_mask.Contains(_impl.shapes[static_cast<std::size_t>(shape)].layer) &&
        StartsInside(_impl.GeometryOf(shape), _impl.TransformOf(shape), _origin)) {
      Offer(shape, 0.0f, b2Vec2(0.0f, 0.0f));
    }
    return true;
  }

  int shape = -1;
  float fraction = 0.0f;
  b2Vec2 normal{0.0f, 0.0f};

 private:
  static float Reciprocal(float v) { return v != 0.0f ? 1.0f / v : 0.0f; }

  float Offer(int s, float at, b2Vec2 n) {
    if (shape < 0 || at < fraction ||
        (at == fraction && _impl.ColliderOf(s).Serial() < _impl.ColliderOf(shape).Serial())) {
      shape = s;
      fraction = at;
      normal = n;
    }
    return fraction > 0.0f ? fraction : kOriginOnly;
  }

  const Physics::Impl& _impl;
  const b2DynamicTree* _walked = &_impl.tree;
  LayerMask _mask;
  b2Vec2 _origin;
  b2Vec2 _inverse;  // of the ray's direction and length; 0 for an axis it does not move along
};

class CircleQuery final {
 public:
  CircleQuery(const Physics::Impl& impl, LayerMask mask, b2Vec2 center, float radius) : _impl(impl), _mask(mask) {
    _circle.m_p = center;
    _circle.m_radius = radius;
    _xf.SetIdentity();
  }

  bool QueryCallback(int32 proxyId) {
    const int shape = ShapeOfProxy(_impl.tree, proxyId);
    if (!_mask.Contains(_impl.shapes[static_cast<std::size_t>(shape)].layer)) return true;
    Collider& collider = _impl.ColliderOf(shape);
    if (found && found->Serial() <= collider.Serial()) return true;
    if (ShapesTouch(_circle, _xf, _impl.GeometryOf(shape), _impl.TransformOf(shape))) found = &collider;
    return true;
  }

  Collider* found = nullptr;

 private:
  const Physics::Impl& _impl;
  LayerMask _mask;
  b2CircleShape _circle;
  b2Transform _xf;
};

// The part of a shape within a band: the least and greatest coordinate along `axis` (0: x,
// 1: y) of its points whose other coordinate lies in [low, high].
struct Span {
  float min = std::numeric_limits<float>::infinity();
  float max = -std::numeric_limits<float>::infinity();
  bool IsEmpty() const { return min > max; }
};

class BandClip final {
 public:
  BandClip(int axis, float low, float high) : _axis(axis), _low(low), _high(high) {}

  // The span of a convex outline (a polygon's, or a segment's as two points).
  Span Outline(const b2Vec2* points, int count) const {
    Span span;
    for (int i = 0; i < count; ++i) {
      const b2Vec2 a = points[i];
      const b2Vec2 b = points[(i + 1) % count];
      if (Across(a) >= _low && Across(a) <= _high) Add(span, a);
      if (count == 2 && i == 1) break;  // a segment has one side
      for (const float bound : {_low, _high}) {
        const float da = Across(a) - bound;
        const float db = Across(b) - bound;
        if (da * db < 0.0f) Add(span, a + (da / (da - db)) * (b - a));
      }
    }
    return span;
  }

  Span Circle(b2Vec2 center, float radius) const {
    const float off = std::clamp(Across(center), _low, _high) - Across(center);
    if (std::abs(off) >= radius) return {};
    const float half = std::sqrt(radius * radius - off * off);
    return {Along(center) - half, Along(center) + half};
  }

  Span Shape(const b2Shape& shape, const b2Transform& xf) const {
    switch (shape.GetType()) {
      case b2Shape::e_circle: {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        return Circle(b2Mul(xf, circle.m_p), circle.m_radius);
      }
      case b2Shape::e_polygon: {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        b2Vec2 points[b2_maxPolygonVertices];
        for (int i = 0; i < polygon.m_count; ++i) points[i] = b2Mul(xf, polygon.m_vertices[i]);
        return Outline(points, polygon.m_count);
      }
      case b2Shape::e_edge: {
        const auto& edge = static_cast<const b2EdgeShape&>(shape);
        const b2Vec2 points[2] = {b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2)};
        return Outline(points, 2);
      }
      case b2Shape::e_chain:  // the module makes none: a chain is made of edges
      case b2Shape::e_typeCount:
        break;
    }
    return {};
  }

 private:
  float Along(b2Vec2 p) const { return _axis == 0 ? p.x : p.y; }
  float Across(b2Vec2 p) const { return _axis == 0 ? p.y : p.x; }
  void Add(Span& span, b2Vec2 p) const {
    span.min = std::min(span.min, Along(p));
    span.max = std::max(span.max, Along(p));
  }

  int _axis;
  float _low;
  float _high;
};

// The shapes on the layers of a mask whose boxes touch a box, first made first.
class BoxCandidates final {
 public:
  BoxCandidates(const Physics::Impl& impl, LayerMask mask) : _impl(impl), _mask(mask) {}

  const std::vector<int>& Near(const Bounds& box) {
    _found.clear();
    b2AABB aabb;
    aabb.lowerBound = ToB2(box.min);
    aabb.upperBound = ToB2(box.max);
    _impl.tree.Query(this, aabb);
    std::sort(_found.begin(), _found.end(), [&](int a, int b) {
      const std::uint64_t sa = _impl.ColliderOf(a).Serial();
      const std::uint64_t sb = _impl.ColliderOf(b).Serial();
      return sa != sb ? sa < sb : a < b;
    });
    return _found;
  }

  bool QueryCallback(int32 proxyId) {
    const int shape = ShapeOfProxy(_impl.tree, proxyId);
    if (_mask.Contains(_impl.shapes[static_cast<std::size_t>(shape)].layer)) _found.push_back(shape);
    return true;
  }

 private:
  const Physics::Impl& _impl;
  LayerMask _mask;
  std::vector<int> _found;
};

// How far the box must move along `axis` in the direction of `sign` to leave the shape: 0 when
// the shape does not reach into it deeper than kInsideMargin.
float DepthAlong(const Physics::Impl& impl, int shape, const Bounds& box, int axis, float sign) {
  const int across = 1 - axis;
  const BandClip band(axis, box.min[across] + kInsideMargin, box.max[across] - kInsideMargin);
  const Span span = band.Shape(impl.GeometryOf(shape), impl.TransformOf(shape));
  if (span.IsEmpty() || span.max <= box.min[axis] + kInsideMargin || span.min >= box.max[axis] - kInsideMargin) {
    return 0.0f;
  }
  return sign > 0.0f ? span.max - box.min[axis] : box.max[axis] - span.min;
}

}  // namespace

// --- layers with few shapes ------------------------------------------------------------

// Up to this many shapes on a ray's layers are tested one by one.
constexpr std::size_t kFewShapes = 8;

// Tests the ray against each shape on its layers, when there are few; false when there are more.
template <class Query>
bool Physics::Impl::CastAmongFew(Query& query, const b2RayCastInput& input, LayerMask mask) {
  std::size_t count = 0;
  for (std::uint32_t bits = mask.bits; bits != 0; bits &= bits - 1) {
    count += layerShapes[static_cast<std::size_t>(std::countr_zero(bits))].count;
    if (count > kFewShapes) return false;
  }
  b2RayCastInput clipped = input;
  b2AABB segment{b2Min(input.p1, input.p2), b2Max(input.p1, input.p2)};
  for (std::uint32_t bits = mask.bits; bits != 0; bits &= bits - 1) {
    for (const int shape : layerShapes[static_cast<std::size_t>(std::countr_zero(bits))].listed) {
      if (shape < 0 || !b2TestOverlap(shapes[static_cast<std::size_t>(shape)].box, segment)) continue;
      const float value = query.Test(clipped, shape);
      if (value > 0.0f) {
        clipped.maxFraction = value;
        const b2Vec2 end = input.p1 + value * (input.p2 - input.p1);
        segment = {b2Min(input.p1, end), b2Max(input.p1, end)};
      }
    }
  }
  return true;
}

// --- ray fans --------------------------------------------------------------------------

bool Physics::Impl::FanCovers(const b2AABB& segment) const {
  return fan.version == treeVersion && fan.box.lowerBound.x <= segment.lowerBound.x &&
         fan.box.lowerBound.y <= segment.lowerBound.y && fan.box.upperBound.x >= segment.upperBound.x &&
         fan.box.upperBound.y >= segment.upperBound.y;
}

void Physics::Impl::GatherFan(const b2AABB& segment) {
  struct Gather {
    const Physics::Impl& impl;
    std::vector<FanShape>& shapes;
    bool QueryCallback(int32 proxyId) {
      const int shape = ShapeOfProxy(impl.tree, proxyId);
      shapes.push_back({impl.tree.GetFatAABB(proxyId), shape, impl.shapes[static_cast<std::size_t>(shape)].layer});
      return shapes.size() <= kFanMaxShapes;
    }
  };
  fan.box.lowerBound = segment.lowerBound - b2Vec2(kFanMargin, kFanMargin);
  fan.box.upperBound = segment.upperBound + b2Vec2(kFanMargin, kFanMargin);
  fan.shapes.clear();
  Gather gather{*this, fan.shapes};
  tree.Query(&gather, fan.box);
  fan.version = fan.shapes.size() <= kFanMaxShapes ? treeVersion : ~0ull;
}

// Box2D's tree walk, or the same tests over a fan's shapes when the ray lies among them: the
// segment's box, the separating axis, then the query with the ray clipped to the best hit.
template <class Query>
void Physics::Impl::CastRay(Query& query, const b2RayCastInput& input, LayerMask mask) {
  const b2Vec2 p1 = input.p1;
  const b2Vec2 d = input.p2 - input.p1;
  b2AABB segment{b2Min(p1, input.p2), b2Max(p1, input.p2)};
  const bool inFan = b2DistanceSquared(p1, fan.lastOrigin) < kFanReach * kFanReach;
  fan.lastOrigin = p1;
  if (!FanCovers(segment)) {
    // The resting shapes cell by cell, then the moving ones, the ray clipped by what it met.
    resting.RayCast(input, query.Inverse(), [&query](int shape, const b2RayCastInput& in) { return query.CastOnMask(in, shape); });
    if (!(movingLayers & mask).IsEmpty()) {
      query.Walk(moving);
      moving.RayCast(&query, {input.p1, input.p2, query.Reach(input.maxFraction)});
    }
    if (inFan) GatherFan(segment);
    return;
  }
  b2Vec2 r = d;
  r.Normalize();
  const b2Vec2 v = b2Cross(1.0f, r);
  const b2Vec2 absV = b2Abs(v);
  float maxFraction = input.maxFraction;
  for (const FanShape& shape : fan.shapes) {
    const b2AABB& box = shape.box;
    if (!mask.Contains(shape.layer) || !b2TestOverlap(box, segment)) continue;
    if (b2Abs(b2Dot(v, p1 - box.GetCenter())) - b2Dot(absV, box.GetExtents()) > 0.0f) continue;
    const float value = query.Test({p1, input.p2, maxFraction}, shape.shape);
    if (value > 0.0f) {
      maxFraction = value;
      const b2Vec2 end = p1 + maxFraction * d;
      segment = {b2Min(p1, end), b2Max(p1, end)};
    }
  }
}

RaycastHit Physics::RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(distance >= 0.0f) || !std::isfinite(origin.x + origin.y)) {
    return {};
  }
  _impl->EnsureSynced();
  const Vec2 unit = direction / length;
  distance = std::min(distance, kMaxRayDistance);
  RayQuery query(*_impl, mask, ToB2(origin), ToB2(unit * distance));
  if (distance > 0.0f) {
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + unit * distance);
    input.maxFraction = 1.0f;
    if (!_impl->CastAmongFew(query, input, mask)) _impl->CastRay(query, input, mask);
  } else {
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(origin);
    _impl->tree.Query(&query, box);
  }
  if (query.shape < 0) return {};
  RaycastHit hit;
  hit.collider = &_impl->ColliderOf(query.shape);
  hit.fraction = query.fraction;
  hit.distance = query.fraction * distance;
  hit.point = query.fraction > 0.0f ? origin + unit * hit.distance : origin;
  hit.normal = query.fraction > 0.0f ? ToVec(query.normal) : -unit;
  return hit;
}

Collider* Physics::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
  if (!(radius >= 0.0f) || !std::isfinite(radius) || !std::isfinite(center.x + center.y)) return nullptr;
  _impl->EnsureSynced();
  CircleQuery query(*_impl, mask, ToB2(center), radius);
  b2AABB box;
  const float reach = radius + kContactOffset;
  box.lowerBound = ToB2(center - Vec2(reach));
  box.upperBound = ToB2(center + Vec2(reach));
  _impl->tree.Query(&query, box);
  return query.found;
}

std::vector<Collider*> Physics::OverlapBox(const Bounds& box, LayerMask mask) const {
  std::vector<Collider*> found;
  if (!std::isfinite(box.min.x + box.min.y + box.max.x + box.max.y)) return found;
  _impl->EnsureSynced();
  BoxCandidates candidates(*_impl, mask);
  for (const int shape : candidates.Near(box)) {
    Collider& collider = _impl->ColliderOf(shape);
    if (!found.empty() && found.back() == &collider) continue;
    if (DepthAlong(*_impl, shape, box, 0, 1.0f) > 0.0f) found.push_back(&collider);
  }
  return found;
}

float Physics::BoxClearance(const Bounds& box, Vec2 direction, float reach, LayerMask mask) const {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  // Each round clears every shape the box reaches into where it stands; a shape further along
  // may then be reached, and the next round clears that.
  constexpr int kRounds = 32;
  if (direction == Vec2(0.0f) || !std::isfinite(direction.x + direction.y) ||
      !std::isfinite(box.min.x + box.min.y + box.max.x + box.max.y)) {
    return kNever;
  }
  _impl->EnsureSynced();
  const int axis = std::abs(direction.x) >= std::abs(direction.y) ? 0 : 1;
  const float sign = direction[axis] < 0.0f ? -1.0f : 1.0f;
  BoxCandidates candidates(*_impl, mask);
  float moved = 0.0f;
  for (int round = 0; round < kRounds; ++round) {
    Bounds at = box;
    at.min[axis] += sign * moved;
    at.max[axis] += sign * moved;
    float need = 0.0f;
    for (const int shape : candidates.Near(at)) need = std::max(need, DepthAlong(*_impl, shape, at, axis, sign));
    if (need <= 0.0f) return moved;
    moved += need;
    if (!(moved <= reach)) return kNever;
  }
  return kNever;
}

}  // namespace engine
