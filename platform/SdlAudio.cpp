/*
 * Plays named clips on mixer channels and hands back a voice, a channel with a play number, by
 * which the sound is later stopped, changed or asked about. Load finds and caches the clip, Play
 * starts it and records its number in _channelPlay, and Owns checks a voice against that record
 * before Stop, SetVolume or IsPlaying touch the channel. _open becomes true only once the device
 * has opened.
 */
#include "platform/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"

namespace platform {

SdlAudio::SdlAudio(const engine::Resources& resources) : _resources(resources) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::LogWarning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::LogWarning(std::string("audio: no sound device (") + Mix_GetError() + "); the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  _open = true;
  // One entry more than the channels allocated: with 32 of them, effects use 0 to 31 and entry 32
  // is the music.
  _channelPlay.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)) + 1, 0);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 1 && format == AUDIO_S16SYS) {
    // The limiter has to exist before the callback is set, since Limit uses it on the audio thread
    // without testing for it.
    _limiter.emplace(rate, channels);
    Mix_SetPostMix(&SdlAudio::Limit, this);
  }
}

void SdlAudio::Limit(void* self, Uint8* stream, int bytes) {
  auto& audio = *static_cast<SdlAudio*>(self);
  audio._limiter->Process(reinterpret_cast<std::int16_t*>(stream),
                          static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

int SdlAudio::MixVolume(float volume) const {
  const float headroom = _limiter ? MixLimiter::kHeadroom : 1.0f;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * headroom * MIX_MAX_VOLUME));
}

SdlAudio::~SdlAudio() {
  if (!_open) return;
  // The callback goes first, as it holds a pointer to this object; playback then halts before the
  // clips it reads are freed.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, clip] : _clips) {
    if (clip.song) Mix_FreeMusic(clip.song);
    if (clip.effect) Mix_FreeChunk(clip.effect);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::Clip SdlAudio::Load(std::string_view name) {
  auto it = _clips.find(name);
  if (it != _clips.end()) return it->second;
  Clip clip;
  std::optional<std::filesystem::path> found;
  for (const char* file : {"Sound/%.ogg", "Sound/%.wav", "Music/%.ogg", "Music/%.wav"}) {
    std::string relative(file);
    relative.replace(relative.find('%'), 1, name);
    const auto path = _resources.Resolve(relative);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) continue;
    found = path;
    if (relative.starts_with("Music/")) {
      clip.song = Mix_LoadMUS(path->c_str());
    } else {
      clip.effect = Mix_LoadWAV(path->c_str());
    }
    if (!clip.song && !clip.effect) engine::LogWarning("audio: cannot load " + path->string() + ": " + Mix_GetError());
    // The first file that exists decides, even when it fails to load; the empty clip is cached
    // below and not tried again.
    break;
  }
  if (!found) engine::LogWarning("audio: no clip '" + std::string(name) + "' in Sound/ or Music/; it stays silent");
  _clips.emplace(std::string(name), clip);
  return clip;
}

bool SdlAudio::Owns(Voice voice) const {
  // Channels are reused: if play 9 starts on channel 3 after play 7, the voice {3, 7} no longer
  // matches and cannot stop the newer sound.
  return _open && voice.IsValid() && static_cast<std::size_t>(voice.channel) < _channelPlay.size() &&
         _channelPlay[static_cast<std::size_t>(voice.channel)] == voice.play;
}

Voice SdlAudio::Play(const engine::AudioClip& clip, bool loop, float volume) {
  if (!_open || clip.IsEmpty()) return {};
  const Clip loaded = Load(clip.name);
  int channel = -1;
  if (loaded.song) {
    // Mix_PlayMusic counts plays and Mix_PlayChannel counts repeats after the first, so 1 here and
    // 0 there both play once.
    if (Mix_PlayMusic(loaded.song, loop ? -1 : 1) != 0) return {};
    channel = MusicChannel();
    Mix_VolumeMusic(MixVolume(volume));
  } else if (loaded.effect) {
    channel = Mix_PlayChannel(-1, loaded.effect, loop ? -1 : 0);
    if (channel < 0 || channel >= MusicChannel()) return {};
    Mix_Volume(channel, MixVolume(volume));
  } else {
    return {};
  }
  // Numbers start at 1, so the zeros that first fill _channelPlay match no play.
  const Voice voice{channel, ++_lastPlay};
  _channelPlay[static_cast<std::size_t>(channel)] = voice.play;
  return voice;
}

void SdlAudio::Stop(Voice voice) {
  if (!Owns(voice)) return;
  if (IsMusic(voice)) {
    Mix_HaltMusic();
  } else {
    Mix_HaltChannel(voice.channel);
  }
}

void SdlAudio::SetVolume(Voice voice, float volume) {
  if (!Owns(voice)) return;
  if (IsMusic(voice)) {
    Mix_VolumeMusic(MixVolume(volume));
  } else {
    Mix_Volume(voice.channel, MixVolume(volume));
  }
}

bool SdlAudio::IsPlaying(Voice voice) const {
  if (!Owns(voice)) return false;
  // A paused voice still counts as playing, because SDL_mixer's queries ignore pausing.
  return IsMusic(voice) ? Mix_PlayingMusic() != 0 : Mix_Playing(voice.channel) != 0;
}

void SdlAudio::SetPaused(bool paused) {
  if (!_open) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace platform
