/*
 * Passes the player's touch on to the FallDown on the same object; without one, the touch has no
 * effect.
 */
#include "game/objects/PlatformGravity.hpp"

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "game/enemies/FallDown.hpp"
#include "game/player/CharacterBehavior.hpp"

void PlatformGravity::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().GetComponent<CharacterBehavior>()) return;
  if (auto* fall = Owner().GetComponent<FallDown>()) fall->Fall();
}
