/*
 * Reads the stored sound switch and lets it decide whether muted music may return.
 */
#include "game/menu/SoundSwitch.hpp"

#include "engine/Audio.hpp"
#include "engine/SettingsStore.hpp"
#include "game/menu/AudioManager.hpp"

bool IsSoundOn(const engine::SettingsStore& settings) { return settings.GetInt("Sound") == 0; }

void ResumeMusic(const engine::SettingsStore& settings) {
  AudioManager* audio = AudioManager::Instance();
  // Only the music's flag changes; the effect sources keep theirs.
  if (audio && audio->mainMusic && IsSoundOn(settings)) audio->mainMusic->mute = false;
}
