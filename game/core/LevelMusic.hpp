#pragma once

// The song a level plays: its map chooses one of the game's three ("music": "main", "bonus" or
// "boss"); the main song when it chooses none. The bonus area plays the bonus song and a boss's
// arena the boss song whatever the level's own.

#include <cstdint>

class AudioManager;

enum class LevelMusic : std::uint8_t { Main, Bonus, Boss };

/// Switches the audio manager's music to `song` (nothing without one, or while the music is
/// muted, as every music switch).
void PlayLevelMusic(AudioManager* audio, LevelMusic song);
