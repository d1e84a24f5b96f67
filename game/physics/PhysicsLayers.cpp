/*
 * Registers the layer table's names in a world's physics, where RaycastController's one-way
 * platform test looks them up.
 */
#include "game/physics/PhysicsLayers.hpp"

#include <string>

#include "engine/World.hpp"

namespace physics {

void InstallPhysicsLayers(engine::World& world) {
  engine::Physics& physics = world.GetPhysics();
  for (const LayerName& entry : kLayerNames) physics.SetLayerName(entry.layer, std::string(entry.name));
}

}  // namespace physics
