// The game's own clips summed as the mixer sums its channels, then limited as the sound
// device's stream is: loud effects together over the loudest stretch of each music track stay
// below full scale, and every sound alone keeps its loudness.

#include "platform/MixLimiter.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/World.hpp"
#include "game/menu/AudioManager.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Samples = std::vector<std::int16_t>;

fs::path GameAssets() { return fs::path(GAME_EXECUTABLE).parent_path().parent_path() / "assets"; }

// A mono 16-bit clip of the assets, as the build writes them; empty when missing.
Samples Clip(const std::string& name) {
  for (const char* folder : {"Sound", "Music"}) {
    const fs::path file = GameAssets() / folder / (name + ".wav");
    SDL_AudioSpec clipFormat;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!fs::exists(file) || !SDL_LoadWAV(file.c_str(), &clipFormat, &buffer, &bytes)) continue;
    Samples samples;
    if (clipFormat.format == AUDIO_S16SYS && clipFormat.channels == 1) {
      samples.resize(bytes / sizeof(std::int16_t));
      std::memcpy(samples.data(), buffer, samples.size() * sizeof(std::int16_t));
    }
    SDL_FreeWAV(buffer);
    return samples;
  }
  return {};
}

struct Voice {
  const Samples* clip;
  std::size_t from;  // where in the clip the mix starts
  float level;       // the source's volume
};

// The channels summed as the mixer does: each sample times its channel's volume of 128
// (toward zero), added up and clipped at full scale; every channel at kHeadroom of its level.
Samples Mix(const std::vector<Voice>& voices, std::size_t length) {
  Samples out(length, 0);
  for (const Voice& v : voices) {
    const int volume = static_cast<int>(std::lround(v.level * MixLimiter::kHeadroom * 128));
    for (std::size_t i = 0; i < length && v.from + i < v.clip->size(); ++i) {
      const int sum = out[i] + (*v.clip)[v.from + i] * volume / 128;
      out[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
    }
  }
  return out;
}

// What leaves the limiter, with room for the sound still in its delay line.
Samples Limited(Samples mixed) {
  MixLimiter limiter(22050, 1);
  mixed.resize(mixed.size() + limiter.Latency(), 0);
  limiter.Process(mixed.data(), mixed.size());
  return mixed;
}

double Peak(const Samples& s) {
  int peak = 0;
  for (const std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak / 32768.0;
}

double Rms(const Samples& s) {
  double sum = 0.0;
  for (const std::int16_t v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(s.size(), 1))) / 32768.0;
}

class MixLimiterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Clip("characterStompSfx").empty()) GTEST_SKIP() << "no built sounds in " << GameAssets();
    AudioManager& audio = *AudioManager::Create(world).GetComponent<AudioManager>();
    effectLevel = audio.characterSound->volume;
    musicLevel = audio.mainMusic->volume;
  }
  engine::World world;
  float effectLevel = 0.0f;
  float musicLevel = 0.0f;
};

TEST_F(MixLimiterTest, LoudEffectsTogetherOverTheLoudestMusicStayBelowFullScale) {
  struct Combo {
    const char* name;
    std::vector<const char*> effects;  // started in the same frame
  };
  const Combo combos[] = {
      {"a stomp that defeats", {"characterStompSfx", "characterKill"}},
      {"a stomp that defeats, onto a coin", {"characterStompSfx", "characterKill", "characterHitCoin"}},
      {"a block bumped, its power-up rising", {"characterHitBlock", "mushRoomAppear", "characterJumpSfx"}},
      {"a bounce onto a power-up", {"characterStrongJump", "characterHitMushroom"}},
      {"a fireball that defeats", {"characterShoot", "characterKill"}},
  };
  for (const char* track : {"mainMusicMfx", "bonusMusicMfx", "bossMusic"}) {
    SCOPED_TRACE(track);
    const Samples music = Clip(track);
    ASSERT_FALSE(music.empty());
    // The music's loudest sample, met by every part of the effects in turn.
    const auto loudest = static_cast<std::size_t>(
        std::max_element(music.begin(), music.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); }) -
        music.begin());
    for (const Combo& combo : combos) {
      SCOPED_TRACE(combo.name);
      std::vector<Samples> clips;
      for (const char* effect : combo.effects) clips.push_back(Clip(effect));
      std::size_t length = 0;
      for (const Samples& c : clips) length = std::max(length, c.size());
      double worst = 0.0;
      for (std::size_t back = 0; back < length && back <= loudest; back += 149) {
        std::vector<Voice> voices{{&music, loudest - back, musicLevel}};
        for (const Samples& c : clips) voices.push_back({&c, 0, effectLevel});
        worst = std::max(worst, Peak(Limited(Mix(voices, length))));
      }
      EXPECT_LE(worst, MixLimiter::kCeiling + 1e-3);
    }
  }
}

TEST_F(MixLimiterTest, EverySoundAloneKeepsItsLoudness) {
  for (const char* name :
       {"characterJumpSfx", "characterStompSfx", "characterDestroyBlockSfx", "characterHitBlock", "characterHitCoin",
        "characterHitMushroom", "characterGoDown", "characterKill", "outOfTime", "finishLevel", "characterShoot",
        "characterStrongJump", "mushRoomAppear", "enemyShoot", "mainMusicMfx"}) {
    SCOPED_TRACE(name);
    const Samples clip = Clip(name);
    ASSERT_FALSE(clip.empty());
    const float level = std::string(name) == "mainMusicMfx" ? musicLevel : effectLevel;
    Samples plain(clip.size());
    std::transform(clip.begin(), clip.end(), plain.begin(),
                   [&](std::int16_t v) { return static_cast<std::int16_t>(std::lround(v * level)); });
    const double change = 20.0 * std::log10(Rms(Limited(Mix({{&clip, 0, level}}, clip.size()))) / Rms(plain));
    EXPECT_NEAR(change, 0.0, 0.25) << "dB";
  }
}

TEST(MixLimiter, PressesALoudBurstUnderTheCeilingAheadOfItAndLetsGoAfter) {
  constexpr int kRate = 1000;  // a look-ahead of 2 frames, a release of 80
  MixLimiter limiter(kRate, 2);
  ASSERT_EQ(limiter.Latency(), 1u);
  // A quiet stretch, then a burst at twice full scale (as mixed: half of it, at kHeadroom), then
  // quiet again; both channels alike.
  const auto mixed = [](double level) {
    return static_cast<std::int16_t>(std::lround(level * MixLimiter::kHeadroom * 32767.0));
  };
  Samples stream;
  for (int i = 0; i < 3000; ++i) {
    const double level = (i >= 1000 && i < 1100) ? 2.0 : 0.5;
    const double wave = (i % 2 == 0) ? level : -level;
    stream.push_back(mixed(wave));
    stream.push_back(mixed(wave));
  }
  limiter.Process(stream.data(), stream.size());
  const auto out = [&](int frame) { return std::abs(stream[static_cast<std::size_t>(frame + 1) * 2]) / 32768.0; };
  EXPECT_NEAR(out(500), 0.5, 1e-3);  // untouched before
  double peak = 0.0;
  for (int i = 0; i < 2998; ++i) peak = std::max(peak, out(i));
  EXPECT_LE(peak, MixLimiter::kCeiling + 1e-4);
  EXPECT_GT(out(1050), 0.9);          // pressed down to the ceiling, not far under it
  EXPECT_LT(out(1101), 0.5);          // still letting go just after
  EXPECT_NEAR(out(2500), 0.5, 2e-3);  // and back to unity well after
}

}  // namespace
}  // namespace platform
