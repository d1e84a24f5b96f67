#pragma once

namespace engine {
class SettingsStore;
}  // namespace engine

/// The stored sound switch of the home screen, "Sound": 0 (or absent) on, anything else off.
bool IsSoundOn(const engine::SettingsStore& settings);

/// Brings the level music back after the death or time-out jingle muted it, as the level
/// start, a respawn and a continue do, but only while the stored switch is on: with the sound
/// switched off the music stays as silent as the effects.
void ResumeMusic(const engine::SettingsStore& settings);
