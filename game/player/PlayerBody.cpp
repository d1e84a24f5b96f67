/*
 * Shared helper through which the player's code spawns effect templates at a given point.
 */
#include "game/player/PlayerBody.hpp"

#include "engine/World.hpp"

void SpawnEffect(engine::Component& self, const std::string& templateName, engine::Vec3 position) {
  if (!templateName.empty()) self.GetWorld().Spawn(templateName, position, self.GetTransform().Rotation());
}
