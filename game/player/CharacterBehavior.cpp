#include "game/player/CharacterBehavior.hpp"

#include "engine/Transform.hpp"

void CharacterBehavior::Kill() { _isDead = true; }

void CharacterBehavior::RespawnAt(engine::Vec3 spawnPoint) {
  GetTransform().SetPosition(spawnPoint);
  _isDead = false;
}

void CharacterBehavior::RevertToNormal() {}
