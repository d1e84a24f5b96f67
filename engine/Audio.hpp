#pragma once

// Audio sources hold what should be heard; the front end's mixer reads them after each frame.
// Headless runs hear nothing, and the simulation never depends on sound.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"

namespace engine {

/// A clip by name: an effect, the file "Sound/<name>.wav" of the assets folder, or a song,
/// "Music/<name>.ogg" or "Music/<name>.wav".
struct AudioClip {
  std::string name;
  bool IsEmpty() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

class AudioSource final : public Component {
 public:
  AudioClip clip;
  float volume = 1.0f;  // 0..1
  bool mute = false;
  bool loop = false;
  bool playOnStart = false;

  /// Starts `clip` from the beginning (again, if it was playing).
  void Play();
  void Stop();
  /// Plays `c` once over whatever this source plays; several overlap.
  void PlayOneShot(const AudioClip& c, float volumeScale = 1.0f);
  bool IsPlaying() const { return _playing; }

  /// Bumped by every Play, so the mixer sees a restart of the same clip.
  std::uint64_t PlayCount() const { return _playCount; }
  struct OneShot {
    AudioClip clip;
    float volume;
  };
  /// One-shots asked for since the mixer last took them.
  const std::vector<OneShot>& PendingOneShots() const { return _oneShots; }
  /// The mixer takes the one-shots once per frame; without one only the latest 32 are kept.
  std::vector<OneShot> TakeOneShots();

  void OnStart() override;
  void OnDisable() override;

 private:
  bool _playing = false;
  std::uint64_t _playCount = 0;
  std::vector<OneShot> _oneShots;
};

}  // namespace engine
