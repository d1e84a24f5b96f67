// The hazard templates: the droppers on tests/data/enemies/droppers.tmx (a spider in the tile
// from (12, -9), a fireball in the tile from x 30) and the spinners on spinners.tmx (a saw in
// the tile from x 12, a chain whose hub is in the tile from (30, -10)), over a floor whose top
// is y = -14.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemy_kinds_fixture.hpp"

namespace {

using enemy_kinds::Arena;
using enemy_kinds::ExpectBetween;
using enemy_kinds::Vec2;

TEST(HazardTemplates, TheSpiderDropsAndClimbsTheFireballLeapsAndFallsTheSawRunsRightAndBack) {
  struct Case {
    const char* map;
    const char* object;
    Vec2 start;
    Vec2 end;
  };
  const Case cases[] = {
      {"droppers.tmx", "Spider body", {12.5f, -9.5f}, {12.5f, -13.0f}},
      {"droppers.tmx", "FireballHazard flame", {30.5f, -13.5f}, {30.5f, -9.5f}},
      {"spinners.tmx", "Saw blade", {12.5f, -13.5f}, {15.5f, -13.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    Arena arena(c.map);
    const enemy_kinds::GameObject* object = arena.Named(c.object);
    ASSERT_NE(object, nullptr);
    ExpectBetween(arena.Track(*object, 300), c.start, c.end);
  }
}

TEST(HazardTemplates, TheSawSpinsAndTheChainsBallCirclesItsHub) {
  Arena arena("spinners.tmx");
  const enemy_kinds::GameObject& blade = *arena.Named("Saw blade");
  const enemy_kinds::GameObject& ball = *arena.Named("Chain ball");
  const Vec2 hub(30.5f, -10.5f);
  const auto angle = [&] {
    const Vec2 arm = Vec2(Arena::Where(ball)) - hub;
    EXPECT_NEAR(glm::length(arm), 2.25f, 1e-3f);
    return std::atan2(arm.y, arm.x);
  };
  const float before = angle();
  const float bladeBefore = blade.GetTransform().EulerAngles().z;
  arena.Frames(10);  // a fifth of a second
  EXPECT_NEAR(angle() - before, glm::radians(18.0f), 1e-3f) << "a quarter turn a second, counterclockwise";
  float turned = blade.GetTransform().EulerAngles().z - bladeBefore;
  if (turned > 0.0f) turned -= 360.0f;
  EXPECT_NEAR(turned, -72.0f, 1e-2f) << "a turn a second, clockwise";
}

TEST(HazardTemplates, WalkingIntoTheSawOrStandingUnderTheSpiderHurts) {
  struct Case {
    const char* map;
    const char* script;
    int frames;
  };
  const Case cases[] = {
      {"spinners.tmx", "0 Horizontal 1\n", 80},
      // Under the spider, in time for its first drop.
      {"droppers.tmx", "0 Horizontal 1\n60 Horizontal 0\n", 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    Arena arena(c.map);
    arena.Play(c.script, c.frames);
    EXPECT_EQ(arena.HeartsLost(), 1);
  }
}

}  // namespace
