/*
 * Builds the game's sound object and turns game events into calls on its four sources. Effects
 * pass through one helper that drops them while their source is muted, and music changes through
 * another that leaves a muted track alone. Mute flags and volumes are set separately: OnStart
 * clears the flags and applies the stored volumes, and later changes to either leave the other as
 * it was. PlayOutOfTime mutes the music, which stays so until something such as OnSound or
 * ResumeMusic unmutes it.
 */
#include "game/menu/AudioManager.hpp"

#include <utility>

#include "engine/GameObject.hpp"
#include "engine/World.hpp"
#include "game/core/SingleInstance.hpp"
#include "game/menu/SoundSwitch.hpp"

AudioManager* AudioManager::Instance(const engine::World& world) { return world.Single<AudioManager>(); }

engine::GameObject& AudioManager::Create(engine::World& world) {
  engine::GameObject& object = world.CreateObject("AudioManager");
  // The manager goes first: a copy that destroys itself at creation never creates its sources.
  auto& manager = object.AddComponent<AudioManager>();
  manager.characterSound = &object.AddComponent<engine::AudioSource>();
  manager.enemySound = &object.AddComponent<engine::AudioSource>();
  manager.obstacleSound = &object.AddComponent<engine::AudioSource>();
  manager.mainMusic = &object.AddComponent<engine::AudioSource>();

  // Each clip is named after its field.
  const std::pair<engine::AudioClip AudioManager::*, const char*> clips[] = {
      {&AudioManager::characterJumpSfx, "characterJumpSfx"},
      {&AudioManager::characterStompSfx, "characterStompSfx"},
      {&AudioManager::characterDestroyBlockSfx, "characterDestroyBlockSfx"},
      {&AudioManager::characterHitBlock, "characterHitBlock"},
      {&AudioManager::characterHitCoin, "characterHitCoin"},
      {&AudioManager::characterHitMushroom, "characterHitMushroom"},
      {&AudioManager::characterGoDown, "characterGoDown"},
      {&AudioManager::characterKill, "characterKill"},
      {&AudioManager::outOfTime, "outOfTime"},
      {&AudioManager::finishLevel, "finishLevel"},
      {&AudioManager::characterShoot, "characterShoot"},
      {&AudioManager::characterStrongJump, "characterStrongJump"},
      {&AudioManager::bossMusic, "bossMusic"},
      {&AudioManager::mushRoomAppear, "mushRoomAppear"},
      {&AudioManager::enemyShoot, "enemyShoot"},
      {&AudioManager::mainMusicMfx, "mainMusicMfx"},
      {&AudioManager::bonusMusicMfx, "bonusMusicMfx"},
  };
  // Goes through member pointers, so a new clip field needs a row in the table above, or it is
  // never given its name.
  for (const auto& [field, name] : clips) manager.*field = engine::AudioClip{name};

  // Has to come after the loop, which is what gives mainMusicMfx its name.
  manager.mainMusic->clip = manager.mainMusicMfx;
  manager.mainMusic->loop = true;
  manager.mainMusic->playOnStart = true;
  manager.mainMusic->volume = kMusicVolume;
  return object;
}

void AudioManager::OnCreate() { ClaimSingleInstance(*this); }

void AudioManager::OnStart() {
  // A manager that is not the surviving instance leaves its own sources as they are.
  if (Instance(GetWorld()) != this) return;
  SetAllMuted(false);
  ApplyVolumes();
}

void AudioManager::PlayOneShot(engine::AudioSource* source, const engine::AudioClip& clip) {
  // An effect asked for while its source is muted is dropped, not held back: unmuting later does
  // not bring it out.
  if (source && !source->mute) source->PlayOneShot(clip, 1.0f);
}

void AudioManager::PlayCharacterJump() { PlayOneShot(characterSound, characterJumpSfx); }
void AudioManager::PlayCharacterStomp() { PlayOneShot(characterSound, characterStompSfx); }
void AudioManager::PlayCharacterDestroyBlock() { PlayOneShot(characterSound, characterDestroyBlockSfx); }
void AudioManager::PlayCharacterHitBlock() { PlayOneShot(obstacleSound, characterHitBlock); }
void AudioManager::PlayCharacterHitCoin() { PlayOneShot(characterSound, characterHitCoin); }
void AudioManager::PlayMushRoomAppear() { PlayOneShot(characterSound, mushRoomAppear); }
void AudioManager::PlayHitMushRoom() { PlayOneShot(characterSound, characterHitMushroom); }
void AudioManager::PlayCharacterGoDown() { PlayOneShot(characterSound, characterGoDown); }
void AudioManager::PlayCharacterKill() { PlayOneShot(characterSound, characterKill); }
void AudioManager::PlayFinishLevel() { PlayOneShot(characterSound, finishLevel); }
void AudioManager::PlayCharacterShoot() { PlayOneShot(characterSound, characterShoot); }
void AudioManager::PlayStrongJump() { PlayOneShot(characterSound, characterStrongJump); }
void AudioManager::PlayEnemyShoot() { PlayOneShot(characterSound, enemyShoot); }

void AudioManager::PlayOutOfTime() {
  // The jingle plays on characterSound, so muting the music does not silence it, and the music
  // keeps its clip for ResumeMusic.
  if (mainMusic) mainMusic->mute = true;
  PlayOneShot(characterSound, outOfTime);
}

void AudioManager::SwitchMusic(const engine::AudioClip& clip) {
  // A switch asked for under mute is lost: the old clip is what unmuting brings back, so unmute
  // first when the track has to change.
  if (!mainMusic || mainMusic->mute) return;
  mainMusic->Stop();
  mainMusic->clip = clip;
  mainMusic->Play();
}

void AudioManager::PlayMainMusic() { SwitchMusic(mainMusicMfx); }
void AudioManager::PlayBonusMusic() { SwitchMusic(bonusMusicMfx); }
void AudioManager::PlayBossMusic() { SwitchMusic(bossMusic); }

void AudioManager::SetAllMuted(bool muted) {
  for (engine::AudioSource* source : {characterSound, enemySound, obstacleSound, mainMusic}) {
    if (source) source->mute = muted;
  }
}

void AudioManager::OffSound() { SetAllMuted(true); }
void AudioManager::OnSound() { SetAllMuted(false); }

void AudioManager::ApplyVolumes() {
  const engine::SettingsStore& settings = GetWorld().GetSettings();
  const float music = static_cast<float>(MusicVolume(settings)) / kMaxVolume;
  const float effects = static_cast<float>(EffectsVolume(settings)) / kMaxVolume;
  // Scales from the constant, not from the current volume, so repeated calls do not shrink it: a
  // setting at half of kMaxVolume gives 0.6 * 0.5 = 0.3, and effects at half give 0.5.
  if (mainMusic) mainMusic->volume = kMusicVolume * music;
  for (engine::AudioSource* source : {characterSound, enemySound, obstacleSound}) {
    if (source) source->volume = effects;
  }
}

void AudioManager::ResumeMusic() {
  // With the switch off the mute flag is left alone rather than set.
  if (mainMusic && IsSoundOn(GetWorld().GetSettings())) mainMusic->mute = false;
}
