// The sound device on SDL's dummy driver: songs stream as the one music stream, effects play on
// channels of their own beside it, an Ogg clip goes before a WAV one of the same name, and a
// song that cannot be read stays silent with one warning.

#include "platform/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a quiet square wave, `seconds` long.
void WriteWav(const fs::path& file, double seconds) {
  constexpr std::uint32_t kRate = 22050;
  const auto samples = static_cast<std::uint32_t>(seconds * kRate);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    root = fs::temp_directory_path() / ("sdl_audio_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    WriteWav(root / "Sound" / "blip.wav", 0.5);
    WriteWav(root / "Music" / "theme.wav", 5.0);
    WriteWav(root / "Music" / "boss.wav", 5.0);
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
};

TEST_F(SdlAudioTest, SongsShareTheMusicStreamAndEffectsPlayBesideThem) {
  const engine::Resources resources(root);
  SdlAudio audio(resources);
  ASSERT_TRUE(audio.IsOpen());

  const Voice theme = audio.Play({"theme"}, true, 0.5f);
  const Voice blip = audio.Play({"blip"}, false, 1.0f);
  ASSERT_TRUE(theme.IsValid());
  ASSERT_TRUE(blip.IsValid());
  EXPECT_NE(theme.channel, blip.channel);
  EXPECT_TRUE(audio.IsPlaying(theme));
  EXPECT_TRUE(audio.IsPlaying(blip));
  EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_WAV);
  EXPECT_EQ(Mix_Playing(blip.channel), 1);

  // SDL_mixer marks a channel paused with the clock's milliseconds, and 0 means not paused.
  SDL_Delay(2);
  audio.SetPaused(true);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_EQ(Mix_Paused(blip.channel), 1);
  audio.SetPaused(false);
  EXPECT_EQ(Mix_PausedMusic(), 0);

  // The next song takes the stream over; stopping the first one then leaves it alone.
  const Voice boss = audio.Play({"boss"}, true, 0.5f);
  ASSERT_TRUE(boss.IsValid());
  EXPECT_FALSE(audio.IsPlaying(theme));
  EXPECT_TRUE(audio.IsPlaying(boss));
  audio.Stop(theme);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_TRUE(audio.IsPlaying(blip));
  audio.Stop(boss);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_FALSE(audio.IsPlaying(boss));
}

TEST_F(SdlAudioTest, AnOggClipIsPlayedBeforeTheWavOfItsName) {
  for (const char* clip : {"Music/theme", "Sound/blip"}) {
    const std::string encode = "oggenc -Q -q 0 -o '" + (root / clip).string() + ".ogg' '" + (root / clip).string() + ".wav'";
    if (std::system(encode.c_str()) != 0) GTEST_SKIP() << "no oggenc (Debian package vorbis-tools)";
  }
  // The effect's WAV is broken: only its Ogg plays.
  std::ofstream(root / "Sound" / "blip.wav", std::ios::binary) << "not a sound";
  const engine::Resources resources(root);
  SdlAudio audio(resources);
  ASSERT_TRUE(audio.IsOpen());
  engine::LogCapture log;
  ASSERT_TRUE(audio.Play({"theme"}, true, 0.5f).IsValid());
  EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_OGG);
  EXPECT_TRUE(audio.IsPlaying(audio.Play({"blip"}, false, 1.0f)));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SdlAudioTest, ASongThatCannotBeReadStaysSilentWithOneWarning) {
  {
    std::ofstream(root / "Music" / "broken.ogg", std::ios::binary) << "not a song";
  }
  const engine::Resources resources(root);
  SdlAudio audio(resources);
  ASSERT_TRUE(audio.IsOpen());
  engine::LogCapture log;
  EXPECT_FALSE(audio.Play({"broken"}, true, 0.5f).IsValid());
  EXPECT_FALSE(audio.Play({"broken"}, true, 0.5f).IsValid());
  EXPECT_FALSE(audio.Play({"missing"}, false, 1.0f).IsValid());
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[0].text.find("audio: cannot load " + (root / "Music" / "broken.ogg").string()),
            std::string::npos);
  EXPECT_NE(log.Lines()[1].text.find("no clip 'missing'"), std::string::npos);
  EXPECT_TRUE(audio.Play({"theme"}, true, 0.5f).IsValid());
}

}  // namespace
}  // namespace platform
