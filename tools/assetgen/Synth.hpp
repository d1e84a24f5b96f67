#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/TextFile.hpp"

namespace assetgen {

/// One synthesized sound: an oscillator with a pitch path, an envelope and filters.
struct Voice {
  enum class Wave { Square, Pulse25, Pulse12, Triangle, Saw, Sine, Noise };
  Wave wave = Wave::Square;
  double at = 0;        // start, seconds into the clip
  double length = 0.1;  // time held before the release, seconds
  double freq = 440;    // Hz; for noise, how often its value changes
  double freqTo = 0;    // Hz at the end of `length`, 0: no sweep
  bool linearSweep = false;
  double attack = 0.004, decay = 0.05, sustain = 0.7, release = 0.04;  // seconds, level 0..1
  double volume = 0.5;
  double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;  // Hz, fraction of the pitch, seconds
  double arpStep = 0;                                          // seconds per arpeggio note
  std::vector<int> arp;                                        // semitone offsets cycled every arpStep
  double lowpass = 0, highpass = 0;                            // cut-off Hz, 0: off

  /// Seconds from the start of the clip to the end of the release.
  double End() const { return at + length + release; }
};

/// Frequency of a note name such as C4, F#5 or Bb3 (A4 = 440 Hz); 0 when `name` is none.
double NoteFrequency(const std::string& name);

/// Sets voice settings from "key=value" tokens[first...]:
///   wave=square|pulse25|pulse12|triangle|saw|sine|noise  at= len= f= to= sweep=exp|lin
///   a= d= s= r= vol= vib=RATE:DEPTH[:DELAY] arp=STEP:SEMITONES,... lp= hp=
/// A value of f= or to= may also be a note name. Throws at `pos` on an unknown key or value.
void ParseVoiceSettings(const SourcePos& pos, const std::vector<std::string>& tokens, std::size_t first, Voice& voice);

/// Mixes `voice` into `out` (growing it as needed) at `sampleRate`; `seed` drives its noise.
void RenderVoice(const Voice& voice, int sampleRate, std::uint64_t seed, std::vector<float>& out);

/// Scales `samples` down so that no peak exceeds `peak`, and fades the first and last
/// `fadeSeconds` to avoid clicks.
void FinishClip(std::vector<float>& samples, int sampleRate, float peak, double fadeSeconds);

}  // namespace assetgen
