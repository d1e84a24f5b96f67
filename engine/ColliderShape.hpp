#pragma once

// The outline of a collider as simple convex pieces in the collider's own space: what the
// physics module turns into collision shapes once it knows the object's world transform.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

/// One convex piece: a polygon of 3..kMaxVertices corners (counter-clockwise), a circle, or a
/// segment. Coordinates are local to the collider's object, offset included, world units at
/// scale 1.
struct ColliderShape {
  static constexpr int kMaxVertices = 8;
  enum class Kind : std::uint8_t { Polygon, Circle, Segment };

  Kind kind = Kind::Polygon;
  int count = 0;  // polygon corners; 2 for a segment; 1 (the centre) for a circle
  std::array<Vec2, kMaxVertices> points{};
  float radius = 0.0f;

  /// An axis-aligned box of `size` (absolute values taken) centred on `center`.
  static ColliderShape Box(Vec2 center, Vec2 size);
  static ColliderShape Circle(Vec2 center, float radius);
  static ColliderShape Segment(Vec2 a, Vec2 b);
};

/// Splits a simple polygon outline (either winding, open: the last corner joins the first)
/// into convex pieces shifted by `offset`. Repeated and collinear corners are dropped; a convex
/// outline with more than kMaxVertices corners is cut into fans, a concave one into triangles.
/// An outline of no area gives no pieces. For an outline that crosses itself `complete` is set
/// to false and the pieces are the best the cutting could do.
std::vector<ColliderShape> ConvexPieces(std::span<const Vec2> outline, Vec2 offset, bool* complete = nullptr);

/// The segments joining consecutive `points` (and the last to the first when `loop`), shifted by
/// `offset`. Segments of no length are skipped.
std::vector<ColliderShape> ChainPieces(std::span<const Vec2> points, bool loop, Vec2 offset);

/// Twice the signed area of the outline: positive when counter-clockwise.
float TwiceSignedArea(std::span<const Vec2> outline);

}  // namespace engine
