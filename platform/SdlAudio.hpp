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
struct _Mix_Music;

namespace engine {
class Resources;
}

namespace platform {

/// The sound device through SDL_mixer. Each clip is an Ogg Vorbis file (the browser build's, to
/// keep its download small) or else a WAV file of the assets folder. Effects, "Sound/<name>",
/// are decoded whole on first use and kept, each play on a channel of its own. Songs,
/// "Music/<name>", are streamed as SDL_mixer's one music stream: decoded as they play, and a
/// song started stops the one before. Without a sound device it stays silent and every call
/// does nothing; a missing clip is warned about once and stays silent. The sum of everything
/// playing goes through a MixLimiter, so loud sounds together never clip.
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
  /// A clip as loaded: a song or an effect (neither when missing).
  struct Clip {
    _Mix_Music* song = nullptr;
    Mix_Chunk* effect = nullptr;
  };
  Clip Load(std::string_view name);
  bool Owns(Voice voice) const;
  bool IsMusic(Voice voice) const { return voice.channel == MusicChannel(); }
  int MusicChannel() const { return static_cast<int>(_channelPlay.size()) - 1; }
  int MixVolume(float volume) const;
  static void Limit(void* self, Uint8* stream, int bytes);

  const engine::Resources& _resources;
  bool _open = false;
  // On the sound device's thread, once the channels are mixed; none when the device's samples
  // are not 16-bit, and then the channels play at their full volume.
  std::optional<MixLimiter> _limiter;
  std::uint64_t _lastPlay = 0;
  // The play each channel last started; the last entry stands for the music stream.
  std::vector<std::uint64_t> _channelPlay;
  std::map<std::string, Clip, std::less<>> _clips;  // neither: known to be missing
};

}  // namespace platform
