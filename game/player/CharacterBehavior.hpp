#pragma once

// The player character: turns the input layer's requests into forces on its controller
// (walking, running, crouching, looking up, jumps, drops through one-way platforms, wall
// clinging), publishes its state to its animator, and keeps its power-ups, shield, health,
// death, pipe travel and finish.
//
// Set up on the player's object (tag "Player", layer physics::kPlayer) beside a BoxCollider
// and a WicketController; game/scenes/PlayerTemplate builds the whole thing. Other components
// call the operations below during their frame; the controller consumes the forces in its
// next physics step. The work is done by one job each (PlayerMotion: motion and jumps;
// PlayerForms: forms and the shield; PlayerLife: damage, death and respawn; PlayerPipes: pipes
// and the finish), on the character's PlayerBody, its fields.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Routine.hpp"
#include "game/core/CanTakeDamage.hpp"
#include "game/physics/Crushable.hpp"
#include "game/player/PlayerBody.hpp"
#include "game/player/PlayerForms.hpp"
#include "game/player/PlayerLife.hpp"
#include "game/player/PlayerMotion.hpp"
#include "game/player/PlayerPipes.hpp"
#include "game/player/PlayerRequests.hpp"

namespace engine {
class Collider;
}  // namespace engine

class CharacterBehavior final : public engine::Component,
                                public PlayerBody,
                                public PlayerRequests,
                                public CanTakeDamage,
                                public Crushable {
 public:
  CharacterBehavior();

  // --- engine hooks -------------------------------------------------------------------------
  /// Finds the controller and listens to the built level.
  void OnCreate() override;
  void OnStart() override;
  /// The frame's decisions, unless the character is in a pipe or has no controller.
  void OnFrame() override;
  void OnPhysicsStep() override;
  /// A trap kills; a pipe's marker is where "Down" goes in; a behaviour volume's tunables are in
  /// force while inside.
  void OnTriggerEnter(engine::Collider& other) override;
  /// A barrier the player has passed becomes ground for rays.
  void OnTriggerExit(engine::Collider& other) override;

  // --- reading ------------------------------------------------------------------------------
  /// The record in force: the behaviour volume's while inside one, else the own record. The
  /// record itself: run, walk and crouch write MovementSpeed into it.
  CharacterBehaviorParameters& BehaviorParameters() { return _motion.Parameters(); }
  const CharacterBehaviorParameters& BehaviorParameters() const { return _motion.Parameters(); }
  /// Whether the jump restrictions let a jump start now. A body that left the ground without
  /// jumping less than LedgeGraceTime ago still counts as on the ground.
  bool JumpAuthorized() const { return _motion.JumpAuthorized(); }
  bool IsDead() const { return BehaviorState.IsDead; }
  bool IsFacingRight() const { return _motion.IsFacingRight(); }
  /// The horizontal request in force, -1..1; 0 inside the dead zone of ±0.1.
  float NormalizedHorizontalSpeed() const { return _motion.NormalizedHorizontalSpeed(); }
  /// The controller this character drives; null before creation.
  WicketController* Controller() const { return controller; }

  // --- motion and jumps (the input layer's requests, PlayerMotion) ---------------------------
  void SetHorizontalMove(float value) override { _motion.SetHorizontalMove(value); }
  void SetVerticalMove(float value) override { _motion.SetVerticalMove(value); }
  void RunStart() override { _motion.RunStart(); }
  void RunStop() override { _motion.RunStop(); }
  void JumpStart() override { _motion.JumpStart(); }
  void JumpStop() override { _motion.JumpStop(); }
  /// The own tunables are in force again.
  void ResetParameters() { _motion.ResetParameters(); }

  // --- forms and the shield (PlayerForms) ------------------------------------------------------
  /// The star: shield for 20 s, red flicker.
  void GetShield() { _forms.GetShield(); }
  /// MUSHROOM now, the big look after 1 s.
  void GetMushRoom() { _forms.ChangeForm(STATE::MUSHROOM); }
  /// FLOWER now, the fire look after 1 s.
  void GetFlower() { _forms.ChangeForm(STATE::FLOWER); }
  /// NORMAL now, the small look after 1 s.
  void RevertToNormal() { _forms.ChangeForm(STATE::NORMAL); }

  // --- damage, death and respawn (PlayerLife) -------------------------------------------------
  /// A hit: hurt effect, 0.5 s without contacts between the player's and enemy layers, red
  /// flicker, `damage` off Health; at 0 the player's death. Instigator unused.
  void TakeDamage(std::int32_t damage, engine::GameObject* /*instigator*/) override { _life.TakeDamage(damage); }
  /// Health up by `health`, at most MaxHealth. Instigator unused.
  void GiveHealth(std::int32_t health, engine::GameObject* /*instigator*/) { _life.GiveHealth(health); }
  /// Dead: death jingle, no collisions, no wall cling, pops up and falls through the level;
  /// barriers go to "Default". Called by the level manager's death routine.
  void Kill() { _life.Kill(); }
  /// Crushed by moving ground: the player's death, as at a trap.
  void Crushed() override { _life.Die(); }
  /// Alive again at `spawnPoint`, facing right, full health, collisions on.
  void RespawnAt(engine::Vec3 spawnPoint) { _life.RespawnAt(spawnPoint); }
  /// Switches off this component, the controller and the body's collider.
  void Disable();

  // --- pipes and finish (PlayerPipes) ----------------------------------------------------------
  /// "Down": at a pipe marker, slides 10 units down over 2 s into the other area.
  void GoEnter() override { _pipes.GoEnter(); }
  /// Moves the character from startPos to endPos over `time` seconds (at once for 0 or less),
  /// then into the other area.
  engine::Routine GoThroughIE(engine::Vec3 startPos, engine::Vec3 endPos, float time) {
    return _pipes.GoThroughIE(startPos, endPos, time);
  }
  /// The castle gate: the player's object is deactivated.
  void FinishLevel() { _pipes.FinishLevel(); }

 private:
  void KeepLevel(const LevelBuilt& built) { level = built; }

  PlayerMotion _motion;
  PlayerForms _forms;
  PlayerLife _life;
  PlayerPipes _pipes;
};
