#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Synth.hpp"
#include "tools/assetgen/TextFile.hpp"

namespace assetgen {

/// A piece of music in a small tracker-like text form, rendered as one loopable WAV.
///
///   song NAME                   written as Music/NAME.wav
///   tempo BPM
///   steps N                     steps per beat
///   channel NAME SETTINGS [gate=G]   a voice (see ParseVoiceSettings); the length comes
///                               from the notes; SETTINGS "kit" makes a drum channel
///   pattern NAME                then "CHANNEL TOKEN..." lines and "end"; a channel's lines
///                               join up, every channel of a pattern has the same number of
///                               steps, and channels left out are silent
///   order PATTERN...            the play order (may span several order lines)
/// Tokens: a note (C4, F#5, Bb3) starts a note, "." holds the one before, "-" is a rest; on a
/// drum channel k = kick, s = snare, h = closed hat, o = open hat, t = low tom. "|" is
/// ignored. Sounds still ringing at the end are laid over the start, so the loop is seamless.
class Song {
 public:
  static constexpr int kSampleRate = 22050;

  static Song Parse(TextFile& file);
  const std::string& Name() const { return _name; }
  double Seconds() const;
  std::vector<float> Render() const;
  void Write(const std::filesystem::path& outDir) const;

 private:
  struct Channel {
    std::string name;
    bool kit = false;
    double gate = 0.9;
    Voice voice;
  };
  struct Pattern {
    SourcePos pos;
    std::map<std::string, std::vector<std::string>> lines;
    std::size_t steps = 0;
  };

  std::string _name;
  double _tempo = 120;
  int _stepsPerBeat = 4;
  std::vector<Channel> _channels;
  std::map<std::string, Pattern> _patterns;
  std::vector<std::string> _order;
  std::size_t _totalSteps = 0;
};

}  // namespace assetgen
