#include "game/player/InputManager.hpp"

#include "engine/World.hpp"
#include "game/core/OpenGame.hpp"
#include "game/player/ButtonActivated.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/player/CharacterShoot.hpp"
#include "game/player/PlayerRequests.hpp"

void InputManager::OnCreate() {
  InDialogueZone = false;
  engine::GameObject* object = GetWorld().FindWithTag("Player");
  Player = object ? object->GetComponent<CharacterBehavior>() : nullptr;
  _player = Player;
}

CharacterBehavior* InputManager::DrivenPlayer() {
  if (CharacterBehavior* driven = _player.Get(GetWorld())) return driven;
  _player = Player;
  return _player.Get(GetWorld());
}

void InputManager::OnFrame() {
  CharacterBehavior* player = DrivenPlayer();
  if (!player) return;
  auto* requests = player->Owner().GetComponent<PlayerRequests>();
  if (!requests) return;
  if (OpenGame::Covering(GetWorld())) {
    // The player stands still behind the intro's curtain; a press made there is not kept.
    requests->SetHorizontalMove(0.0f);
    requests->SetVerticalMove(0.0f);
    return;
  }
  const engine::Input& input = GetWorld().GetInput();
  const CharacterBehaviorState& state = player->BehaviorState;

  ButtonActivated* zone = GetWorld().Resolve(state.ButtonActivatedZone);
  if (state.InButtonActivatedZone && zone && !state.IsDead && input.GetButtonDown("Jump")) {
    zone->TriggerButtonAction();
  }

  requests->SetHorizontalMove(input.GetAxis("Horizontal"));
  requests->SetVerticalMove(input.GetAxis("Vertical"));

  // Held as well as pressed: a run asked for in the air starts as soon as the player lands.
  if (input.GetButtonDown("Run") || input.GetButton("Run")) requests->RunStart();
  if (input.GetButtonUp("Run")) requests->RunStop();

  // Inside a button-activated zone "Jump" works the zone instead.
  if (input.GetButtonDown("Jump") && !state.InButtonActivatedZone) requests->JumpStart();
  if (input.GetButtonUp("Jump")) requests->JumpStop();

  if (input.GetButtonDown("Down")) requests->GoEnter();

  if (player->currentState != CharacterBehavior::STATE::FLOWER) return;
  auto* shoot = player->Owner().GetComponent<CharacterShoot>();
  if (!shoot) return;
  if (input.GetButtonDown("Fire")) shoot->ShootOnce();
  if (input.GetButton("Fire")) shoot->ShootStart();
}
