/*
 * Parses voice settings and note names, and turns voices into samples. ParseVoiceSettings fills a
 * Voice; RenderVoice then computes pitch, oscillator, filters and envelope sample by sample and
 * adds the result to a buffer. Several voices are mixed by calling it repeatedly on the same
 * buffer, after which FinishClip limits the peak and fades the ends. Oscillator and filter state
 * lives inside one RenderVoice call, so voices do not affect each other.
 */
#include "tools/assetgen/Synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

/// Softens the jump of a naive square or saw edge (polynomial band-limited step).
double PolyBlep(double t, double dt) {
  // `t` is the phase in 0..1 and `dt` the phase step per sample; only the samples within one step
  // of the wrap are corrected. With dt 0.1, phase 0.05 gives -0.25 and phase 0.95 gives +0.25, so
  // a rising edge passes through -0.75 and 0.75.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// The wave rises at phase 0 and falls at `duty`. The second correction shifts the phase so that
// the falling edge lies at 0, and is subtracted because the jump goes down.
double Pulse(double phase, double dt, double duty) {
  double v = phase < duty ? 1 : -1;
  v += PolyBlep(phase, dt);
  v -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
  return v;
}

// With attack 0.004, decay 0.05, sustain 0.7, length 0.1 and release 0.04, the level is 0.85 at
// 0.029 s (halfway through the decay) and 0.35 at 0.12 s (halfway through the release). A zero
// attack or decay skips its branch, so neither is divided by when zero.
double Envelope(const Voice& v, double t) {
  if (t < 0) return 0;
  if (t < v.attack) return t / v.attack;
  double level = v.sustain;
  if (t < v.attack + v.decay) level = 1 - (1 - v.sustain) * (t - v.attack) / v.decay;
  if (t < v.length) return level;
  // Release from the level reached at the end of the hold.
  double held = v.length < v.attack             ? v.length / v.attack
                : v.length < v.attack + v.decay ? 1 - (1 - v.sustain) * (v.length - v.attack) / v.decay
                                                : v.sustain;
  // A voice with an attack but no length would otherwise release from level 0.
  if (v.length <= 0) held = 1;
  const double r = (t - v.length) / std::max(v.release, 1e-6);
  return r >= 1 ? 0 : held * (1 - r);
}

// Note names are tried first; a plain number does not begin with a note letter, so it falls
// through to ParseDouble.
double ParseValue(const SourcePos& pos, const std::string& key, const std::string& value) {
  if (key == "f" || key == "to") {
    if (double f = NoteFrequency(value); f > 0) return f;
  }
  return ParseDouble(pos, value);
}

// Empty parts are kept, so a stray separator reaches the number parsers and is reported there.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

// Returns 0 instead of failing, so callers can use it as a test for notes.
double NoteFrequency(const std::string& name) {
  static const std::map<char, int> kSemitone{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (name.size() < 2 || !kSemitone.count(name[0])) return 0;
  int semitone = kSemitone.at(name[0]);
  std::size_t i = 1;
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  if (i >= name.size() || !std::all_of(name.begin() + static_cast<long>(i), name.end(),
                                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return 0;
  // Counts semitones so that A4 is 69: C4 gives 12 * 5 + 0 = 60, and Bb3 gives 48 + 10 = 58, about
  // 233 Hz. Cb4 becomes 59, the same as B3.
  const int midi = 12 * (std::stoi(name.substr(i)) + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Settings not named keep the value `v` came in with, and a repeated key overrides the earlier
// one.
void ParseVoiceSettings(const SourcePos& pos, const std::vector<std::string>& tokens, std::size_t first, Voice& v) {
  static const std::map<std::string, Voice::Wave> kWaves{
      {"square", Voice::Wave::Square},     {"pulse25", Voice::Wave::Pulse25}, {"pulse12", Voice::Wave::Pulse12},
      {"triangle", Voice::Wave::Triangle}, {"saw", Voice::Wave::Saw},         {"sine", Voice::Wave::Sine},
      {"noise", Voice::Wave::Noise}};
  // Not static like the wave table, because it points into this call's `v`.
  const std::map<std::string, double*> numbers{{"at", &v.at},      {"len", &v.length}, {"f", &v.freq},
                                               {"to", &v.freqTo},  {"a", &v.attack},   {"d", &v.decay},
                                               {"s", &v.sustain},  {"r", &v.release},  {"vol", &v.volume},
                                               {"lp", &v.lowpass}, {"hp", &v.highpass}};
  for (std::size_t i = first; i < tokens.size(); ++i) {
    const auto eq = tokens[i].find('=');
    if (eq == std::string::npos || eq == 0) pos.Fail("expected key=value, found '" + tokens[i] + "'");
    const std::string key = tokens[i].substr(0, eq), value = tokens[i].substr(eq + 1);
    if (auto n = numbers.find(key); n != numbers.end()) {
      *n->second = ParseValue(pos, key, value);
      if (*n->second < 0) pos.Fail("'" + key + "' must not be negative");
    } else if (key == "wave") {
      auto w = kWaves.find(value);
      if (w == kWaves.end()) pos.Fail("unknown wave '" + value + "'");
      v.wave = w->second;
    } else if (key == "sweep") {
      if (value != "exp" && value != "lin") pos.Fail("sweep is exp or lin");
      v.linearSweep = value == "lin";
    } else if (key == "vib") {
      const auto parts = Split(value, ':');
      if (parts.size() < 2 || parts.size() > 3) pos.Fail("vib=RATE:DEPTH[:DELAY]");
      v.vibratoRate = ParseDouble(pos, parts[0]);
      v.vibratoDepth = ParseDouble(pos, parts[1]);
      v.vibratoDelay = parts.size() == 3 ? ParseDouble(pos, parts[2]) : 0;
    } else if (key == "arp") {
      const auto parts = Split(value, ':');
      if (parts.size() != 2) pos.Fail("arp=STEP:SEMITONES,...");
      v.arpStep = ParseDouble(pos, parts[0]);
      // A new arpeggio replaces the one already in `v` instead of extending it.
      v.arp.clear();
      for (const auto& s : Split(parts[1], ',')) v.arp.push_back(ParseInt(pos, s));
      if (v.arpStep <= 0) pos.Fail("the arpeggio step must be positive");
    } else {
      pos.Fail("unknown sound setting '" + key + "'");
    }
  }
  // Tested after the loop so that inherited values are covered too. The exponential sweep divides
  // by the frequency.
  if (v.freq <= 0) pos.Fail("f must be positive");
  if (v.sustain > 1) pos.Fail("s is a level from 0 to 1");
}

void RenderVoice(const Voice& v, int sampleRate, std::uint64_t seed, std::vector<float>& out) {
  const auto first = static_cast<std::size_t>(std::lround(v.at * sampleRate));
  const auto count = static_cast<std::size_t>(std::ceil((v.length + v.release) * sampleRate));
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  // noisePhase starts at 1 so that the first sample already draws a noise value.
  double phase = 0, noiseValue = 0, noisePhase = 1, low = 0, highIn = 0, highOut = 0;
  // The + 1 keeps seed 0 from giving state 0, which the shifts and xors below could never leave.
  std::uint64_t rng = seed * 0x9e3779b97f4a7c15ull + 1;
  // Smoothing factor of a one-pole filter; 1 makes the low-pass hand its input straight through.
  const double lowK = v.lowpass > 0 ? 1 - std::exp(-kTau * v.lowpass / sampleRate) : 1;
  const double highK = v.highpass > 0 ? 1 / (1 + kTau * v.highpass / sampleRate) : 0;
  for (std::size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / sampleRate;
    double f = v.freq;
    if (v.freqTo > 0 && v.length > 0) {
      // Capped at 1, so the release stays at the target pitch. Halfway from 160 to 40 Hz the
      // exponential sweep is at 80 Hz, the linear one at 100 Hz.
      const double k = std::min(t / v.length, 1.0);
      f = v.linearSweep ? v.freq + (v.freqTo - v.freq) * k : v.freq * std::pow(v.freqTo / v.freq, k);
    }
    // With arpStep 0.05 and offsets 0,4,7, time 0.12 s picks index 2 (+7 semitones) and 0.16 s
    // wraps to index 0.
    if (!v.arp.empty()) f *= std::pow(2.0, v.arp[static_cast<std::size_t>(t / v.arpStep) % v.arp.size()] / 12.0);
    if (v.vibratoRate > 0 && t > v.vibratoDelay)
      f *= 1 + v.vibratoDepth * std::sin(kTau * v.vibratoRate * (t - v.vibratoDelay));
    // At most half a cycle per sample, the highest pitch the sample rate can hold. Noise advances
    // by the uncapped rate instead.
    const double dt = std::min(f / sampleRate, 0.5);
    double s = 0;
    switch (v.wave) {
      case Voice::Wave::Square:
        s = Pulse(phase, dt, 0.5);
        break;
      case Voice::Wave::Pulse25:
        s = Pulse(phase, dt, 0.25);
        break;
      case Voice::Wave::Pulse12:
        s = Pulse(phase, dt, 0.125);
        break;
      case Voice::Wave::Triangle:
        // Has corners but no jumps, so it needs no PolyBlep.
        s = 4 * std::abs(phase - 0.5) - 1;
        break;
      case Voice::Wave::Saw:
        s = 2 * phase - 1 - PolyBlep(phase, dt);
        break;
      case Voice::Wave::Sine:
        s = std::sin(kTau * phase);
        break;
      case Voice::Wave::Noise:
        noisePhase += f / sampleRate;
        // Holds one random value until the noise phase completes a cycle, so a lower `f` gives
        // coarser noise.
        if (noisePhase >= 1) {
          noisePhase -= std::floor(noisePhase);
          rng ^= rng << 13;
          rng ^= rng >> 7;
          rng ^= rng << 17;
          // The top 53 bits divided by 2^52 give 0 up to 2, shifted to -1 up to 1.
          noiseValue = static_cast<double>(rng >> 11) / 4503599627370496.0 - 1;
        }
        s = noiseValue;
        break;
    }
    phase += dt;
    phase -= std::floor(phase);
    low += lowK * (s - low);
    s = low;
    if (v.highpass > 0) {
      // Uses the previous input, so highIn may only be updated after this line.
      highOut = highK * (highOut + s - highIn);
      highIn = s;
      s = highOut;
    }
    out[first + n] += static_cast<float>(s * v.volume * Envelope(v, t));
  }
}

// Only ever turns the level down: a peak of 1.7 with a limit of 0.85 halves every sample, while a
// quieter clip keeps its level.
void FinishClip(std::vector<float>& samples, int sampleRate, float peak, double fadeSeconds) {
  float most = 0;
  for (float s : samples) most = std::max(most, std::abs(s));
  if (most > peak)
    for (float& s : samples) s *= peak / most;
  // Capped at half the clip so that the two fades do not overlap; an empty clip gets none. 4 ms at
  // 22050 Hz is 88 samples.
  const auto fade = std::min(samples.size() / 2, static_cast<std::size_t>(fadeSeconds * sampleRate));
  for (std::size_t i = 0; i < fade; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(fade);
    samples[i] *= k;
    samples[samples.size() - 1 - i] *= k;
  }
}

}  // namespace assetgen
