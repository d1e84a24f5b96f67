#include "game/menu/SoundSwitch.hpp"

#include <algorithm>
#include <string_view>

#include "engine/Audio.hpp"
#include "engine/SettingsStore.hpp"
#include "game/menu/AudioManager.hpp"

namespace {

int Volume(const engine::SettingsStore& settings, std::string_view key) {
  return settings.HasKey(key) ? std::clamp(settings.GetInt(key), 0, kMaxVolume) : kMaxVolume;
}

}  // namespace

int MusicVolume(const engine::SettingsStore& settings) { return Volume(settings, "MusicVolume"); }
int EffectsVolume(const engine::SettingsStore& settings) { return Volume(settings, "EffectsVolume"); }

void ApplyVolumes(const engine::SettingsStore& settings) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  const float music = static_cast<float>(MusicVolume(settings)) / kMaxVolume;
  const float effects = static_cast<float>(EffectsVolume(settings)) / kMaxVolume;
  if (audio->mainMusic) audio->mainMusic->volume = AudioManager::kMusicVolume * music;
  for (engine::AudioSource* source : {audio->characterSound, audio->enemySound, audio->obstacleSound}) {
    if (source) source->volume = effects;
  }
}

bool IsSoundOn(const engine::SettingsStore& settings) { return settings.GetInt("Sound") == 0; }

void ResumeMusic(const engine::SettingsStore& settings) {
  AudioManager* audio = AudioManager::Instance();
  if (audio && audio->mainMusic && IsSoundOn(settings)) audio->mainMusic->mute = false;
}
