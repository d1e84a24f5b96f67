#pragma once

#include "engine/Audio.hpp"
#include "engine/Component.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

/// The game's one sound component: three effect sources, the music source and every clip, with
/// one operation per game event, so gameplay says what happened and never which clip to use.
///
/// A single instance survives every scene load (the music plays on from the home screen into a
/// level); a copy built by a later scene destroys its own object at creation. The mute flags of
/// the four sources are the only sound state it has; the stored sound switch is the home
/// screen's business.
class AudioManager final : public engine::Component {
 public:
  // Sources, on the manager's own object (they live and die with it). Any may be null; an
  // operation on a missing source does nothing.
  engine::AudioSource* characterSound = nullptr;  ///< nearly every effect, one-shot
  engine::AudioSource* enemySound = nullptr;      ///< only muted and unmuted with the others
  engine::AudioSource* obstacleSound = nullptr;   ///< the block bump
  engine::AudioSource* mainMusic = nullptr;       ///< the music; its clip is switched

  engine::AudioClip characterJumpSfx;
  engine::AudioClip characterStompSfx;
  engine::AudioClip characterDestroyBlockSfx;
  engine::AudioClip characterHitBlock;
  engine::AudioClip characterHitCoin;
  engine::AudioClip characterHitMushroom;
  engine::AudioClip characterGoDown;
  engine::AudioClip characterKill;
  engine::AudioClip outOfTime;
  engine::AudioClip finishLevel;
  engine::AudioClip characterShoot;
  engine::AudioClip characterStrongJump;
  engine::AudioClip bossMusic;
  engine::AudioClip mushRoomAppear;
  engine::AudioClip enemyShoot;
  engine::AudioClip mainMusicMfx;
  engine::AudioClip bonusMusicMfx;

  /// The music's volume at full volume setting: it sits under the effects.
  static constexpr float kMusicVolume = 0.6f;
  /// `world`'s surviving audio manager, or null before the first one is created.
  static AudioManager* Instance(const engine::World& world);

  /// Builds a configured audio manager object: the four sources on one object, every clip
  /// named after its field (engine::AudioClip says which files of the assets that names), and
  /// the music looping and starting with the level music. For the scene set-up.
  static engine::GameObject& Create(engine::World& world);

  /// Becomes the instance and survives scene loads, or, when one exists, destroys this
  /// object (with its sources) and does nothing else.
  void OnCreate() override;
  /// Unmutes the four sources and sets their volumes from the options screen's settings (only
  /// the surviving instance, only once).
  void OnStart() override;

  // One-shot effects: played at volume scale 1, and only while their source is not muted.
  void PlayCharacterJump();
  void PlayCharacterStomp();
  void PlayCharacterDestroyBlock();
  void PlayCharacterHitBlock();  ///< on obstacleSound
  void PlayCharacterHitCoin();
  void PlayMushRoomAppear();
  void PlayHitMushRoom();
  void PlayCharacterGoDown();
  void PlayCharacterKill();
  /// Mutes the music, then plays the death / time-out jingle.
  void PlayOutOfTime();
  void PlayFinishLevel();
  void PlayCharacterShoot();
  void PlayStrongJump();
  void PlayEnemyShoot();

  // Music switches: nothing while the music is muted (its clip stays); otherwise the music
  // stops, takes the clip and starts again from the beginning.
  void PlayMainMusic();
  void PlayBonusMusic();
  void PlayBossMusic();

  /// Mutes characterSound, enemySound, obstacleSound and mainMusic, in that order. Muted
  /// sources go on playing silently and keep their clips.
  void OffSound();
  /// Unmutes the same four; each is heard again at its current position.
  void OnSound();

  /// Sets the sources to the stored volumes (SoundSwitch.hpp): the music source's and the three
  /// effect sources' volumes scale with their setting, so a change is heard at once, in what
  /// plays already too.
  void ApplyVolumes();
  /// Brings the level music back after the death or time-out jingle muted it, as the level
  /// start, a respawn and a continue do, but only while the stored switch is on: with the sound
  /// switched off the music stays as silent as the effects.
  void ResumeMusic();

 private:
  static void PlayOneShot(engine::AudioSource* source, const engine::AudioClip& clip);
  void SwitchMusic(const engine::AudioClip& clip);
  void SetAllMuted(bool muted);
};
