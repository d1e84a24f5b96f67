/*
 * Runs the player's throwing through single frames of the "Fire" button, then counts the fireballs
 * alive in the world and the throw sounds waiting to be played. Thrower sets up the player, its
 * tools and the audio, and HoldFire drives the frames. Both counts are totals for the rig so far,
 * so each case builds a new one. The last test uses a played level instead, because there the
 * throw has to take on a real running speed.
 */
#include "game/player/CharacterShoot.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Audio.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/player/SimpleBullet.hpp"
#include "game/scenes/PlayerTools.hpp"
#include "tests/game/input_level_fixture.hpp"
#include "tests/game/input_spy_player.hpp"

namespace {

using Form = CharacterBehavior::STATE;
using testing_input::InputRig;

// Frames of 1/16 s: sums of them are exact, so "more than FireRate" is tested exactly.
constexpr float kExactFrame = 1.0f / 16.0f;

struct Thrower : InputRig {
  CharacterShoot* shoot = nullptr;

  explicit Thrower(Form form) {
    // ThrowSounds reads this world's AudioManager without a null check, so it has to exist in
    // every rig.
    AudioManager::Create(world);
    scenes::AddPlayerTools(*playerObject);
    shoot = playerObject->GetComponent<CharacterShoot>();
    player->currentState = form;
  }
  int Fireballs() const {
    int n = 0;
    // A fireball already marked for destruction can still be in the list, so it is left out.
    for (const auto& object : world.Objects()) n += object->Name() == "Fireball" && !object->IsDestroying() ? 1 : 0;
    return n;
  }
  int ThrowSounds() const {
    const AudioManager* audio = AudioManager::Instance(world);
    int n = 0;
    // Other clips may wait on the same source; only the throw's own clip counts.
    for (const auto& shot : audio->characterSound->PendingOneShots()) n += shot.clip == audio->characterShoot ? 1 : 0;
    return n;
  }
  // Holds "Fire" from the next frame for `frames` frames of kExactFrame.
  void HoldFire(int frames) {
    // The button stays down afterwards. A second call is a new press only if the caller has
    // released it and run a frame in between.
    In().SetButton("Fire", true);
    for (int i = 0; i < frames; ++i) Frame(kExactFrame);
  }
};

TEST(CharacterShoot, OnlyTheFlowerFormThrows) {
  struct Case {
    const char* name;
    Form form;
    int fireballs;
  };
  const Case cases[] = {{"normal", Form::NORMAL, 0}, {"mushroom", Form::MUSHROOM, 0}, {"flower", Form::FLOWER, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Thrower rig(c.form);
    rig.HoldFire(1);
    EXPECT_EQ(rig.Fireballs(), c.fireballs);
    EXPECT_EQ(rig.ThrowSounds(), c.fireballs);
  }
}

TEST(CharacterShoot, HoldingFireThrowsAgainOnceMoreThanFireRateHasPassedSilently) {
  struct Case {
    const char* name;
    float fireRate;
    int framesHeld;
    int fireballs;
  };
  // In the ten-frame row the throws fall on frames 1, 5 and 10: after the one on frame 5 the timer
  // needs five more frames to pass 0.25. At a rate of 0.05 one frame of 0.0625 is already more, so
  // the press frame throws twice and three frames give 2 + 1 + 1 = 4.
  const Case cases[] = {
      // The timer counts the press frame too: 1/16, 2/16, 3/16, then 4/16 = 0.25 is not more.
      {"four frames reach the rate exactly: no second throw", 0.25f, 4, 1},
      {"the fifth frame passes it", 0.25f, 5, 2},
      {"and the timer starts over", 0.25f, 10, 3},
      {"a rate shorter than a frame: two on the press frame", 0.05f, 1, 2},
      {"and one every frame after", 0.05f, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Thrower rig(Form::FLOWER);
    rig.shoot->FireRate = c.fireRate;
    rig.HoldFire(c.framesHeld);
    EXPECT_EQ(rig.Fireballs(), c.fireballs);
    EXPECT_EQ(rig.ThrowSounds(), 1);  // only the press is heard
  }
}

TEST(CharacterShoot, APressAlwaysThrowsAtOnceAndRestartsTheTimer) {
  Thrower rig(Form::FLOWER);
  rig.HoldFire(4);  // the timer at the rate, one frame from the next throw
  rig.In().SetButton("Fire", false);
  rig.Frame(kExactFrame);
  // Had the press not restarted the timer, its first frame would carry it past the rate and a
  // third fireball would appear.
  rig.HoldFire(4);  // a new press: a throw, and four more frames without one
  EXPECT_EQ(rig.Fireballs(), 2);
  EXPECT_EQ(rig.ThrowSounds(), 2);
}

TEST(CharacterShoot, ThrowsFromTheMuzzleTheWayThePlayerFaces) {
  struct Case {
    const char* name;
    float scaleX;
  };
  for (const Case& c : {Case{"facing right", 1.0f}, Case{"facing left", -1.0f}}) {
    SCOPED_TRACE(c.name);
    Thrower rig(Form::FLOWER);
    rig.playerObject->GetTransform().SetPosition({4, 2, 0});
    rig.playerObject->GetTransform().SetLocalScale({c.scaleX, 1, 1});
    // Called directly with no frame after it, so the fireball is still at the muzzle when its
    // position is read.
    rig.shoot->ShootOnce();
    const SimpleBullet* shot = rig.world.FindByName("Fireball")->GetComponent<SimpleBullet>();
    const engine::Vec3 muzzle = scenes::player_tools_tuning::kMuzzle;
    EXPECT_EQ(shot->Direction, engine::Vec2(c.scaleX, 0));
    // The muzzle's sideways offset is mirrored with the player, to 4 + x or 4 - x, while its
    // height stays the same.
    EXPECT_NEAR(shot->GetTransform().Position().x, 4 + c.scaleX * muzzle.x, 1e-5f);
    EXPECT_NEAR(shot->GetTransform().Position().y, 2 + muzzle.y, 1e-5f);
    EXPECT_EQ(shot->Owner, rig.playerObject->Id());
  }
}

TEST(CharacterShoot, AFireballThrownRunningLeftFliesLeftFasterByTheRunningSpeed) {
  testing_level::PlayedLevel level;
  level.Player().currentState = Form::FLOWER;
  level.In().SetButton("Run", true);
  level.In().SetAxis("Horizontal", 1.0f);
  level.Run(2.0);  // out to the right, the camera following
  level.In().SetAxis("Horizontal", -1.0f);
  level.Run(0.5);  // turned, running left at full speed
  level.In().SetButton("Fire", true);
  level.Frames(1);
  engine::GameObject* object = level.world->FindByName("Fireball");
  ASSERT_NE(object, nullptr);
  // Read again after six more frames, so the fireball has to live that long.
  const SimpleBullet& shot = *object->GetComponent<SimpleBullet>();
  EXPECT_LT(shot.InitialVelocity.x, -15.0f);
  const float from = shot.GetTransform().Position().x;
  level.Frames(6);
  // Six frames last a tenth of a second, so ten times the distance is the speed per second.
  const float speed = (shot.GetTransform().Position().x - from) * 10.0f;
  // Both parts are added as magnitudes and then turned left; a running speed taken off the
  // fireball's own would fail here.
  EXPECT_NEAR(speed, -(std::abs(shot.InitialVelocity.x) + shot.Speed), 1e-3f);
}

}  // namespace
