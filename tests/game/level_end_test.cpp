// Checkpoints, the flag pole and the castle gate in the "Game" scene on flat ground: where the
// player comes back, the camera stopping and the flag coming down, and the level's end.

#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.hpp"
#include "engine/JsonLine.hpp"
#include "game/core/LevelManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/objects/Finish.hpp"
#include "game/player/CameraController.hpp"
#include "game/scenes/GadgetTemplates.hpp"
#include "tests/game/gadget_fixture.hpp"

namespace {

using namespace gadget_test;
namespace tuning = scenes::gadget_tuning;

std::string Summary(GadgetLevel& level) {
  engine::JsonLine summary;
  scenes::AddSummary(*level.world, summary);
  return summary.Str();
}

// Walks right until `done` holds, at most `seconds`.
template <class Done>
void WalkRightUntil(GadgetLevel& level, Done done, double seconds = 5.0) {
  level.player->SetHorizontalMove(1.0f);
  // The condition is tested before each frame, so nothing runs if it holds already. Running out of
  // time is not reported, so a caller that depends on the condition has to check it afterwards.
  for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i) level.Frames(1);
  level.player->SetHorizontalMove(0.0f);
}

TEST(CheckPoint, TheLastOneTouchedIsWhereThePlayerComesBack) {
  GadgetLevel level;
  GameObject& near = level.Spawn("CheckPoint", {10, -10, 0});
  level.Spawn("CheckPoint", {20, -10, 0});
  LevelManager& manager = *LevelManager::Instance(*level.world);
  EXPECT_EQ(manager.currentCheckPoint, Vec3(2, -10, 0)) << "the map's start";
  EXPECT_FALSE(near.GetComponentInChildren<engine::Animator>()->GetBool("Reached"));

  const float passedBoth = 21.0f;
  WalkRightUntil(level, [&] { return level.At().x > passedBoth; });
  EXPECT_EQ(manager.currentCheckPoint, Vec3(20, -10, 0)) << "the later one";
  EXPECT_TRUE(near.GetComponentInChildren<engine::Animator>()->GetBool("Reached"));

  // Stands the player beside the checkpoint at x 10, and the two frames give the touch time to be
  // noticed.
  level.PutPlayer(10.5f, kGroundTop);  // back to the one behind
  level.Frames(2);
  EXPECT_EQ(manager.currentCheckPoint, Vec3(10, -10, 0)) << "one behind the previous wins too";

  // Far from both checkpoints, so that standing at x 10 afterwards can only come from the respawn.
  level.PutPlayer(40.0f, kGroundTop);
  manager.KillPlayer();
  level.Seconds(2.5);
  ASSERT_FALSE(level.player->IsDead());
  EXPECT_EQ(level.At().x, 10.0f) << "respawned at the checkpoint";
  EXPECT_NEAR(level.Feet(), kGroundTop, 0.05f);
}

TEST(Finish, TheFlagPoleStopsTheCameraAndLowersTheFlagWithoutEndingTheLevel) {
  GadgetLevel level;
  GameObject& pole = level.Spawn("Finish", {20, -10, 0});
  // The pole keeps only a handle to its flag, which the world resolves to the object.
  const GameObject& flag = *level.world->Resolve(pole.GetComponent<Finish>()->flagObj);
  const float top = flag.GetTransform().Position().y;
  EXPECT_FLOAT_EQ(top, kGroundTop + tuning::kFlagStartHeight);
  level.Frames(1);
  // The camera has to be following at this point, or the walk below would end before its first
  // step.
  ASSERT_TRUE(level.Registry()._camera->FollowsPlayer);

  WalkRightUntil(level, [&] { return !level.Registry()._camera->FollowsPlayer; });
  ASSERT_FALSE(level.Registry()._camera->FollowsPlayer) << "the pole was reached";
  EXPECT_LT(level.At().x, 20.5f);
  level.Seconds(0.5);
  // The flag comes down evenly over one second, so half a second gives half the drop, with some
  // room for whole frames. After 0.5 + 0.6 = 1.1 seconds it has arrived, and the height can be
  // compared closely.
  EXPECT_NEAR(flag.GetTransform().Position().y, top - 0.5f * Finish::kFlagDrop, 0.2f) << "halfway in half the time";
  level.Seconds(0.6);
  EXPECT_FLOAT_EQ(flag.GetTransform().Position().y, top - Finish::kFlagDrop) << "down in a second, and stays";

  // Touched again: the flag is at the foot of its pole already and goes no further.
  level.PutPlayer(16.0f, kGroundTop);
  // From x 16 the walk to 21 crosses the pole at 20 once more. The wait of 1.5 seconds after it is
  // longer than a whole lowering, so a second drop would show in full.
  level.Frames(2);
  WalkRightUntil(level, [&] { return level.At().x > 21.0f; });
  level.Seconds(1.5);
  EXPECT_FLOAT_EQ(flag.GetTransform().Position().y, top - Finish::kFlagDrop);

  EXPECT_TRUE(level.player->Owner().IsActiveSelf()) << "the level goes on";
  EXPECT_EQ(level.Registry()._uiManager->ShowingPanel(), "");
  EXPECT_FALSE(level.Registry()._camera->FollowsPlayer);
}

TEST(CastleGate, WalkingInEndsTheLevelOnceAndRatesIt) {
  GadgetLevel level;
  // The level number turns up again in the results: the rating is stored under "Star91", and 92
  // becomes both the furthest and the current level.
  level.settings.SetInt("Level", 91);  // the furthest level reached
  level.Spawn("Finish", {20, -10, 0});
  level.Frames(1);
  // Before the gate the summary says that the level is not cleared and leaves the rating out
  // altogether.
  EXPECT_NE(Summary(level).find("\"cleared\":false"), std::string::npos) << Summary(level);
  EXPECT_EQ(Summary(level).find("\"rating\""), std::string::npos);

  // The castle comes with the "Finish" object, so the place of its gate is worked out from the
  // pole's x of 20.
  const float gate = 20.0f + 0.5f + tuning::kCastleOffset;
  // Going in switches the player's object off, and that is the sign waited for here.
  WalkRightUntil(level, [&] { return !level.player->Owner().IsActiveSelf(); });
  ASSERT_FALSE(level.player->Owner().IsActiveSelf()) << "the player went in";
  EXPECT_NEAR(level.At().x, gate, 0.75f) << "in the doorway";
  // The two waits close in on the one-second delay: nothing shows after 0.9 seconds, and the panel
  // is there after 1.1.
  level.Seconds(0.9);
  EXPECT_EQ(level.Registry()._uiManager->ShowingPanel(), "") << "a second after the gate";
  level.Seconds(0.2);
  EXPECT_EQ(level.Registry()._uiManager->ShowingPanel(), "level clear");
  EXPECT_EQ(level.settings.GetInt("Star91"), 3) << "most of the time left";
  EXPECT_EQ(level.settings.GetInt("Level"), 92);
  EXPECT_EQ(level.settings.GetInt("CurrentLevel"), 92);
  EXPECT_NE(Summary(level).find("\"state\":\"finished\""), std::string::npos) << Summary(level);
  EXPECT_NE(Summary(level).find("\"cleared\":true,\"rating\":3"), std::string::npos) << Summary(level);

  // Back at the gate (as nothing in the game can do): the level is not cleared a second time.
  level.world->GetTime().SetTimeScale(1.0f);
  // The gate left the player switched off, so he has to be active again before he can touch it.
  level.player->Owner().SetActive(true);
  level.PutPlayer(gate, kGroundTop);
  // Two seconds outlast the delay before the panel, so a second clearing would have moved the
  // current level on from 92.
  level.Seconds(2.0);
  EXPECT_EQ(level.settings.GetInt("CurrentLevel"), 92);
}

}  // namespace
