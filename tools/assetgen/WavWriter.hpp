#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

/// Converts samples in -1..1 to 16-bit, clamping anything outside.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

/// Writes a mono 16-bit PCM WAV file at `sampleRate` Hz, creating missing folders. Throws
/// std::runtime_error naming the file on failure.
void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace assetgen
