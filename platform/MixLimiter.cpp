/*
 * Delays the stream by a short look-ahead so that the gain can fall before a peak comes out. Each
 * frame goes into the delay line, then the least gain in the window is found, released gradually
 * and averaged, and the result scales the oldest frame. State carries over between calls, so a
 * stream may arrive in blocks of whole frames.
 */
#include "platform/MixLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

MixLimiter::MixLimiter(int sampleRate, int channels)
    : _window(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(kLookAheadSeconds * sampleRate)))),
      _channels(std::max(1, channels)),
      _release(1.0 - std::exp(-1.0 / (kReleaseSeconds * std::max(1, sampleRate)))),
      _delay(_window * static_cast<std::size_t>(_channels), 0.0f),
      _minFrame(_window, 0),
      _minGain(_window, 1.0),
      _smooth(_window, 1.0),
      _smoothSum(static_cast<double>(_window)) {}

void MixLimiter::Process(std::int16_t* samples, std::size_t count) {
  constexpr float kFullScale = 32768.0f;
  const auto channels = static_cast<std::size_t>(_channels);
  const std::size_t frames = count / channels;
  for (std::size_t f = 0; f < frames; ++f, ++_frame) {
    std::int16_t* frame = samples + f * channels;
    const std::size_t slot = _frame % _window;
    float* in = &_delay[slot * channels];
    float peak = 0.0f;
    for (std::size_t c = 0; c < channels; ++c) {
      in[c] = static_cast<float>(frame[c]) / kFullScale / kHeadroom;
      peak = std::max(peak, std::abs(in[c]));
    }

    // The least gain any frame of the window needs. The window reaches back to the frame that
    // leaves the delay line now, so every gain averaged below is already down to it.
    if (_minCount > 0 && _minFrame[_minFront] + _window <= _frame) {
      _minFront = (_minFront + 1) % _window;
      --_minCount;
    }
    // A peak of 1.9 after makeup gain needs 0.95 / 1.9 = 0.5.
    const double need = peak > kCeiling ? kCeiling / peak : 1.0;
    while (_minCount > 0 && _minGain[(_minFront + _minCount - 1) % _window] >= need) --_minCount;
    // Entries at or above the new gain are gone, as this frame outlasts them, so the front stays
    // the minimum. Expiring before pushing keeps the count within the ring.
    const std::size_t back = (_minFront + _minCount) % _window;
    _minFrame[back] = _frame;
    _minGain[back] = need;
    ++_minCount;

    // A lower minimum takes hold at once, while recovery covers a fixed share of the remaining
    // way: from 0.5 it is near 0.82 after 0.08 seconds.
    _released = std::min(_minGain[_minFront], _released + (1.0 - _released) * _release);
    const double previous = _smooth[slot];
    _smooth[slot] = _released;
    if (slot == 0) {
      _smoothSum = 0.0;  // afresh now and then, so rounding never piles up
      for (const double g : _smooth) _smoothSum += g;
    } else {
      _smoothSum += _released - previous;
    }
    const double gain = std::min(1.0, _smoothSum / static_cast<double>(_window));

    // The slot after the newest holds the oldest frame; at 44100 Hz the window is 88 frames, so
    // the delay is 87.
    const float* leaving = &_delay[((_frame + 1) % _window) * channels];
    for (std::size_t c = 0; c < channels; ++c) {
      const double scaled = std::round(static_cast<double>(leaving[c]) * gain * kFullScale);
      frame[c] = static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
    }
  }
}

}  // namespace platform
