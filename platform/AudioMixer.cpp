/*
 * Reconciles backend channels with the world's audio sources once per frame. Sync drops finished
 * voices, compares each active source's play count with the one remembered under its serial, then
 * starts, stops or re-levels voices to match. Whatever the pass did not visit is stopped and
 * forgotten.
 */
#include "platform/AudioMixer.hpp"

#include <algorithm>
#include <set>

#include "engine/World.hpp"

namespace platform {
namespace {

float Loudness(const engine::AudioSource& source) { return source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f); }

}  // namespace

void AudioMixer::Sync(engine::World& world) {
  // Forget finished sounds first, so no play below can take a channel still counted as ours.
  for (auto& [serial, channels] : _sources) {
    if (channels.main.IsValid() && !_backend.IsPlaying(channels.main)) channels.main = {};
    std::erase_if(channels.oneShots, [&](const OneShotVoice& v) { return !_backend.IsPlaying(v.voice); });
  }

  std::set<std::uint64_t> seen;
  world.ForEachActive<engine::AudioSource>([&](engine::AudioSource& source) {
    seen.insert(source.Serial());
    Channels& channels = _sources[source.Serial()];
    const float loudness = Loudness(source);
    // A new entry remembers 0, so a source first met with a count of 3 starts here, once.
    if (source.PlayCount() != channels.playCount) {
      channels.playCount = source.PlayCount();
      _backend.Stop(channels.main);
      // Played and stopped again between two syncs, the source leaves an invalid voice but its
      // count is still noted.
      channels.main = source.IsPlaying() ? _backend.Play(source.clip, source.loop, loudness) : Voice{};
    } else if (!source.IsPlaying() && channels.main.IsValid()) {
      _backend.Stop(channels.main);
      channels.main = {};
    }
    if (channels.main.IsValid()) _backend.SetVolume(channels.main, loudness);

    // Follows the source's current level: volume 0.5 with a one-shot scale of 0.4 gives 0.2.
    for (const OneShotVoice& v : channels.oneShots) _backend.SetVolume(v.voice, loudness * v.scale);
    for (const engine::AudioSource::OneShot& shot : source.TakeOneShots()) {
      const float scale = std::clamp(shot.volume, 0.0f, 1.0f);
      const Voice v = _backend.Play(shot.clip, false, loudness * scale);
      if (v.IsValid()) channels.oneShots.push_back({v, scale});
    }
  });

  for (auto it = _sources.begin(); it != _sources.end();) {
    if (seen.contains(it->first)) {
      ++it;
      continue;
    }
    // Stop before erasing, since the entry holds the only record of these voices.
    StopChannels(it->second);
    it = _sources.erase(it);
  }
}

void AudioMixer::StopChannels(Channels& channels) {
  _backend.Stop(channels.main);
  for (const OneShotVoice& v : channels.oneShots) _backend.Stop(v.voice);
}

void AudioMixer::StopAll() {
  for (auto& [serial, channels] : _sources) StopChannels(channels);
  _sources.clear();
}

}  // namespace platform
