/*
 * Turns a level's song into the matching call on the audio manager; without a manager the music
 * stays as it is.
 */
#include "game/core/LevelMusic.hpp"

#include "game/menu/AudioManager.hpp"

void PlayLevelMusic(AudioManager* audio, LevelMusic song) {
  if (!audio) return;
  switch (song) {
    case LevelMusic::Main:
      audio->PlayMainMusic();
      break;
    case LevelMusic::Bonus:
      audio->PlayBonusMusic();
      break;
    case LevelMusic::Boss:
      audio->PlayBossMusic();
      break;
  }
}
