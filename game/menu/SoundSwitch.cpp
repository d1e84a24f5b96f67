/*
 * Reads the sound settings from the store, with defaults and limits applied here so that callers
 * need not repeat them.
 */
#include "game/menu/SoundSwitch.hpp"

#include <algorithm>
#include <string_view>

#include "engine/SettingsStore.hpp"

namespace {

// HasKey separates silence, a stored 0, from a missing key, which means full.
int Volume(const engine::SettingsStore& settings, std::string_view key) {
  return settings.HasKey(key) ? std::clamp(settings.GetInt(key), 0, kMaxVolume) : kMaxVolume;
}

}  // namespace

int MusicVolume(const engine::SettingsStore& settings) { return Volume(settings, "MusicVolume"); }
int EffectsVolume(const engine::SettingsStore& settings) { return Volume(settings, "EffectsVolume"); }

bool IsSoundOn(const engine::SettingsStore& settings) { return settings.GetInt("Sound") == 0; }
