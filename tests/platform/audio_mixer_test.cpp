/*
 * Checks that the state of the world's audio sources reaches a mixer backend as the right plays,
 * stops and volumes. Each test changes some sources, runs a frame that updates the world and then
 * syncs the mixer, and looks at what a fake backend with four channels recorded. Every play gets a
 * rising number, which lets the tests tell a sound that went on from one that was started again.
 * The same number ties a voice to its play, so a voice kept from an ended sound has no hold on a
 * channel that was reused.
 */
#include "platform/AudioMixer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/World.hpp"

namespace platform {
namespace {

// A mixer of a few channels that records what it was told, and lets sounds end on demand.
class FakeMixer final : public MixerBackend {
 public:
  struct Channel {
    std::string clip;
    bool loop = false;
    float volume = 0.0f;
    // The number of the play that last took this channel. It stays after the sound ends, until
    // another play overwrites it.
    std::uint64_t play = 0;
    bool playing = false;
  };

  Voice Play(const engine::AudioClip& clip, bool loop, float volume) override {
    // The lowest free channel wins, so sounds started one after another on an idle mixer sit in
    // channel order. With all channels busy the default voice is returned and the play counter
    // does not move.
    for (std::size_t i = 0; i < channels.size(); ++i) {
      if (channels[i].playing) continue;
      channels[i] = {clip.name, loop, volume, ++plays, true};
      return {static_cast<int>(i), plays};
    }
    return {};
  }
  void Stop(Voice v) override {
    if (Owns(v)) channels[static_cast<std::size_t>(v.channel)].playing = false;
  }
  void SetVolume(Voice v, float volume) override {
    if (Owns(v)) channels[static_cast<std::size_t>(v.channel)].volume = volume;
  }
  bool IsPlaying(Voice v) const override { return Owns(v) && channels[static_cast<std::size_t>(v.channel)].playing; }
  void SetPaused(bool p) override { paused = p; }

  // Results come in channel order, which is what lets a test index the first or second of several
  // overlapping sounds. The pointers lead into `channels` and show its live state, so a later play
  // may change what they point to.
  std::vector<const Channel*> Playing(const std::string& clip) const {
    std::vector<const Channel*> found;
    for (const Channel& c : channels) {
      if (c.playing && c.clip == clip) found.push_back(&c);
    }
    return found;
  }
  // Ends sounds as if they had run out, without going through Stop: the mixer can learn of it only
  // by asking IsPlaying.
  void EndAll(const std::string& clip) {
    for (Channel& c : channels) {
      if (c.clip == clip) c.playing = false;
    }
  }

  // Four channels are few enough for a test to fill them all.
  std::vector<Channel> channels = std::vector<Channel>(4);
  std::uint64_t plays = 0;
  bool paused = false;

 private:
  // A voice must match both channel and play number. If channel 0 went from play 1 to play 5, the
  // voice of play 1 no longer stops it, changes its volume or counts as playing.
  bool Owns(Voice v) const {
    return v.IsValid() && static_cast<std::size_t>(v.channel) < channels.size() &&
           channels[static_cast<std::size_t>(v.channel)].play == v.play;
  }
};

class AudioMixerTest : public ::testing::Test {
 protected:
  engine::AudioSource& AddSource(const char* clip, bool loop = false) {
    auto& s = world.CreateObject(clip).AddComponent<engine::AudioSource>();
    s.clip = engine::AudioClip{clip};
    s.loop = loop;
    return s;
  }
  // The world goes first so that sources started or changed in this frame are already up to date
  // when the mixer reads them.
  void Frame() {
    world.Frame(1.0f / 60.0f);
    mixer.Sync(world);
  }

  engine::World world;
  // Declared before the mixer, which is built from it, so it is constructed first and destroyed
  // last.
  FakeMixer backend;
  AudioMixer mixer{backend};
};

TEST_F(AudioMixerTest, PlaysRestartsAndStopsAsTheSourceSays) {
  auto& music = AddSource("theme", true);
  music.volume = 0.5f;
  music.playOnStart = true;
  Frame();
  ASSERT_EQ(backend.Playing("theme").size(), 1u);
  EXPECT_TRUE(backend.Playing("theme")[0]->loop);
  EXPECT_EQ(backend.Playing("theme")[0]->volume, 0.5f);
  const auto firstPlay = backend.Playing("theme")[0]->play;

  Frame();  // nothing new: the same play goes on
  EXPECT_EQ(backend.Playing("theme")[0]->play, firstPlay);

  music.Stop();
  music.clip = engine::AudioClip{"bonus"};
  music.Play();  // a switch within one frame: the old clip stops, the new starts
  Frame();
  EXPECT_TRUE(backend.Playing("theme").empty());
  ASSERT_EQ(backend.Playing("bonus").size(), 1u);

  music.Play();  // the same clip again starts from the beginning
  Frame();
  ASSERT_EQ(backend.Playing("bonus").size(), 1u);
  // The theme was play 1 and the switch to the bonus play 2, so only a real restart, play 3,
  // exceeds firstPlay + 1. A sound that merely went on would still be at 2.
  EXPECT_GT(backend.Playing("bonus")[0]->play, firstPlay + 1);

  music.Stop();
  Frame();
  EXPECT_TRUE(backend.Playing("bonus").empty());
}

TEST_F(AudioMixerTest, MutedSourcesGoOnSilentlyAndComeBackWhereTheyAre) {
  auto& music = AddSource("theme", true);
  music.playOnStart = true;
  // Never told to play its own clip; it serves as the carrier of the one-shots.
  auto& effects = AddSource("unused");
  Frame();
  effects.PlayOneShot(engine::AudioClip{"coin"});
  effects.PlayOneShot(engine::AudioClip{"coin"}, 0.5f);  // several overlap
  Frame();
  ASSERT_EQ(backend.Playing("coin").size(), 2u);
  EXPECT_EQ(backend.Playing("coin")[1]->volume, 0.5f);
  // The sync must empty the queue, or the same coins would start again on the next frame.
  EXPECT_TRUE(effects.PendingOneShots().empty());

  music.mute = true;
  effects.mute = true;
  Frame();
  const auto play = backend.Playing("theme").at(0)->play;
  EXPECT_EQ(backend.Playing("theme")[0]->volume, 0.0f);
  EXPECT_EQ(backend.Playing("coin")[0]->volume, 0.0f);  // its one-shots too
  music.mute = false;
  effects.mute = false;
  Frame();
  EXPECT_EQ(backend.Playing("theme")[0]->play, play);  // not restarted
  EXPECT_EQ(backend.Playing("theme")[0]->volume, 1.0f);
  // Unmuting gives the one-shot back its own 0.5 rather than the source's full volume, so its
  // level has to outlast the mute.
  EXPECT_EQ(backend.Playing("coin")[1]->volume, 0.5f);
}

TEST_F(AudioMixerTest, FinishedSoundsFreeTheirChannelsAndNeverCatchALaterOne) {
  auto& effects = AddSource("unused");
  Frame();
  for (int i = 0; i < 4; ++i) effects.PlayOneShot(engine::AudioClip{"jump"});
  // The four jumps hold all four channels by the time this fifth request is handled.
  effects.PlayOneShot(engine::AudioClip{"lost"});  // no free channel: dropped
  Frame();
  EXPECT_EQ(backend.Playing("jump").size(), 4u);
  EXPECT_TRUE(backend.Playing("lost").empty());
  backend.EndAll("jump");

  auto& other = AddSource("other");
  other.PlayOneShot(engine::AudioClip{"stomp"});
  // The jumps were plays 1 to 4 and the stomp is play 5 on the first freed channel. Muting their
  // source now would silence the stomp if the old voices were matched by channel alone.
  effects.mute = true;
  Frame();
  // The stomp took a channel a jump had; muting the jumps' source does not reach it.
  ASSERT_EQ(backend.Playing("stomp").size(), 1u);
  EXPECT_EQ(backend.Playing("stomp")[0]->volume, 1.0f);
}

TEST_F(AudioMixerTest, SourcesThatGoAwayFallSilentAndSurvivorsPlayOn) {
  world.RegisterScene("A", [](engine::World& w) {
    auto& s = w.CreateObject("level music").AddComponent<engine::AudioSource>();
    s.clip = engine::AudioClip{"level"};
    s.loop = true;
    s.playOnStart = true;
  });
  // An empty scene, so loading it takes the level music away and leaves just the kept source.
  world.RegisterScene("B", [](engine::World&) {});
  auto& kept = AddSource("menu", true);
  kept.playOnStart = true;
  world.KeepAcrossScenes(kept.Owner());
  world.LoadScene("A");
  Frame();
  const auto play = backend.Playing("menu").at(0)->play;
  ASSERT_EQ(backend.Playing("level").size(), 1u);

  world.LoadScene("B");
  Frame();
  EXPECT_TRUE(backend.Playing("level").empty());
  ASSERT_EQ(backend.Playing("menu").size(), 1u);
  // The same play number shows that the kept music ran through the scene change without a restart.
  EXPECT_EQ(backend.Playing("menu")[0]->play, play);

  kept.Owner().SetActive(false);  // disabled sources stop
  Frame();
  EXPECT_TRUE(backend.Playing("menu").empty());

  mixer.SetPaused(true);
  EXPECT_TRUE(backend.paused);
  auto& last = AddSource("last", true);
  last.playOnStart = true;
  Frame();
  // No frame follows, so StopAll has to silence the backend itself rather than wait for the next
  // sync.
  mixer.StopAll();
  EXPECT_TRUE(backend.Playing("last").empty());
}

}  // namespace
}  // namespace platform
