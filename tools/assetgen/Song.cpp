/*
 * Turns a text score into a looping WAV in two stages. Parse reads directives in turn, rejects bad
 * names and tokens as they come, and leaves behind channels, patterns and a play order. Render
 * then lays the order out as one row of tokens per channel, makes Voice values from them and lets
 * RenderVoice add each to a shared mix. Since Parse has already checked the tokens, Render looks
 * up notes and drum letters without testing them again. A channel must be defined before the
 * patterns that use it, and a pattern before the order that plays it.
 */
#include "tools/assetgen/Song.hpp"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/WavWriter.hpp"

namespace assetgen {

namespace {

/// The drum sounds, at full channel volume.
std::vector<Voice> DrumVoices(char hit, double at, double volume) {
  // Every hit has a 1 ms attack. `vol` is the level within the kit and is scaled by the channel's
  // `volume`; a `to` of 0 means no sweep.
  auto make = [&](Voice::Wave wave, double len, double f, double to, double d, double s, double r, double vol) {
    Voice v;
    v.wave = wave;
    v.at = at;
    v.length = len;
    v.freq = f;
    v.freqTo = to;
    v.attack = 0.001;
    v.decay = d;
    v.sustain = s;
    v.release = r;
    v.volume = vol * volume;
    return v;
  };
  std::vector<Voice> voices;
  switch (hit) {
    case 'k':
      // The pitch falls from 160 to 42 Hz during the 0.09 s hold and stays at 42 Hz through the
      // 0.06 s release.
      voices.push_back(make(Voice::Wave::Sine, 0.09, 160, 42, 0.09, 0.3, 0.06, 1.0));
      break;
    case 's':
      voices.push_back(make(Voice::Wave::Noise, 0.06, 9000, 0, 0.06, 0.2, 0.08, 0.55));
      // Applies to the noise just added, so it has to run before the triangle is pushed.
      voices.back().lowpass = 6000;
      voices.push_back(make(Voice::Wave::Triangle, 0.04, 220, 150, 0.04, 0.2, 0.03, 0.5));
      break;
    case 'h':
      // At 20000 changes per second against 22050 samples per second, the noise takes a new value
      // on about nine samples in ten.
      voices.push_back(make(Voice::Wave::Noise, 0.015, 20000, 0, 0.015, 0.1, 0.02, 0.35));
      voices.back().highpass = 5000;
      break;
    case 'o':
      voices.push_back(make(Voice::Wave::Noise, 0.1, 20000, 0, 0.1, 0.3, 0.08, 0.3));
      voices.back().highpass = 4000;
      break;
    case 't':
      voices.push_back(make(Voice::Wave::Sine, 0.12, 120, 70, 0.1, 0.3, 0.08, 0.8));
      break;
    default:
      break;
  }
  return voices;
}

}  // namespace

// Tempo and steps may appear anywhere, because times are only worked out later, in Seconds and
// Render.
Song Song::Parse(TextFile& file) {
  Song song;
  for (auto tokens = file.NextTokens(); !tokens.empty(); tokens = file.NextTokens()) {
    const std::string& what = tokens[0];
    // Kept as a copy because a pattern reads further lines, while its later errors should still
    // point at its first line.
    const SourcePos pos = file.Pos();
    if (what == "song" && tokens.size() == 2) {
      song._name = tokens[1];
      CheckRelativePath(pos, song._name);
    } else if (what == "tempo" && tokens.size() == 2) {
      song._tempo = ParseDouble(pos, tokens[1]);
      if (song._tempo < 20 || song._tempo > 400) file.Fail("tempo must be 20..400 beats per minute");
    } else if (what == "steps" && tokens.size() == 2) {
      song._stepsPerBeat = ParseInt(pos, tokens[1]);
      if (song._stepsPerBeat < 1 || song._stepsPerBeat > 16) file.Fail("steps must be 1..16 per beat");
    } else if (what == "channel" && tokens.size() >= 3) {
      Channel ch;
      ch.name = tokens[1];
      if (std::any_of(song._channels.begin(), song._channels.end(),
                      [&](const Channel& c) { return c.name == ch.name; }))
        file.Fail("channel '" + ch.name + "' is defined twice");
      // The first two tokens are copied along so that index 2 is still the first setting. "kit"
      // and "gate=" are taken out here because ParseVoiceSettings would reject both.
      std::vector<std::string> settings(tokens.begin(), tokens.begin() + 2);
      for (std::size_t i = 2; i < tokens.size(); ++i) {
        if (tokens[i] == "kit")
          ch.kit = true;
        else if (tokens[i].rfind("gate=", 0) == 0)
          ch.gate = ParseDouble(pos, tokens[i].substr(5));
        else
          settings.push_back(tokens[i]);
      }
      if (ch.gate <= 0 || ch.gate > 4) file.Fail("gate must be in 0..4");
      ParseVoiceSettings(pos, settings, 2, ch.voice);
      song._channels.push_back(ch);
    } else if (what == "pattern" && tokens.size() == 2) {
      if (song._patterns.count(tokens[1])) file.Fail("pattern '" + tokens[1] + "' is defined twice");
      Pattern p;
      p.pos = pos;
      for (auto line = file.NextTokens();; line = file.NextTokens()) {
        if (line.empty()) file.Fail("the file ends inside 'pattern " + tokens[1] + "': 'end' is missing");
        if (line[0] == "end") break;
        if (std::none_of(song._channels.begin(), song._channels.end(),
                         [&](const Channel& c) { return c.name == line[0]; }))
          file.Fail("unknown channel '" + line[0] + "'");
        // The search cannot miss: the check above has already failed on an unknown channel.
        const bool kit = std::find_if(song._channels.begin(), song._channels.end(), [&](const Channel& c) {
                           return c.name == line[0];
                         })->kit;
        // Creates the entry on first use and appends on later lines, so a long part can be split
        // over several lines of the same channel.
        auto& steps = p.lines[line[0]];
        for (std::size_t i = 1; i < line.size(); ++i) {
          const std::string& t = line[i];
          if (t == "|") continue;
          const bool rest = t == "." || t == "-";
          // Limiting a drum token to one known letter is what lets Render pass just token[0] to
          // DrumVoices.
          if (kit && !rest && (t.size() != 1 || std::string("ksoht").find(t[0]) == std::string::npos))
            file.Fail("'" + t + "' is not a drum (k s h o t . -)");
          if (!kit && !rest && NoteFrequency(t) <= 0) file.Fail("'" + t + "' is not a note such as C5, F#4 or Bb3");
          steps.push_back(t);
        }
      }
      // Counts are compared only after "end", since a channel's steps may still be growing until
      // then.
      for (const auto& [channel, steps] : p.lines) {
        if (p.steps == 0) p.steps = steps.size();
        if (steps.size() != p.steps)
          p.pos.Fail("pattern '" + tokens[1] + "': channel '" + channel + "' has " + std::to_string(steps.size()) +
                     " steps, others " + std::to_string(p.steps));
      }
      // Rejecting empty patterns means that any order adds at least one step, so the song has a
      // length above zero.
      if (p.steps == 0) p.pos.Fail("pattern '" + tokens[1] + "' is empty");
      song._patterns[tokens[1]] = p;
    } else if (what == "order" && tokens.size() >= 2) {
      for (std::size_t i = 1; i < tokens.size(); ++i) {
        auto it = song._patterns.find(tokens[i]);
        if (it == song._patterns.end()) file.Fail("unknown pattern '" + tokens[i] + "' (define it before the order)");
        song._order.push_back(tokens[i]);
        // Adds up across order lines: a 16-step pattern named twice adds 32 steps.
        song._totalSteps += it->second.steps;
      }
    } else {
      file.Fail("expected song, tempo, steps, channel, pattern or order");
    }
  }
  // Checked at the end because the directives before it come in no fixed order.
  if (song._name.empty()) file.Fail("the music file has no 'song NAME'");
  if (song._order.empty()) file.Fail("the song has no 'order'");
  return song;
}

// With 120 beats per minute and 4 steps per beat, a step lasts 0.125 s, so 16 steps give 2 s.
double Song::Seconds() const { return static_cast<double>(_totalSteps) * 60.0 / (_tempo * _stepsPerBeat); }

// Renders past the end first and folds the tail back afterwards, so the result has exactly the
// rounded length of the song in samples.
std::vector<float> Song::Render() const {
  const double stepSeconds = 60.0 / (_tempo * _stepsPerBeat);
  const auto total = static_cast<std::size_t>(std::lround(Seconds() * kSampleRate));
  std::vector<float> mix(total, 0.0f);
  // Runs on over all channels, so each voice gets its own noise while the same score renders the
  // same way each time.
  std::uint64_t seed = 1;
  for (const Channel& ch : _channels) {
    // Flatten this channel's tokens over the whole order; a missing line is rests.
    std::vector<std::string> steps;
    for (const auto& name : _order) {
      const Pattern& p = _patterns.at(name);
      auto it = p.lines.find(ch.name);
      for (std::size_t i = 0; i < p.steps; ++i) steps.push_back(it == p.lines.end() ? "-" : it->second[i]);
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const std::string& token = steps[i];
      if (token == "." || token == "-") continue;
      const double at = static_cast<double>(i) * stepSeconds;
      if (ch.kit) {
        // Of the channel's settings only the volume reaches a drum; its length comes from
        // DrumVoices, so gate and "." do not change it.
        for (Voice v : DrumVoices(token[0], at, ch.voice.volume)) RenderVoice(v, kSampleRate, seed++, mix);
        continue;
      }
      // Holds are counted on the flattened row, so a note can ring on into the next pattern. With
      // 0.125 s steps and gate 0.9, "C4 . ." lasts 3 * 0.125 * 0.9 = 0.3375 s.
      std::size_t held = 1;
      while (i + held < steps.size() && steps[i + held] == ".") ++held;
      Voice v = ch.voice;
      v.freq = NoteFrequency(token);
      v.at = at;
      v.length = static_cast<double>(held) * stepSeconds * ch.gate;
      RenderVoice(v, kSampleRate, seed++, mix);
    }
  }
  // Lay the tails past the end over the start so the loop point is seamless.
  for (std::size_t i = total; i < mix.size(); ++i) mix[i - total] += mix[i];
  mix.resize(total);
  // No fade here: fading the ends would put a dip at the loop point.
  FinishClip(mix, kSampleRate, 0.85f, 0);
  return mix;
}

void Song::Write(const std::filesystem::path& outDir) const {
  WriteWav(outDir / "Music" / (_name + ".wav"), ToPcm16(Render()), kSampleRate);
}

}  // namespace assetgen
