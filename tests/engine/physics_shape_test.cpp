/*
 * Checks how outlines are cut into convex polygons and how point chains become segments, with no
 * physics world involved. Cutting is judged by properties that hold for whichever cut is chosen:
 * the number of pieces, their summed area, and each piece being convex and counter-clockwise
 * within the vertex limit. The helpers below compute these from the pieces' points and counts.
 */
#include "engine/ColliderShape.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using engine::ColliderShape;
using engine::Vec2;

// The area is signed, so a clockwise piece would lower the sum and not go unnoticed.
float PiecesArea(const std::vector<ColliderShape>& pieces) {
  float area = 0.0f;
  for (const ColliderShape& p : pieces) {
    area += engine::TwiceSignedArea(std::span(p.points.data(), static_cast<std::size_t>(p.count))) * 0.5f;
  }
  return area;
}

bool AllConvexCounterClockwise(const std::vector<ColliderShape>& pieces) {
  for (const ColliderShape& p : pieces) {
    if (p.kind != ColliderShape::Kind::Polygon || p.count < 3 || p.count > ColliderShape::kMaxVertices) return false;
    for (int i = 0; i < p.count; ++i) {
      const Vec2 a = p.points[static_cast<std::size_t>(i)];
      const Vec2 b = p.points[static_cast<std::size_t>((i + 1) % p.count)];
      const Vec2 c = p.points[static_cast<std::size_t>((i + 2) % p.count)];
      const Vec2 ab = b - a;
      const Vec2 bc = c - b;
      // The cross product of two successive edges is positive for a left turn. Zero is refused
      // too, so a piece may not keep collinear or repeated corners. The indices wrap round, so the
      // turns at the last and first corners are tested as well.
      if (ab.x * bc.y - ab.y * bc.x <= 0.0f) return false;
    }
  }
  return true;
}

std::vector<Vec2> Circle(int corners, float radius) {
  std::vector<Vec2> points;
  for (int i = 0; i < corners; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
    points.emplace_back(radius * std::cos(a), radius * std::sin(a));
  }
  return points;
}

TEST(ColliderShape, OutlinesBecomeConvexPiecesOfTheSameArea) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    std::size_t pieces;
    float area;
  };
  // Area of a regular polygon with 32 corners on the unit circle, about 3.121, not the circle's
  // own pi.
  const float ring32 = 0.5f * 32.0f * std::sin(2.0f * std::numbers::pi_v<float> / 32.0f);
  // An outline of n corners cuts into n - 2 triangles. The L shape has 6 corners and stays as 4
  // triangles, while the 30 triangles of the 32 corners are merged into 5 pieces, six triangles or
  // eight corners apiece on average.
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1.0f},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1.0f},
      {"repeated and collinear corners", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1.0f},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3.0f},
      {"ellipse of 32 corners", Circle(32, 1.0f), 5, ring32},
      {"eight corners stay one piece", Circle(8, 1.0f), 1, 0.5f * 8.0f * std::sin(std::numbers::pi_v<float> / 4.0f)},
      {"a line has no area", {{0, 0}, {1, 1}, {2, 2}}, 0, 0.0f},
      {"two points", {{0, 0}, {1, 0}}, 0, 0.0f},
      {"nothing", {}, 0, 0.0f},
      {"not a number", {{0, 0}, {NAN, 0}, {1, 1}}, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected answer, so the call has to set it. Outlines without
    // area yield no pieces yet still count as complete.
    bool complete = false;
    const auto pieces = engine::ConvexPieces(c.outline, Vec2(0.0f), &complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(pieces.size(), c.pieces);
    EXPECT_NEAR(PiecesArea(pieces), c.area, 1e-4f);
    EXPECT_TRUE(AllConvexCounterClockwise(pieces));
  }
}

TEST(ColliderShape, SelfCrossingOutlineIsFlaggedAndOffsetApplies) {
  bool complete = true;
  // The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1).
  const std::vector<Vec2> bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  engine::ConvexPieces(bowTie, Vec2(0.0f), &complete);
  EXPECT_FALSE(complete);

  const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const auto pieces = engine::ConvexPieces(square, Vec2(10, 20));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].points[0], Vec2(10, 20));
}

TEST(ColliderShape, ChainsSkipEmptySegmentsAndCloseLoops) {
  const std::vector<Vec2> points{{0, 0}, {1, 0}, {1, 0}, {1, 1}};
  // The repeated (1,0) makes a segment of no length, which is dropped, leaving two of three.
  // Closing the loop adds the one from (1,1) back to (0,0).
  EXPECT_EQ(engine::ChainPieces(points, false, Vec2(0.0f)).size(), 2u);
  EXPECT_EQ(engine::ChainPieces(points, true, Vec2(0.0f)).size(), 3u);
  EXPECT_TRUE(engine::ChainPieces(std::vector<Vec2>{{0, 0}}, true, Vec2(0.0f)).empty());
  const auto two = engine::ChainPieces(std::vector<Vec2>{{0, 0}, {1, 0}}, true, Vec2(1, 1));
  ASSERT_EQ(two.size(), 1u);  // two points make one segment, loop or not
  // The offset is added to each point: (1,0) + (1,1) = (2,1).
  EXPECT_EQ(two[0].points[1], Vec2(2, 1));
}

}  // namespace
