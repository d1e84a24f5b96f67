#include "engine/Audio.hpp"

#include <utility>

namespace engine {

void AudioSource::Play() {
  _playing = !clip.IsEmpty();
  ++_playCount;
}

void AudioSource::Stop() { _playing = false; }

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  // Bounded: with no mixer taking them, a headless run keeps only the latest ones.
  constexpr std::size_t kMaxPending = 32;
  if (c.IsEmpty()) return;
  if (_oneShots.size() >= kMaxPending) _oneShots.erase(_oneShots.begin());
  _oneShots.push_back({c, volumeScale});
}

std::vector<AudioSource::OneShot> AudioSource::TakeOneShots() { return std::exchange(_oneShots, {}); }

void AudioSource::OnStart() {
  if (playOnStart) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
