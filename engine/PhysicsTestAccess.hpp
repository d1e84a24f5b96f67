#pragma once

// For benchmarks and tests that compare the physics module with Box2D itself: the module's own
// Box2D world, with every collider brought up to its transform. Never used by the game.

class b2World;

namespace engine {

class Physics;

struct PhysicsTestAccess {
  static b2World& NativeWorld(Physics& physics);
};

}  // namespace engine
