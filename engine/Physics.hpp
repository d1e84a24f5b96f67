#pragma once

// The world's 2D physics queries and trigger contacts.

#include <cstdint>

#include "engine/Math.hpp"

namespace engine {

class Collider;
class World;

/// A set of physics layers, one bit per layer 0..31.
struct LayerMask {
  std::uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0; }
  friend bool operator==(LayerMask, LayerMask) = default;
};

/// The first thing a ray met. `collider` is null when it met nothing; a ray that starts inside
/// a collider hits it at distance 0, at its origin.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point{0.0f};
  Vec2 normal{0.0f};
  float distance = 0.0f;
  float fraction = 0.0f;
  explicit operator bool() const { return collider != nullptr; }
};

/// Owned by the World.
class Physics final {
 public:
  explicit Physics(World& world) : _world(world) {}
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// Closest hit of the ray from `origin` along `direction` (any length, normalised here) up to
  /// `distance` world units, against colliders on the layers in `mask`, triggers included.
  RaycastHit RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;

  /// One fixed step: moves the loose bodies and reports trigger enter / stay / exit.
  void Step(float seconds);

 private:
  World& _world;
};

}  // namespace engine
