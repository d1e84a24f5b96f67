/*
 * Plays named clips through SDL_mixer and hands out voices that pair a channel with a play number.
 * Clips load on first use and stay cached until destruction. If the device does not open, _open
 * stays false and playing, stopping and pausing do nothing. With 16-bit output the mixed stream
 * also runs through the limiter, and channel volumes are lowered to match.
 */
#include "platform/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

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
  _channelPlay.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 1 && format == AUDIO_S16SYS) {
    // The limiter must exist before the hook is set, because Limit dereferences it without a
    // check. For other formats it stays empty and MixVolume applies no headroom.
    _limiter.emplace(rate, channels);
    Mix_SetPostMix(&SdlAudio::Limit, this);
  }
}

void SdlAudio::Limit(void* self, Uint8* stream, int bytes) {
  auto& audio = *static_cast<SdlAudio*>(self);
  audio._limiter->Process(reinterpret_cast<std::int16_t*>(stream),
                          static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

// Volume 0.5 gives 0.5 * 0.25 * 128 = 16 with the limiter and 64 without.
int SdlAudio::MixVolume(float volume) const {
  const float headroom = _limiter ? MixLimiter::kHeadroom : 1.0f;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * headroom * MIX_MAX_VOLUME));
}

SdlAudio::~SdlAudio() {
  if (!_open) return;
  // The hook goes first, since it points at this object, and playback halts before the chunks it
  // reads are freed.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(std::string_view name) {
  auto it = _chunks.find(name);
  if (it != _chunks.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  bool found = false;
  for (const char* folder : {"Sound/", "Music/"}) {
    const auto path = _resources.Resolve(folder + std::string(name) + ".wav");
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) continue;
    found = true;
    chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) engine::LogWarning("audio: cannot load " + path->string() + ": " + Mix_GetError());
    break;
  }
  if (!found) engine::LogWarning("audio: no clip '" + std::string(name) + "' in Sound/ or Music/; it stays silent");
  // A null result is cached as well, so a missing or unreadable clip is looked up and logged once.
  _chunks.emplace(std::string(name), chunk);
  return chunk;
}

// A channel is reused after its sound ends; the play number then differs, so an old voice cannot
// stop or alter the newer sound.
bool SdlAudio::Owns(Voice voice) const {
  return _open && voice.IsValid() && static_cast<std::size_t>(voice.channel) < _channelPlay.size() &&
         _channelPlay[static_cast<std::size_t>(voice.channel)] == voice.play;
}

Voice SdlAudio::Play(const engine::AudioClip& clip, bool loop, float volume) {
  if (!_open || clip.IsEmpty()) return {};
  Mix_Chunk* chunk = Chunk(clip.name);
  if (!chunk) return {};
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || static_cast<std::size_t>(channel) >= _channelPlay.size()) return {};
  Mix_Volume(channel, MixVolume(volume));
  const Voice voice{channel, ++_lastPlay};
  _channelPlay[static_cast<std::size_t>(channel)] = voice.play;
  return voice;
}

void SdlAudio::Stop(Voice voice) {
  if (Owns(voice)) Mix_HaltChannel(voice.channel);
}

void SdlAudio::SetVolume(Voice voice, float volume) {
  if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

// A finished voice still owns its channel until reuse, so the mixer is asked too.
bool SdlAudio::IsPlaying(Voice voice) const { return Owns(voice) && Mix_Playing(voice.channel) != 0; }

void SdlAudio::SetPaused(bool paused) {
  if (!_open) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

}  // namespace platform
