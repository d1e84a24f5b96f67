#pragma once

namespace engine {
class SettingsStore;
}  // namespace engine

/// The most a volume setting goes to; a volume is 0 (silent) to this (full), in whole steps.
inline constexpr int kMaxVolume = 10;

/// The stored volumes of the options screen: "MusicVolume" and "EffectsVolume", 0 to
/// kMaxVolume; absent means full, and stored values past the ends count as the end.
int MusicVolume(const engine::SettingsStore& settings);
int EffectsVolume(const engine::SettingsStore& settings);
/// Sets the audio manager's sources to the stored volumes: the music source's and the three
/// effect sources' volumes scale with their setting, so a change is heard at once, in what
/// plays already too.
void ApplyVolumes(const engine::SettingsStore& settings);

/// The stored sound switch of the home screen, "Sound": 0 (or absent) on, anything else off.
bool IsSoundOn(const engine::SettingsStore& settings);

/// Brings the level music back after the death or time-out jingle muted it, as the level
/// start, a respawn and a continue do, but only while the stored switch is on: with the sound
/// switched off the music stays as silent as the effects.
void ResumeMusic(const engine::SettingsStore& settings);
