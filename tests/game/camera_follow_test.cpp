#include "game/player/CameraController.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/Config.hpp"
#include "game/level/LevelLoad.hpp"
#include "tests/game/input_level_fixture.hpp"

namespace {

using testing_level::PlayedLevel;

constexpr float kHalfViewWidth = 7.0f * engine::kViewAspect;  // orthographic size 7

// --- the smoothing step -----------------------------------------------------------------------

engine::Vec3 Ease(engine::Vec3 from, engine::Vec3 goal, float smoothTime, float seconds, engine::Vec3& velocity) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds / engine::kFixedStep)); ++i) {
    from = CameraController::SmoothDamp(from, goal, velocity, smoothTime, engine::kFixedStep);
  }
  return from;
}

TEST(CameraSmoothing, ClosesMostOfAGapInAboutTheSmoothingTime) {
  struct Case {
    const char* name;
    float smoothTime;
    float seconds;
    float minShare, maxShare;  // of the gap closed
  };
  // A critically damped ease covers 1 - 3/e^2, about 60 %, of a step in its smoothing time.
  const Case cases[] = {
      {"one smoothing time", 0.3f, 0.3f, 0.55f, 0.65f},
      {"three smoothing times", 0.3f, 0.9f, 0.97f, 1.0f},
      {"slower smoothing, same share", 0.6f, 0.6f, 0.55f, 0.65f},
      {"a smoothing time of 0 is all but there in one step", 0.0f, 0.02f, 0.999f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Vec3 velocity(0.0f);
    const engine::Vec3 at = Ease({0, 0, -10}, {10, 0, -10}, c.smoothTime, c.seconds, velocity);
    EXPECT_GE(at.x / 10.0f, c.minShare);
    EXPECT_LE(at.x / 10.0f, c.maxShare);
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(velocity.x));
  }
}

TEST(CameraSmoothing, AStepThatWouldPassTheGoalStopsOnIt) {
  engine::Vec3 velocity(50.0f, 0.0f, 0.0f);  // racing towards a goal just ahead
  const engine::Vec3 at = CameraController::SmoothDamp({0, 0, 0}, {0.1f, 0, 0}, velocity, 0.3f, 0.02f);
  EXPECT_EQ(at, engine::Vec3(0.1f, 0, 0));
  EXPECT_EQ(velocity, engine::Vec3(0.0f));
}

// --- following in a level ---------------------------------------------------------------------

TEST(CameraFollow, TheViewBoxIsTheStartViewAndStaysPut) {
  PlayedLevel level;
  const engine::Vec3 start = level.CameraAt();
  const engine::Bounds box = level.Camera().CameraBounds;
  EXPECT_NEAR(box.Size().x, 2.0f * kHalfViewWidth, 1e-4f);
  EXPECT_NEAR(box.Size().y, 43.0f, 1e-4f);
  EXPECT_NEAR(box.Center().x, start.x, 1e-4f);
  EXPECT_NEAR(box.Center().y, start.y, 1e-4f);
  EXPECT_TRUE(level.Camera().FollowsPlayer);

  level.PlayerObject().GetTransform().SetPosition({40, -11.5f, 0});
  level.Run(2.0);
  EXPECT_GT(level.CameraAt().x, start.x + 20.0f);
  EXPECT_EQ(level.Camera().CameraBounds, box);
}

// The camera's height is the level's: 2.5 above the floor the map's player start stands on (the
// bottom of its tile), wherever the map puts it, and the view box (where falling out kills) goes
// with it.
TEST(CameraHeight, StandsOverTheFloorUnderThePlayersStart) {
  struct Case {
    const char* name;
    int map;
    float cameraY;
  };
  const Case cases[] = {
      {"the floor at y -12", 1, -9.5f},
      {"the floor at y -40, in a map 50 rows deep", 4, -37.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayedLevel level(c.map);
    EXPECT_FLOAT_EQ(level.CameraAt().y, c.cameraY);
    EXPECT_FLOAT_EQ(level.Camera().CameraBounds.Center().y, c.cameraY);
    level.Run(1.0);
    EXPECT_FALSE(level.Player().IsDead()) << "inside the view box";
    EXPECT_FLOAT_EQ(level.CameraAt().y, c.cameraY) << "and there it stays";
  }
}

TEST(CameraFollow, AWalkingPlayerPullsTheCameraWithALagOfTheSmoothingTime) {
  PlayedLevel level;
  const engine::Vec3 start = level.CameraAt();
  level.In().SetAxis("Horizontal", 1.0f);
  level.Run(4.0);
  const float speed = 8.0f;  // walking
  const float lag = level.PlayerAt().x - level.CameraAt().x;
  EXPECT_NEAR(lag, speed * level.Camera().CameraSpeed, 0.3f);
  // Height and depth are the start's: following never changes them.
  EXPECT_EQ(level.CameraAt().y, start.y);
  EXPECT_NEAR(level.CameraAt().z, start.z, 1e-5f);
}

TEST(CameraFollow, APlayerLeftOfTheCentreNeverPullsTheCameraBack) {
  PlayedLevel level;
  level.PlayerObject().GetTransform().SetPosition({30, -11.5f, 0});
  level.Run(2.0);
  const float reached = level.CameraAt().x;
  level.PlayerObject().GetTransform().SetPosition({reached - 5.0f, -11.5f, 0});
  level.Run(1.0);
  EXPECT_EQ(level.CameraAt().x, reached);
}

TEST(CameraFollow, StopsWhereTheViewsRightEdgeMeetsTheExitOrTheRightmostBarrier) {
  struct Case {
    const char* name;
    int map;
    std::optional<float> stopAt;  // the x the view's right edge stops at
  };
  const Case cases[] = {
      {"no exit, no barrier: follows to the end", 1, std::nullopt},
      {"the exit", 2, 60.0f},
      {"the rightmost barrier, before the exit", 3, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayedLevel level(c.map);
    level.PlayerObject().GetTransform().SetPosition({70, -11.5f, 0});
    level.Run(4.0);
    const float rightEdge = level.CameraAt().x + kHalfViewWidth;
    if (c.stopAt) {
      EXPECT_FALSE(level.Camera().FollowsPlayer);
      // It stops in the first step that reaches the mark: at most one step's scroll past it
      // (under 2 units even at its fastest here).
      EXPECT_GE(rightEdge, *c.stopAt);
      EXPECT_LT(rightEdge, *c.stopAt + 2.0f);
      // Switched back on, the next step switches it off again before it moves.
      level.Camera().FollowsPlayer = true;
      const float stopped = level.CameraAt().x;
      level.Run(0.5);
      EXPECT_EQ(level.CameraAt().x, stopped);
    } else {
      EXPECT_TRUE(level.Camera().FollowsPlayer);
      EXPECT_NEAR(level.CameraAt().x, 70.0f, 0.05f);
    }
  }
}

TEST(CameraFollow, JumpCameraMovesAtOnceAndFollowingGoesOnFromThere) {
  PlayedLevel level;
  level.Camera().JumpCamera({50, -3, -10});
  EXPECT_EQ(level.CameraAt(), engine::Vec3(50, -3, -10));
  // The player is behind the new centre: the camera stays where it was put.
  level.Run(0.5);
  EXPECT_EQ(level.CameraAt(), engine::Vec3(50, -3, -10));
  level.PlayerObject().GetTransform().SetPosition({60, -11.5f, 0});
  level.Run(2.0);
  EXPECT_NEAR(level.CameraAt().x, 60.0f, 0.1f);
  EXPECT_EQ(level.CameraAt().y, -3.0f);
}

}  // namespace
