#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioMixer.hpp"
#include "platform/MixLimiter.hpp"

#include <SDL_stdinc.h>

struct Mix_Chunk;

namespace engine {
class Resources;
}

namespace platform {

/// The sound device through SDL_mixer: clips are the files "Sound/<name>.wav" (or else
/// "Music/<name>.wav") of the assets folder, loaded on first use and kept. Without a sound
/// device it stays silent and every call does nothing; a missing clip is warned about once
/// and stays silent. The sum of the channels goes through a MixLimiter, so loud sounds
/// together never clip.
class SdlAudio final : public MixerBackend {
 public:
  /// Channels mixed at once: effects overlap, and the music takes one.
  static constexpr int kChannels = 32;

  /// Opens the default device (one warning when there is none). Borrows the resources.
  explicit SdlAudio(const engine::Resources& resources);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool IsOpen() const { return _open; }

  Voice Play(const engine::AudioClip& clip, bool loop, float volume) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override;
  void SetPaused(bool paused) override;

 private:
  Mix_Chunk* Chunk(std::string_view name);
  bool Owns(Voice voice) const;
  int MixVolume(float volume) const;
  static void Limit(void* self, Uint8* stream, int bytes);

  const engine::Resources& _resources;
  bool _open = false;
  // On the sound device's thread, once the channels are mixed; none when the device's samples
  // are not 16-bit, and then the channels play at their full volume.
  std::optional<MixLimiter> _limiter;
  std::uint64_t _lastPlay = 0;
  std::vector<std::uint64_t> _channelPlay;                 // the play each channel last started
  std::map<std::string, Mix_Chunk*, std::less<>> _chunks;  // nullptr: known to be missing
};

}  // namespace platform
