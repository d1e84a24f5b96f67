#pragma once

// Vector types of the engine: GLM underneath, with a colour of our own.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// A colour with components in 0..1, alpha last.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend bool operator==(const Color&, const Color&) = default;
  friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// The yellow that probe rays are drawn in.
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
};

/// An axis-aligned box in the xy plane, world units.
struct Bounds {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  static Bounds FromCenter(Vec2 center, Vec2 halfExtents) { return {center - halfExtents, center + halfExtents}; }
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Extents() const { return (max - min) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
