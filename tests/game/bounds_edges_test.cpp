#include "game/player/PlayerBounds.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/Collider.hpp"
#include "engine/Config.hpp"
#include "game/core/LevelManager.hpp"
#include "game/scenes/PlayerTemplate.hpp"
#include "game/scenes/PlayerTools.hpp"
#include "tests/game/input_level_fixture.hpp"

namespace {

using testing_level::PlayedLevel;
using Edge = PlayerBounds::BoundsBehavior;

// The view box of the level: the start view (the map's left edge at the view's left), 43 high
// about the camera's height over the floor the player starts on (y -12); and the small player's
// half body.
namespace tuning = scenes::player_tools_tuning;
constexpr float kCameraHeight = -12.0f + tuning::kCameraAboveTheFloor;
constexpr float kTop = kCameraHeight + 21.5f;
constexpr float kBottom = kCameraHeight - 21.5f;
constexpr float kRight = 2.0f * tuning::kOrthographicSize * engine::kViewAspect;
constexpr float kLeft = 0.0f;
constexpr float kHalfW = 0.5f * scenes::player_tuning::kSmallBody.x;
constexpr float kHalfH = 0.5f * scenes::player_tuning::kSmallBody.y;
constexpr float kUnderBox = kBottom - 1.5f;

struct Edges {
  Edge above = Edge::Nothing, below = Edge::Nothing, left = Edge::Nothing, right = Edge::Nothing;
};

PlayerBounds& SetEdges(PlayedLevel& level, const Edges& e) {
  auto& bounds = *level.PlayerObject().GetComponent<PlayerBounds>();
  bounds.Above = e.above;
  bounds.Below = e.below;
  bounds.Left = e.left;
  bounds.Right = e.right;
  return bounds;
}

TEST(PlayerBounds, HoldsOrKillsAtEachEdge) {
  struct Case {
    const char* name;
    Edges edges;
    engine::Vec2 placed;
    // The coordinate an edge sets: the body's side on the edge's line. Unset: x is left as
    // placed, y is left to the fall.
    std::optional<float> x, y;
    int hearts;
  };
  const Case cases[] = {
      {"top, held under it", {.above = Edge::Constrain}, {5, 20}, {}, kTop - kHalfH, 3},
      {"bottom, held on it", {.below = Edge::Constrain}, {5, kUnderBox}, {}, kBottom + kHalfH, 3},
      {"start view's right side, held left of it", {.right = Edge::Constrain}, {30, -11.5f}, kRight - kHalfW, {}, 3},
      {"view's left edge, held right of it", {.left = Edge::Constrain}, {-1, -11.5f}, kLeft + kHalfW, {}, 3},
      {"inside the box, left alone",
       {Edge::Constrain, Edge::Constrain, Edge::Constrain, Edge::Constrain},
       {5, -11.5f},
       {},
       {},
       3},
      {"bottom, killed on it", {.below = Edge::Kill}, {5, kUnderBox}, {}, kBottom + kHalfH, 2},
      {"top, killed under it", {.above = Edge::Kill}, {5, 20}, {}, kTop - kHalfH, 2},
      {"left, killed at it", {.left = Edge::Kill}, {-1, -11.5f}, kLeft + kHalfW, {}, 2},
      {"two killing edges at once cost one heart",
       {.below = Edge::Kill, .left = Edge::Kill},
       {-1, kUnderBox},
       kLeft + kHalfW,
       kBottom + kHalfH,
       2},
      {"no behaviour at any edge", {}, {-1, kUnderBox}, {}, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayedLevel level;
    level.Registry()._heart = 3;
    SetEdges(level, c.edges);
    level.PlayerObject().GetTransform().SetPosition({c.placed, 0});
    level.Frames(1);
    const engine::Vec3 at = level.PlayerAt();
    EXPECT_NEAR(at.x, c.x.value_or(c.placed.x), 1e-4f);
    if (c.y) {
      EXPECT_NEAR(at.y, *c.y, 1e-4f);
    }
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_EQ(level.Registry()._heart, c.hearts);
    EXPECT_EQ(level.Player().IsDead(), c.hearts < 3);
  }
}

TEST(PlayerBounds, ADeadPlayerIsNotTestedAgain) {
  PlayedLevel level;
  level.Registry()._heart = 3;
  SetEdges(level, {.below = Edge::Kill});
  level.PlayerObject().GetTransform().SetPosition({5, kUnderBox, 0});
  level.Frames(1);
  ASSERT_TRUE(level.Player().IsDead());
  // Out of the box again while dying: neither held on the edge nor killed again.
  level.PlayerObject().GetTransform().SetPosition({5, -40, 0});
  level.Frames(1);
  EXPECT_LT(level.PlayerAt().y, kBottom);
  EXPECT_TRUE(level.Player().IsDead());
  EXPECT_EQ(level.Registry()._heart, 2);
  level.Run(1.8);
  EXPECT_EQ(level.Registry()._heart, 2);
  // Back at the checkpoint two seconds after the death.
  level.Run(0.2);
  EXPECT_FALSE(level.Player().IsDead());
  EXPECT_EQ(level.Registry()._heart, 2);
}

TEST(PlayerBounds, TheLevelsPlayerWalkingLeftStopsWithItsSideOnTheViewsEdge) {
  PlayedLevel level;  // the template's own edge settings
  level.In().SetAxis("Horizontal", -1.0f);
  level.Run(1.0);
  EXPECT_NEAR(level.PlayerAt().x, kLeft + kHalfW, 1e-4f);
  EXPECT_FALSE(level.Player().IsDead());
}

TEST(PlayerBounds, TheLevelsPlayerFallingOutOfTheBottomDies) {
  PlayedLevel level;
  level.Registry()._heart = 3;
  level.PlayerObject().GetTransform().SetPosition({5, kBottom - 1.0f, 0});
  level.Frames(1);
  EXPECT_TRUE(level.Player().IsDead());
  EXPECT_EQ(level.Registry()._heart, 2);
}

TEST(PlayerBounds, WithoutACameraTheyStayInactive) {
  engine::World world;
  engine::GameObject& player = world.CreateObject("Player");
  player.SetTag("Player");
  player.AddComponent<engine::BoxCollider>(engine::Vec2(0.75f, 0.95f));
  player.AddComponent<CharacterBehavior>();  // without a controller it never moves itself
  auto& bounds = player.AddComponent<PlayerBounds>();
  bounds.Above = bounds.Below = bounds.Left = bounds.Right = Edge::Constrain;
  player.GetTransform().SetPosition({-500, 900, 0});
  for (int i = 0; i < 3; ++i) world.Frame(testing_level::kFrame);
  EXPECT_EQ(player.GetTransform().Position(), engine::Vec3(-500, 900, 0));
}

}  // namespace
