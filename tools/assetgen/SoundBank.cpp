/*
 * Reads sound-effect definitions and writes each as its own WAV. Parse collects clips, handing
 * every voice line to AddVoices, which yields one voice or a whole tune of them. Write renders the
 * clips one by one: RenderVoice mixes the voices and FinishClip limits and fades the sum.
 */
#include "tools/assetgen/SoundBank.hpp"

#include <set>

#include "tools/assetgen/WavWriter.hpp"

namespace assetgen {

// Separates the tune keys from the ordinary settings, lets ParseVoiceSettings fill a copy of
// `base`, and uses that voice as the template for each note.
void AddVoices(const SourcePos& pos, const std::vector<std::string>& tokens, std::size_t first, const Voice& base,
               std::vector<Voice>& voices) {
  // Keeps the tokens before `first`, so that the same index still marks the first setting.
  std::vector<std::string> settings(tokens.begin(), tokens.begin() + static_cast<long>(first));
  std::string seq;
  double step = 0, gate = 0.85;
  for (std::size_t i = first; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t.rfind("seq=", 0) == 0)
      seq = t.substr(4);
    else if (t.rfind("step=", 0) == 0)
      step = ParseDouble(pos, t.substr(5));
    else if (t.rfind("gate=", 0) == 0)
      gate = ParseDouble(pos, t.substr(5));
    else
      settings.push_back(t);
  }
  Voice voice = base;
  ParseVoiceSettings(pos, settings, first, voice);
  // Without a tune, step= and gate= have no effect.
  if (seq.empty()) {
    voices.push_back(voice);
    return;
  }
  if (step <= 0) pos.Fail("a tune needs step= greater than 0");
  if (gate <= 0 || gate > 4) pos.Fail("gate must be in 0..4");
  std::size_t k = 0, start = 0;
  // With seq=C4,-,E4, step=0.1 and at=0.05, C4 starts at 0.05 s and E4 at 0.25 s, as the rest uses
  // up a step. `<=` lets a trailing comma produce an empty note, which is then rejected.
  while (start <= seq.size()) {
    std::size_t end = seq.find(',', start);
    if (end == std::string::npos) end = seq.size();
    const std::string note = seq.substr(start, end - start);
    if (note != "-") {
      Voice n = voice;
      n.freq = NoteFrequency(note);
      if (n.freq <= 0) pos.Fail("'" + note + "' is not a note such as C5, F#4 or Bb3");
      // The sweep target is one fixed pitch for the whole line, so it is dropped for tunes.
      n.freqTo = 0;
      n.at = voice.at + static_cast<double>(k) * step;
      n.length = step * gate;
      voices.push_back(n);
    }
    ++k;
    start = end + 1;
  }
}

void SoundBank::Parse(TextFile& file) {
  std::set<std::string> names;
  // Names from earlier calls count too, so a clip cannot be defined again in a second file.
  for (const Clip& c : _clips) names.insert(c.name);
  for (auto tokens = file.NextTokens(); !tokens.empty(); tokens = file.NextTokens()) {
    if (tokens[0] != "sound" || tokens.size() < 2 || tokens.size() > 3) file.Fail("expected 'sound NAME [gain=G]'");
    Clip clip;
    clip.pos = file.Pos();
    clip.name = tokens[1];
    if (!names.insert(clip.name).second) file.Fail("sound '" + clip.name + "' is defined twice");
    CheckRelativePath(clip.pos, clip.name);
    if (tokens.size() == 3) {
      if (tokens[2].rfind("gain=", 0) != 0) file.Fail("expected gain=G");
      clip.gain = ParseDouble(clip.pos, tokens[2].substr(5));
    }
    for (auto line = file.NextTokens();; line = file.NextTokens()) {
      if (line.empty()) file.Fail("the file ends inside 'sound " + clip.name + "': 'end' is missing");
      if (line[0] == "end") break;
      if (line[0] != "voice") file.Fail("expected 'voice SETTINGS' or 'end'");
      AddVoices(file.Pos(), line, 1, Voice{}, clip.voices);
    }
    if (clip.voices.empty()) clip.pos.Fail("sound '" + clip.name + "' has no voice");
    _clips.push_back(std::move(clip));
  }
}

std::vector<float> SoundBank::Render(const Clip& clip) {
  std::vector<float> mix;
  // Restarts for each clip, so a clip's noise does not depend on the others.
  std::uint64_t seed = 1;
  for (const Voice& v : clip.voices) RenderVoice(v, kSampleRate, seed++, mix);
  // Gain comes before the limit: a mix peaking at 0.5 with gain 3 reaches 1.5 and is then scaled
  // back to 0.89.
  for (float& s : mix) s *= static_cast<float>(clip.gain);
  FinishClip(mix, kSampleRate, 0.89f, 0.004);
  return mix;
}

void SoundBank::Write(const std::filesystem::path& outDir) const {
  for (const Clip& clip : _clips) WriteWav(outDir / "Sound" / (clip.name + ".wav"), ToPcm16(Render(clip)), kSampleRate);
}

}  // namespace assetgen
