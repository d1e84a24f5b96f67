/*
 * Cuts collider outlines into convex pieces small enough for ColliderShape's fixed corner array.
 * ConvexPieces first cleans the outline, then uses its signed area to reject flat ones and turn
 * clockwise ones round, and only then picks fans or ear clipping. That order matters, as the
 * convexity and ear tests take a left turn to mean a convex corner. ChainPieces needs none of this
 * and makes separate segments.
 */
#include "engine/ColliderShape.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Corners closer than this are one corner.
constexpr float kWeldDistance = 1e-5f;
// Sine of the angle below which three corners count as a straight line.
constexpr float kCollinearSine = 1e-6f;
// Pieces with less area than this (square world units) would break the collision maths.
constexpr float kMinArea = 1e-7f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Turn at b of the path a -> b -> c: > 0 left (convex in a counter-clockwise outline).
float Turn(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - b); }

// Turn equals both edge lengths times the sine of the angle, so scaling the limit by the lengths
// makes the test independent of size. A path that doubles straight back counts as straight too.
bool IsStraight(Vec2 a, Vec2 b, Vec2 c) {
  return std::abs(Turn(a, b, c)) <= kCollinearSine * glm::length(b - a) * glm::length(c - b);
}

// Drops repeated corners and corners on a straight line between their neighbours.
std::vector<Vec2> Clean(std::span<const Vec2> outline) {
  std::vector<Vec2> points;
  for (Vec2 p : outline) {
    // One infinite or NaN coordinate discards the whole outline.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    if (points.empty() || glm::distance(points.back(), p) > kWeldDistance) points.push_back(p);
  }
  while (points.size() > 1 && glm::distance(points.front(), points.back()) <= kWeldDistance) points.pop_back();
  bool changed = true;
  // Removing a corner gives its neighbours new neighbours, and the loop steps past the one that
  // moved into its place, so passes repeat until one removes nothing.
  while (changed && points.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
      const std::size_t n = points.size();
      if (IsStraight(points[(i + n - 1) % n], points[i], points[(i + 1) % n])) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
  return points.size() >= 3 ? points : std::vector<Vec2>{};
}

// Callers must pass at most kMaxVertices corners, since points is a fixed array.
ColliderShape Polygon(std::span<const Vec2> corners, Vec2 offset) {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Polygon;
  shape.count = static_cast<int>(corners.size());
  for (std::size_t i = 0; i < corners.size(); ++i) shape.points[i] = corners[i] + offset;
  return shape;
}

bool IsConvex(const std::vector<Vec2>& points) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (Turn(points[i], points[(i + 1) % n], points[(i + 2) % n]) <= 0.0f) return false;
  }
  return true;
}

// A convex outline as fans of at most kMaxVertices corners, all sharing corner 0.
void CutFans(const std::vector<Vec2>& points, Vec2 offset, std::vector<ColliderShape>& out) {
  constexpr std::size_t kStep = ColliderShape::kMaxVertices - 2;
  // Each fan starts at the last corner of the one before, leaving no gap. With 8 vertices the step
  // is 6, so 10 corners give 0, 1 to 7 and then 0, 7, 8, 9.
  for (std::size_t first = 1; first + 1 < points.size(); first += kStep) {
    const std::size_t last = std::min(first + kStep, points.size() - 1);
    std::vector<Vec2> fan{points[0]};
    fan.insert(fan.end(), points.begin() + static_cast<std::ptrdiff_t>(first),
               points.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    out.push_back(Polygon(fan, offset));
  }
}

// Whether segments ab and cd cross at a point inside both.
bool Cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Turn(a, b, c);
  const float d2 = Turn(a, b, d);
  const float d3 = Turn(c, d, a);
  const float d4 = Turn(c, d, b);
  // Strict signs: edges that merely touch, or lie along each other, do not count as crossing.
  return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
         ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

bool CrossesItself(const std::vector<Vec2>& points) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Edge i + 1 shares a corner with edge i, so the search starts one further on.
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (Cross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return true;
    }
  }
  return false;
}

// Needs a counter-clockwise triangle; points on its border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Turn(a, b, p) >= 0.0f && Turn(b, c, p) >= 0.0f && Turn(c, a, p) >= 0.0f;
}

bool IsEar(const std::vector<Vec2>& points, std::size_t i) {
  const std::size_t n = points.size();
  const Vec2 a = points[(i + n - 1) % n];
  const Vec2 b = points[i];
  const Vec2 c = points[(i + 1) % n];
  if (Turn(a, b, c) <= 0.0f) return false;
  for (std::size_t j = 0; j < n; ++j) {
    if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
    const Vec2 p = points[j];
    // An outline may touch itself, placing another corner exactly on one of these three. The
    // border counts as inside, so without this skip such a corner would block the ear.
    if (p == a || p == b || p == c) continue;
    if (InTriangle(p, a, b, c)) return false;
  }
  return true;
}

// Ear clipping of a counter-clockwise outline. A crossing outline may run out of ears; what was
// cut by then is kept.
void CutTriangles(std::vector<Vec2> points, Vec2 offset, std::vector<ColliderShape>& out) {
  // Each round removes one corner, so an outline of 6 that never runs out of ears is cut 4 times,
  // the final triangle included.
  while (points.size() > 3) {
    std::size_t ear = points.size();
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (IsEar(points, i)) {
        ear = i;
        break;
      }
    }
    if (ear == points.size()) return;
    const std::size_t n = points.size();
    const Vec2 triangle[] = {points[(ear + n - 1) % n], points[ear], points[(ear + 1) % n]};
    // A sliver gives no piece, but its corner is still removed so that the cutting goes on.
    if (std::abs(TwiceSignedArea(triangle)) * 0.5f >= kMinArea) out.push_back(Polygon(triangle, offset));
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (points.size() == 3 && std::abs(TwiceSignedArea(points)) * 0.5f >= kMinArea)
    out.push_back(Polygon(points, offset));
}

}  // namespace

ColliderShape ColliderShape::Box(Vec2 center, Vec2 size) {
  // A size of (2, -4) gives half extents (1, 2); a negative one would reverse the corner order.
  const Vec2 h = glm::abs(size) * 0.5f;
  const Vec2 corners[] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  return Polygon(corners, center);
}

ColliderShape ColliderShape::Circle(Vec2 center, float radius) {
  ColliderShape shape;
  shape.kind = Kind::Circle;
  shape.count = 1;
  shape.points[0] = center;
  shape.radius = std::abs(radius);
  return shape;
}

ColliderShape ColliderShape::Segment(Vec2 a, Vec2 b) {
  ColliderShape shape;
  shape.kind = Kind::Segment;
  shape.count = 2;
  shape.points[0] = a;
  shape.points[1] = b;
  return shape;
}

// Sums the cross products of neighbouring corners: a counter-clockwise box of 2 by 1 gives 4. An
// empty outline gives 0.
float TwiceSignedArea(std::span<const Vec2> outline) {
  float sum = 0.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) sum += Cross(outline[i], outline[(i + 1) % outline.size()]);
  return sum;
}

std::vector<ColliderShape> ConvexPieces(std::span<const Vec2> outline, Vec2 offset, bool* complete) {
  std::vector<Vec2> points = Clean(outline);
  // Tested on the cleaned corners and set before the area check, so the caller gets an answer even
  // when no pieces result.
  if (complete) *complete = !CrossesItself(points);
  std::vector<ColliderShape> pieces;
  const float area = TwiceSignedArea(points) * 0.5f;
  if (std::abs(area) < kMinArea) return pieces;
  if (area < 0.0f) std::reverse(points.begin(), points.end());
  if (IsConvex(points)) {
    CutFans(points, offset, pieces);
  } else {
    CutTriangles(std::move(points), offset, pieces);
  }
  return pieces;
}

std::vector<ColliderShape> ChainPieces(std::span<const Vec2> points, bool loop, Vec2 offset) {
  std::vector<ColliderShape> pieces;
  const std::size_t n = points.size();
  // Four points give 3 segments, or 4 when looped. Two looped points still give one, not the same
  // segment twice, and the check for n < 2 keeps the unsigned n - 1 from wrapping.
  const std::size_t segments = n < 2 ? 0 : (loop && n > 2 ? n : n - 1);
  for (std::size_t i = 0; i < segments; ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % n];
    // The sum is not finite if any coordinate is not. Unlike in a polygon, a bad point costs only
    // the segments that touch it.
    if (!std::isfinite(a.x + a.y + b.x + b.y) || glm::distance(a, b) <= kWeldDistance) continue;
    pieces.push_back(ColliderShape::Segment(a + offset, b + offset));
  }
  return pieces;
}

}  // namespace engine
