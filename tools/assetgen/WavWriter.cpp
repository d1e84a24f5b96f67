/*
 * Turns float samples into 16-bit integers and stores them as a WAV file: a 44-byte header, then
 * the samples, put out low byte first as the format requires, whatever the host's byte order.
 */
#include "tools/assetgen/WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {

void PutU32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutU16(std::ofstream& out, std::uint16_t v) {
  out.put(static_cast<char>(v & 0xff));
  out.put(static_cast<char>(v >> 8));
}

}  // namespace

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  // Clamping comes before scaling so the result fits 16 bits: 1.0 and 2.0 both give 32767, -1.0
  // gives -32767, and 0.5 (16383.5) rounds away from zero to 16384.
  std::transform(samples.begin(), samples.end(), pcm.begin(),
                 [](float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  return pcm;
}

void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int sampleRate) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error(path.string() + ": cannot write the file");
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out the 8 bytes of the tag and itself: 100 samples make 200 data bytes,
  // so 236 here.
  PutU32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, at two bytes per mono sample.
  PutU32(out, static_cast<std::uint32_t>(sampleRate) * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  out.write("data", 4);
  PutU32(out, dataBytes);
  for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
  if (!out) throw std::runtime_error(path.string() + ": write failed");
}

}  // namespace assetgen
