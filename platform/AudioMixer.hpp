#pragma once

// Plays what the world's audio sources hold: after each frame the mixer reads every active
// source and brings the channels of a mixer backend in line. Sources never call the mixer;
// the simulation runs the same with no sound at all.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Audio.hpp"

namespace engine {
class World;
}

namespace platform {

/// A sound being played: a channel and the play that started on it, so a channel taken over
/// by a later play is never mistaken for the earlier one.
struct Voice {
  int channel = -1;
  std::uint64_t play = 0;
  bool IsValid() const { return channel >= 0; }
};

/// What a mixer can do. Volumes are 0..1.
class MixerBackend {
 public:
  virtual ~MixerBackend() = default;
  /// Starts `clip` on a free channel, once or looping forever; an invalid voice when it cannot
  /// (no device, no such clip, no free channel).
  virtual Voice Play(const engine::AudioClip& clip, bool loop, float volume) = 0;
  /// These ignore voices that have finished or whose channel has moved on to another play.
  virtual void Stop(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
  /// Pauses or resumes every channel where it is.
  virtual void SetPaused(bool paused) = 0;
};

class AudioMixer final {
 public:
  explicit AudioMixer(MixerBackend& backend) : _backend(backend) {}
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// After a frame: starts and stops each active source as its Play and Stop say (a new
  /// PlayCount restarts it), plays the one-shots it has gathered, applies its volume and mute
  /// (muted sources and their one-shots go on silently), and stops the sounds of sources that
  /// are gone or inactive.
  void Sync(engine::World& world);
  /// Pauses everything where it is (the game is in the background) or resumes it.
  void SetPaused(bool paused) { _backend.SetPaused(paused); }
  /// Stops every sound and forgets every source.
  void StopAll();

 private:
  struct OneShotVoice {
    Voice voice;
    float scale;  // the one-shot's own volume, under the source's
  };
  struct Channels {
    std::uint64_t playCount = 0;
    Voice main;
    std::vector<OneShotVoice> oneShots;
  };
  void StopChannels(Channels& channels);

  MixerBackend& _backend;
  std::map<std::uint64_t, Channels> _sources;  // by component serial
};

}  // namespace platform
