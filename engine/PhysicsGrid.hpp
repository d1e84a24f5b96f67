#pragma once

// A uniform grid of the shapes that rest (have not moved since they were made): a level's
// ground, walls, coins and blocks. Rays cross it cell by cell, in order, testing each shape once,
// and stop at the first cell beyond their best hit. Part of the physics module; nothing outside
// engine/Physics*.cpp includes this.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// Whether the ray from `from`, `inverse` the reciprocal of its direction and length per axis
/// (0 for an axis it does not move along), meets the box up to `maxFraction`; an origin inside
/// counts.
inline bool SegmentMeetsBox(const b2AABB& box, b2Vec2 from, b2Vec2 inverse, float maxFraction) {
  float low = 0.0f;
  float high = maxFraction;
  for (int axis = 0; axis < 2; ++axis) {
    const float start = axis == 0 ? from.x : from.y;
    const float inv = axis == 0 ? inverse.x : inverse.y;
    const float lo = axis == 0 ? box.lowerBound.x : box.lowerBound.y;
    const float hi = axis == 0 ? box.upperBound.x : box.upperBound.y;
    if (inv == 0.0f) {
      if (start < lo || start > hi) return false;
      continue;
    }
    float a = (lo - start) * inv;
    float b = (hi - start) * inv;
    if (a > b) std::swap(a, b);
    low = std::max(low, a);
    high = std::min(high, b);
    if (low > high) return false;
  }
  return true;
}

class RestingGrid final {
 public:
  /// World units per cell.
  static constexpr float kCell = 2.0f;
  /// A shape over more cells than this is left to the tree, and so is one that would make the
  /// grid larger than kMaxCells.
  static constexpr std::int64_t kMaxCellsPerShape = 4096;
  static constexpr std::int64_t kMaxCells = std::int64_t{1} << 24;

  /// Puts the shape of index `shape` and box `box` in the grid; false when it is left out.
  bool Insert(int shape, const b2AABB& box);
  void Remove(int shape);

  /// Calls test(shape, input) for each shape of the cells the ray crosses whose box the ray,
  /// clipped so far, meets (or starts in), each shape once per ray, in the order of the cells;
  /// test returns the fraction the ray is clipped to (above 0), or -1 to leave it as it was.
  /// `inverse` is SegmentMeetsBox's, of the ray from input.p1 to input.p2.
  template <class Test>
  void RayCast(const b2RayCastInput& input, b2Vec2 inverse, Test&& test);

 private:
  struct Range {
    int x0, y0, x1, y1;  // cells, inclusive
  };
  struct Node {
    int shape;
    int next;  // -1: the last of its cell
  };
  // std::floor without its library call (SSE2 has no rounding down): the same for every value
  // a cell can take, which the bounds on a member's box and a ray's length keep in int's range.
  static int CellOf(float v) {
    const float q = v / kCell;
    const int toward0 = static_cast<int>(q);
    return q < static_cast<float>(toward0) ? toward0 - 1 : toward0;
  }
  static Range RangeOf(const b2AABB& box);
  bool Covers(const Range& r) const;
  bool Grow(const Range& r);
  void Link(int shape, const Range& r);
  // Lays each cell's list out in one run, cell after cell, so that rays read them in order.
  void Tidy();
  int& Head(int x, int y) { return _heads[static_cast<std::size_t>((y - _y0) * _width + (x - _x0))]; }

  int _x0 = 0, _y0 = 0, _width = 0, _height = 0;
  Range _used{0, 0, -1, -1};  // the cells the members reach
  std::vector<int> _heads;  // per cell, the first node; -1: empty
  std::vector<Node> _nodes;
  int _freeNode = -1;
  std::size_t _untidy = 0;  // nodes linked since the last tidying
  // What a ray reads of each shape it meets, together, by shape index.
  struct Slot {
    b2AABB box;
    std::uint32_t testedBy = 0;  // the ray that last met it
    int memberAt = -1;           // its place in `_members`, -1: none
  };
  std::vector<int> _members;  // to place again when the grid grows
  std::vector<Slot> _slots;
  std::uint32_t _ray = 0;
};

template <class Test>
void RestingGrid::RayCast(const b2RayCastInput& input, b2Vec2 inverse, Test&& test) {
  if (_heads.empty()) return;
  if (_untidy > _nodes.size() / 8 + 64) Tidy();
  if (++_ray == 0) {
    for (Slot& slot : _slots) slot.testedBy = 0;
    _ray = 1;
  }
  const b2Vec2 p1 = input.p1;
  const b2Vec2 d = input.p2 - input.p1;
  float maxFraction = input.maxFraction;
  // The part of the ray over the grid: all of it, mostly.
  float enter = 0.0f;
  float leave = maxFraction;
  const float low[2] = {static_cast<float>(_x0) * kCell, static_cast<float>(_y0) * kCell};
  const float high[2] = {static_cast<float>(_x0 + _width) * kCell, static_cast<float>(_y0 + _height) * kCell};
  const b2Vec2 end = p1 + maxFraction * d;
  const auto within = [&](b2Vec2 p) { return p.x >= low[0] && p.y >= low[1] && p.x < high[0] && p.y < high[1]; };
  if (!within(p1) || !within(end)) {
    const float from[2] = {p1.x, p1.y};
    const float along[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
      if (along[axis] == 0.0f) {
        if (from[axis] < low[axis] || from[axis] > high[axis]) return;
        continue;
      }
      float a = (low[axis] - from[axis]) / along[axis];
      float b = (high[axis] - from[axis]) / along[axis];
      if (a > b) std::swap(a, b);
      enter = std::max(enter, a);
      leave = std::min(leave, b);
    }
    if (enter > leave) return;
  }
  // Walks the cells the ray crosses (Amanatides and Woo), the one entered at `t` after another,
  // as many as lie between its first and its last.
  const auto clampTo = [](int v, int lo, int count) { return std::clamp(v, lo, lo + count - 1); };
  const b2Vec2 first = p1 + enter * d;
  const b2Vec2 last = p1 + leave * d;
  int x = clampTo(CellOf(first.x), _x0, _width);
  int y = clampTo(CellOf(first.y), _y0, _height);
  int cells = std::abs(clampTo(CellOf(last.x), _x0, _width) - x) + std::abs(clampTo(CellOf(last.y), _y0, _height) - y);
  const int stepX = d.x > 0.0f ? 1 : (d.x < 0.0f ? -1 : 0);
  const int stepY = d.y > 0.0f ? 1 : (d.y < 0.0f ? -1 : 0);
  constexpr float kNever = 3.0e38f;
  const float deltaX = stepX != 0 ? kCell / std::abs(d.x) : kNever;
  const float deltaY = stepY != 0 ? kCell / std::abs(d.y) : kNever;
  float nextX = stepX > 0   ? ((static_cast<float>(x) + 1.0f) * kCell - p1.x) / d.x
                : stepX < 0 ? (static_cast<float>(x) * kCell - p1.x) / d.x
                            : kNever;
  float nextY = stepY > 0   ? ((static_cast<float>(y) + 1.0f) * kCell - p1.y) / d.y
                : stepY < 0 ? (static_cast<float>(y) * kCell - p1.y) / d.y
                            : kNever;
  for (;;) {
    for (int n = Head(x, y); n >= 0; n = _nodes[static_cast<std::size_t>(n)].next) {
      const int shape = _nodes[static_cast<std::size_t>(n)].shape;
      Slot& slot = _slots[static_cast<std::size_t>(shape)];
      if (slot.testedBy == _ray) continue;
      slot.testedBy = _ray;
      // Most shapes met lie beside the ray: their box tells at once. The box holds the shape
      // with Box2D's skin around it, wider than any rounding of this test.
      if (!SegmentMeetsBox(slot.box, p1, inverse, maxFraction)) continue;
      const float value = test(shape, b2RayCastInput{p1, input.p2, maxFraction});
      if (value > 0.0f) maxFraction = value;
    }
    float t;
    if (nextX <= nextY) {
      t = nextX;
      nextX += deltaX;
      x += stepX;
    } else {
      t = nextY;
      nextY += deltaY;
      y += stepY;
    }
    // A shape met at the best fraction so far lies in a cell entered by then; the margin covers
    // the rounding of the two ways of reckoning where the ray is.
    if (--cells < 0 || t > maxFraction * 1.0001f + 1e-6f) return;
  }
}

}  // namespace engine
