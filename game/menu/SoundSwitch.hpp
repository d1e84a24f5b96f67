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
/// The stored sound switch of the home screen, "Sound": 0 (or absent) on, anything else off.
bool IsSoundOn(const engine::SettingsStore& settings);
