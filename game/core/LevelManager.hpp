#pragma once

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"

class CharacterBehavior;
struct LevelBuilt;

/// Knows the player and the current checkpoint, and runs the player's death: a heart, the
/// death itself, a pause, then a respawn at the checkpoint or the game over. It hears of the
/// death from the level's events (playerDied), as it hears of the built level (its start is the
/// first checkpoint) and of a continue (the player comes back).
class LevelManager final : public engine::Component {
 public:
  /// `world`'s level manager; null outside a level.
  static LevelManager* Instance(const engine::World& world);

  /// Where the player respawns: the map's start until a checkpoint is touched.
  engine::Vec3 currentCheckPoint{0.0f};

  /// Finds the player and listens to the level's events.
  void OnCreate() override;

  /// Starts the death routine. A player already dying is left alone, so two deadly touches in
  /// one step cost one heart.
  void KillPlayer();
  /// The death routine; each start takes one heart. Started on this component, so it survives
  /// the player's own deactivation. With no heart left it starts the HUD's game over, unless
  /// the level is lost already (the time ran out meanwhile) or being cleared.
  engine::Routine KillPlayerCo();
  /// Brings the player back at the checkpoint, small, with the camera following and the music
  /// back on (while the stored sound switch is on).
  void SpawnPlayer();

  /// True from a death until the respawn (or the game over).
  bool IsPlayerDying() const { return _dying; }

 private:
  /// The start is the first checkpoint; a start asked for further in brings the player there.
  void OnLevelBuilt(const LevelBuilt& built);

  engine::Ref<CharacterBehavior> _player;
  bool _dying = false;
  // Deaths so far; a death routine acts only for the latest one.
  int _deaths = 0;
};
