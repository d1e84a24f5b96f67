#pragma once

// Keeps the sum of every sound playing below full scale. The mixer adds its channels up and
// clips the sum at full scale, so two loud effects over the music would crackle: each channel
// plays at kHeadroom of its volume instead (the sum of four full-scale sounds still fits), and
// the limiter, on the mixed stream, brings the level back up by 1 / kHeadroom and turns the
// gain down smoothly just before any peak that would pass kCeiling. A sound alone comes out as
// loud as before; only the peaks of loud sums are pressed down.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class MixLimiter final {
 public:
  /// What every channel's volume is scaled by before the mixer sums them.
  static constexpr float kHeadroom = 0.25f;
  /// The loudest the limited sum gets, of full scale (about -0.4 dB).
  static constexpr float kCeiling = 0.95f;
  /// How far ahead the gain looks for peaks, and how long it takes to come back after one.
  static constexpr double kLookAheadSeconds = 0.002;
  static constexpr double kReleaseSeconds = 0.08;

  /// For a stream of `channels` interleaved samples per frame at `sampleRate` frames a second.
  MixLimiter(int sampleRate, int channels);

  /// Frames the sound comes out later than it goes in.
  std::size_t Latency() const { return _window - 1; }

  /// Limits `count` interleaved 16-bit samples (mixed at kHeadroom) in place; a last frame
  /// cut short is left as it is.
  void Process(std::int16_t* samples, std::size_t count);

 private:
  std::size_t _window;  // look-ahead frames, at least 1
  int _channels;
  double _release;  // share of the way back to unity gain per frame

  std::size_t _frame = 0;
  std::vector<float> _delay;  // the last `_window` frames in, makeup gain applied
  // The gains the frames in the window need, as a queue of rising minima: (frame, gain).
  std::vector<std::size_t> _minFrame;
  std::vector<double> _minGain;
  std::size_t _minFront = 0;
  std::size_t _minCount = 0;
  double _released = 1.0;
  // The released gains of the window, whose average is applied, so the gain glides down over
  // the look-ahead instead of jumping.
  std::vector<double> _smooth;
  double _smoothSum;
};

}  // namespace platform
