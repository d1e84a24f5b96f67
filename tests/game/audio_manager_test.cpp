/*
 * Drives the audio manager through real worlds and checks what its four sources hold: queued
 * one-shots for effects, and clip, mute flag and play count for the music. The fixture loads a
 * scene and runs one frame, so its tests begin with a started manager whose music has been played
 * once. A table of member pointers lists the effects; one test runs it with the sound on, another
 * with it off. The other tests cover music changes, muting, scene loads and separate worlds,
 * reading the play count to tell a restart from music that simply went on.
 */
#include "game/menu/AudioManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/World.hpp"

namespace {

using engine::AudioSource;

constexpr float kFrame = 1.0f / 60.0f;

// A world whose scenes "Home" and "Game" each build an audio manager, as the real scenes do.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* scene : {"Home", "Game"}) {
      world.RegisterScene(scene, [](engine::World& w) { AudioManager::Create(w); });
    }
    world.LoadScene("Home");
    // Loading outside a frame creates the scene's objects at once, but their first start waits for
    // this frame.
    world.Frame(kFrame);
    audio = AudioManager::Instance(world);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use audio
    // without a null check.
    ASSERT_NE(audio, nullptr);
  }

  std::vector<AudioSource*> Sources() const {
    return {audio->characterSound, audio->enemySound, audio->obstacleSound, audio->mainMusic};
  }
  // Visits active components, so a manager that is disabled or waiting for destruction is not
  // counted.
  std::size_t ManagerCount() const {
    std::size_t count = 0;
    world.ForEachActive<AudioManager>([&](AudioManager&) { ++count; });
    return count;
  }

  engine::World world;
  // Borrowed from the world, which owns the component; it stays valid across scene loads because
  // the first manager survives them.
  AudioManager* audio = nullptr;
};

// Holds pointers to members, not to objects, so one constant table serves the fresh manager of
// every test; audio->* turns a row into the real source and clip.
struct OneShotCase {
  const char* name;
  void (AudioManager::*operation)();
  AudioSource* AudioManager::*source;
  engine::AudioClip AudioManager::*clip;
};

// The block hit is the one row expected on obstacleSound. The others, the enemy's shot included,
// expect characterSound, so a new row must name the source the method really uses.
const OneShotCase kOneShots[] = {
    {"jump", &AudioManager::PlayCharacterJump, &AudioManager::characterSound, &AudioManager::characterJumpSfx},
    {"stomp", &AudioManager::PlayCharacterStomp, &AudioManager::characterSound, &AudioManager::characterStompSfx},
    {"destroy block", &AudioManager::PlayCharacterDestroyBlock, &AudioManager::characterSound,
     &AudioManager::characterDestroyBlockSfx},
    {"hit block", &AudioManager::PlayCharacterHitBlock, &AudioManager::obstacleSound, &AudioManager::characterHitBlock},
    {"coin", &AudioManager::PlayCharacterHitCoin, &AudioManager::characterSound, &AudioManager::characterHitCoin},
    {"power-up appears", &AudioManager::PlayMushRoomAppear, &AudioManager::characterSound,
     &AudioManager::mushRoomAppear},
    {"power-up taken", &AudioManager::PlayHitMushRoom, &AudioManager::characterSound,
     &AudioManager::characterHitMushroom},
    {"pipe", &AudioManager::PlayCharacterGoDown, &AudioManager::characterSound, &AudioManager::characterGoDown},
    {"kill", &AudioManager::PlayCharacterKill, &AudioManager::characterSound, &AudioManager::characterKill},
    {"out of time", &AudioManager::PlayOutOfTime, &AudioManager::characterSound, &AudioManager::outOfTime},
    {"finish", &AudioManager::PlayFinishLevel, &AudioManager::characterSound, &AudioManager::finishLevel},
    {"shoot", &AudioManager::PlayCharacterShoot, &AudioManager::characterSound, &AudioManager::characterShoot},
    {"trampoline", &AudioManager::PlayStrongJump, &AudioManager::characterSound, &AudioManager::characterStrongJump},
    {"enemy shoot", &AudioManager::PlayEnemyShoot, &AudioManager::characterSound, &AudioManager::enemyShoot},
};

TEST_F(AudioManagerTest, EachEffectPlaysItsClipOnceOnItsSourceAtFullScale) {
  for (const OneShotCase& c : kOneShots) {
    SCOPED_TRACE(c.name);
    std::invoke(c.operation, audio);
    AudioSource* expected = audio->*c.source;
    for (AudioSource* source : Sources()) {
      // Taking also empties the source's list. If shots stayed queued, the stomp would find two on
      // characterSound, its own and the jump's, and the size check below would fail.
      const auto shots = source->TakeOneShots();
      // The music source is among these, so an effect that leaked into it would fail here too.
      if (source != expected) {
        EXPECT_TRUE(shots.empty());
        continue;
      }
      // Fatal, because the lines below read the first element.
      ASSERT_EQ(shots.size(), 1u);
      EXPECT_EQ(shots[0].clip, audio->*c.clip);
      // Two clips that were never filled in would compare equal above; this rules that out.
      EXPECT_FALSE(shots[0].clip.IsEmpty());
      EXPECT_EQ(shots[0].volume, 1.0f);
    }
  }
}

TEST_F(AudioManagerTest, EveryClipIsNamedAfterItsFieldAndTheMusicLoopsFromTheStart) {
  EXPECT_EQ(audio->characterHitCoin.name, "characterHitCoin");
  EXPECT_EQ(audio->mainMusicMfx.name, "mainMusicMfx");
  EXPECT_EQ(audio->mainMusic->clip, audio->mainMusicMfx);
  EXPECT_TRUE(audio->mainMusic->loop);
  EXPECT_TRUE(audio->mainMusic->IsPlaying());
  EXPECT_EQ(audio->mainMusic->PlayCount(), 1u);
}

TEST_F(AudioManagerTest, WithTheSoundOffNoEffectPlaysAndSwitchingOnDoesNotReplayIt) {
  audio->OffSound();
  for (AudioSource* source : Sources()) EXPECT_TRUE(source->mute);
  // No frame runs between the calls and the checks, so a shot queued while muted would still be
  // pending after OnSound.
  for (const OneShotCase& c : kOneShots) std::invoke(c.operation, audio);
  audio->OnSound();
  for (AudioSource* source : Sources()) {
    EXPECT_FALSE(source->mute);
    EXPECT_TRUE(source->PendingOneShots().empty());
  }
  // The music went on silently all along and keeps its place.
  EXPECT_TRUE(audio->mainMusic->IsPlaying());
  EXPECT_EQ(audio->mainMusic->PlayCount(), 1u);
}

TEST_F(AudioManagerTest, MusicSwitchesRestartTheMusicWithTheNewClip) {
  struct Case {
    const char* name;
    void (AudioManager::*operation)();
    engine::AudioClip AudioManager::*clip;
  };
  // The cases share one manager and run in order: the play count goes from 1 to 2, 3, 4 and 5. The
  // last row asks for the clip already set, to show that this restarts it as well.
  const Case cases[] = {
      {"bonus", &AudioManager::PlayBonusMusic, &AudioManager::bonusMusicMfx},
      {"boss", &AudioManager::PlayBossMusic, &AudioManager::bossMusic},
      {"main", &AudioManager::PlayMainMusic, &AudioManager::mainMusicMfx},
      {"main again", &AudioManager::PlayMainMusic, &AudioManager::mainMusicMfx},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = audio->mainMusic->PlayCount();
    std::invoke(c.operation, audio);
    EXPECT_EQ(audio->mainMusic->clip, audio->*c.clip);
    EXPECT_TRUE(audio->mainMusic->IsPlaying());
    EXPECT_EQ(audio->mainMusic->PlayCount(), before + 1);  // from the beginning, even the same clip
    // Music must be the source's own clip; as a one-shot it would sound on top of the old track.
    EXPECT_TRUE(audio->mainMusic->PendingOneShots().empty());
  }
}

TEST_F(AudioManagerTest, ABonusAreaEnteredWhileTheMusicIsMutedKeepsThePreviousClip) {
  // Sets the music's own flag, the state PlayOutOfTime leaves it in, and leaves the other sources
  // audible.
  audio->mainMusic->mute = true;
  audio->PlayBonusMusic();
  EXPECT_EQ(audio->mainMusic->clip, audio->mainMusicMfx);
  // Still the one play from the start, so the old clip was not restarted either.
  EXPECT_EQ(audio->mainMusic->PlayCount(), 1u);
}

TEST_F(AudioManagerTest, DeathMutesTheMusicUnderTheJingleAndTheRespawnBringsItBack) {
  audio->PlayOutOfTime();
  EXPECT_TRUE(audio->mainMusic->mute);
  EXPECT_FALSE(audio->characterSound->mute);
  ASSERT_EQ(audio->characterSound->PendingOneShots().size(), 1u);
  EXPECT_EQ(audio->characterSound->PendingOneShots()[0].clip, audio->outOfTime);

  // Lets a frame pass under the mute, so the checks below cover music that ran silently and not
  // just a flag set and cleared.
  world.Frame(kFrame);
  audio->mainMusic->mute = false;  // what the respawn does
  EXPECT_TRUE(audio->mainMusic->IsPlaying());
  EXPECT_EQ(audio->mainMusic->PlayCount(), 1u);  // it went on silently, not restarted
}

TEST(AudioManager, TheFirstStartUnmutesAllFourSources) {
  engine::World world;
  // Built without the fixture, whose SetUp would already have used up the first start.
  AudioManager& manager = *AudioManager::Create(world).GetComponent<AudioManager>();
  const std::vector<AudioSource*> sources = {manager.characterSound, manager.enemySound, manager.obstacleSound,
                                             manager.mainMusic};
  // Muted before any frame has run, so the start inside the next frame has something to undo.
  for (AudioSource* source : sources) source->mute = true;
  world.Frame(kFrame);
  EXPECT_EQ(AudioManager::Instance(world), &manager);
  for (AudioSource* source : sources) EXPECT_FALSE(source->mute);
}

TEST_F(AudioManagerTest, TheSurvivorOutlivesSceneLoadsAndLaterCopiesVanishAtCreation) {
  audio->OffSound();  // a copy that did anything (its start unmutes) would show here
  // OffSound muted the music as well. With this source opened again, the mute on characterSound
  // remains as the mark that the loop checks.
  audio->mainMusic->mute = false;
  for (const char* scene : {"Game", "Home", "Game"}) {
    SCOPED_TRACE(scene);
    // Each load builds another manager beside the survivor; by the end of the next frame that copy
    // must be gone.
    world.LoadScene(scene);
    world.Frame(kFrame);
    EXPECT_EQ(AudioManager::Instance(world), audio);
    EXPECT_EQ(ManagerCount(), 1u);
    // Counts objects as well as managers, since an object left behind without an active manager
    // would escape the count above.
    EXPECT_EQ(world.Objects().size(), 1u);  // the copy went with its sources
    EXPECT_TRUE(audio->characterSound->mute);
    EXPECT_TRUE(audio->mainMusic->IsPlaying());
    EXPECT_EQ(audio->mainMusic->PlayCount(), 1u);  // no break in the music
  }
}

TEST(AudioManager, EachWorldHasAnInstanceOfItsOwn) {
  engine::World first;
  engine::World second;
  EXPECT_EQ(AudioManager::Instance(first), nullptr);
  // The second manager is created while the first is alive; if worlds shared one instance, it
  // would be treated as a copy and vanish.
  for (engine::World* world : {&first, &second}) {
    AudioManager::Create(*world);
    world->Frame(kFrame);
  }
  ASSERT_NE(AudioManager::Instance(first), nullptr);
  ASSERT_NE(AudioManager::Instance(second), nullptr);
  EXPECT_EQ(&AudioManager::Instance(first)->GetWorld(), &first);
  EXPECT_EQ(&AudioManager::Instance(second)->GetWorld(), &second);
}

}  // namespace
