#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/Synth.hpp"
#include "tools/assetgen/TextFile.hpp"

namespace assetgen {

/// The sound-effect clips: each is a few voices mixed, written as Sound/NAME.wav.
///
///   sound NAME [gain=G]                 then, until "end":
///     voice SETTINGS                    see ParseVoiceSettings
///     voice SETTINGS seq=N,N,... step=S [gate=G]
///                                       a tune: note k (a note name, or - for a rest)
///                                       starts at at + k*S and is held G*S (default 0.85)
class SoundBank {
 public:
  static constexpr int kSampleRate = 22050;

  struct Clip {
    SourcePos pos;
    std::string name;
    double gain = 1;
    std::vector<Voice> voices;
  };

  /// Reads every "sound" block of `file`.
  void Parse(TextFile& file);
  const std::vector<Clip>& Clips() const { return _clips; }
  /// Mixes a clip: no peak above 0.89 of full scale, 4 ms fades at both ends.
  static std::vector<float> Render(const Clip& clip);
  void Write(const std::filesystem::path& outDir) const;

 private:
  std::vector<Clip> _clips;
};

/// Reads a voice line (tokens[first...]) that may carry seq=, step= and gate= and adds the
/// voice, or one voice per note of its tune, to `voices`.
void AddVoices(const SourcePos& pos, const std::vector<std::string>& tokens, std::size_t first, const Voice& base,
               std::vector<Voice>& voices);

}  // namespace assetgen
