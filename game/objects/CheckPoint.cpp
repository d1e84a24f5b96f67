/*
 * A touch by a body with a CharacterBehavior overwrites the level manager's one respawn position,
 * so no earlier checkpoint is remembered; without a manager, only the animator is told.
 */
#include "game/objects/CheckPoint.hpp"

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/LevelManager.hpp"
#include "game/player/CharacterBehavior.hpp"

void CheckPoint::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().GetComponent<CharacterBehavior>()) return;
  if (LevelManager* manager = LevelManager::Instance(GetWorld())) {
    manager->currentCheckPoint = GetTransform().Position();
  }
  HvAnimator::UpdateAnimatorBool(Owner().GetComponentInChildren<engine::Animator>(), "Reached", true);
}
