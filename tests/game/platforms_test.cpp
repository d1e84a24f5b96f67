// Crumbling blocks, falling platforms and the moving platforms of every platform layer, in the
// "Game" scene on a small map, as the level builder and the templates set them up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Renderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/FallDown.hpp"
#include "game/enemies/GiveDamageToPlayer.hpp"
#include "game/enemies/Snail.hpp"
#include "game/objects/MovingPlatform.hpp"
#include "game/objects/StandBlock.hpp"
#include "game/physics/CharacterController2D.hpp"
#include "game/physics/PathMovement.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/scenes/PlatformTemplates.hpp"
#include "tests/game/gadget_fixture.hpp"

namespace {

using namespace gadget_test;

engine::Sprite Stage(int i) {
  engine::Sprite sprite;
  sprite.sheet = "stage" + std::to_string(i);
  sprite.width = sprite.height = 16;
  return sprite;
}

// The look a crumbling block shows: its stage, or -1 once it is gone.
int ShownStage(const GameObject& block) {
  if (!block.IsActiveSelf()) return -1;
  const auto* renderer = block.GetComponentInChildren<engine::SpriteRenderer>();
  for (int i = 0; i < 3; ++i) {
    if (renderer && renderer->sprite == Stage(i)) return i;
  }
  return -2;
}

GameObject& CrumblingBlock(GadgetLevel& level, Vec3 at) {
  GameObject& block = level.Spawn("StandDestroyBlock", at);
  // Pictures of its own, to tell the stages apart (the test world has no art).
  block.GetComponent<StandBlock>()->frame = {Stage(0), Stage(1), Stage(2)};
  return block;
}

TEST(CrumblingBlock, CracksTwiceThenGoesOneStageEveryStepOfTimeFromTheFirstTouch) {
  GadgetLevel level;
  GameObject& block = CrumblingBlock(level, {10, -10, 0});
  level.Frames(1);
  EXPECT_EQ(ShownStage(block), 0);
  level.Seconds(1.0);
  EXPECT_EQ(ShownStage(block), 0) << "nothing touched it";

  level.PutPlayer(10.5f, -10.0f);  // on its top
  level.Frames(1);                 // the step that finds the touch
  const float stage = scenes::platform_tuning::kCrumbleStage;
  struct Case {
    float seconds;  // since the touch
    int shown;
  };
  const Case cases[] = {{stage - 0.05f, 0},     {stage + 0.05f, 1},     {2 * stage - 0.05f, 1},
                        {2 * stage + 0.05f, 2}, {3 * stage - 0.05f, 2}, {3 * stage + 0.05f, -1}};
  float elapsed = 0.0f;
  for (const Case& c : cases) {
    level.Seconds(c.seconds - elapsed);
    elapsed = c.seconds;
    EXPECT_EQ(ShownStage(block), c.shown) << c.seconds << " s after the touch";
  }
  level.Seconds(2.0);
  EXPECT_FALSE(block.IsActiveSelf()) << "it never comes back";
  EXPECT_LT(level.Feet(), -10.5f) << "the player fell through where it was";
}

// A body on the block at x 30, carrying a switched-off CharacterController2D if asked.
void BodyOnTheBlock(GadgetLevel& level, bool carries) {
  GameObject& body = level.world->CreateObject("body");
  body.SetLayer(physics::kEnemies);
  body.GetTransform().SetPosition({30.5f, -9.5f, 0.0f});
  body.AddComponent<engine::BoxCollider>(Vec2(1.0f)).SetTrigger(true);
  if (carries) body.AddComponent<CharacterController2D>().SetEnabled(false);
}

TEST(CrumblingBlock, OnlyABodyCarryingACharacterControllerCrumblesIt) {
  for (const bool carries : {false, true}) {
    GadgetLevel level;
    GameObject& block = CrumblingBlock(level, {30, -10, 0});
    BodyOnTheBlock(level, carries);
    level.Seconds(4 * scenes::platform_tuning::kCrumbleStage);
    EXPECT_EQ(block.IsActiveSelf(), !carries) << (carries ? "with" : "without") << " a controller";
  }
}

TEST(CrumblingBlock, ALaterTouchNeverShowsAnEarlierStageAgain) {
  GadgetLevel level;
  GameObject& block = CrumblingBlock(level, {30, -10, 0});
  const float stage = scenes::platform_tuning::kCrumbleStage;
  BodyOnTheBlock(level, true);
  level.Seconds(1.5f * stage);
  ASSERT_EQ(ShownStage(block), 1);
  BodyOnTheBlock(level, true);  // its own crumbling, a stage and a half behind the first
  level.Seconds(1.2f * stage);  // the first has cracked it further; the second's first stage is due
  EXPECT_EQ(ShownStage(block), 2);
  level.Seconds(0.5f * stage);
  EXPECT_EQ(ShownStage(block), -1) << "the first touch's crumbling still ends it";
}

TEST(FallingPlatform, DropsOnceThePlayerTouchesItAndLeavesTheLevelBelowIt) {
  GadgetLevel level;
  GameObject& platform = level.Spawn("GravityPlatform", {20, -7, 0});
  level.Seconds(1.0);
  EXPECT_EQ(platform.GetTransform().Position().y, -7.0f) << "it waits for the player";

  level.PutPlayer(21.0f, -6.9f);
  level.Frames(10);  // lands, touches
  ASSERT_TRUE(platform.GetComponent<FallDown>()->IsFalling());
  const float from = platform.GetTransform().Position().y;
  level.Seconds(1.0);
  EXPECT_NEAR(platform.GetTransform().Position().y, from - scenes::platform_tuning::kFallSpeed, 0.1f);
  level.Seconds((25.0 - 7.0) / scenes::platform_tuning::kFallSpeed);
  EXPECT_FALSE(platform.IsActiveSelf()) << "gone below the level";
}

// At 60 frames a second the player rides a falling platform as a moving one: carried on its top
// and grounded in every frame, and every jump press jumps, as it does from the floor.
TEST(FallingPlatform, CarriesItsRiderWhoseEveryJumpPressJumps) {
  constexpr float kFrame = 1.0f / 60.0f;
  const auto frames = [](GadgetLevel& level, int n) {
    for (int i = 0; i < n; ++i) level.world->Frame(kFrame);
  };
  const auto top = [](const GameObject& platform) {
    return platform.GetComponent<engine::BoxCollider>()->WorldBounds().max.y;
  };
  {
    SCOPED_TRACE("riding");
    GadgetLevel level;
    GameObject& platform = level.Spawn("GravityPlatform", {20, -7, 0});
    level.PutPlayer(21.0f, -6.9f);
    frames(level, 12);
    ASSERT_TRUE(platform.GetComponent<FallDown>()->IsFalling());
    const float from = top(platform);
    int grounded = 0;
    for (int i = 0; i < 48; ++i) {
      frames(level, 1);
      if (level.controller->State.IsGrounded()) ++grounded;
      EXPECT_NEAR(level.Feet(), top(platform), 1e-3f) << "frame " << i;
    }
    EXPECT_EQ(grounded, 48);
    EXPECT_LT(top(platform), from - 2.0f) << "it fell, its rider with it";
  }
  // A press in each of twelve frames in a row (the frames fall on the physics steps in every
  // way there is), on the floor and on the falling platform.
  for (const bool falling : {false, true}) {
    int jumps = 0;
    for (int offset = 0; offset < 12; ++offset) {
      SCOPED_TRACE(testing::Message() << (falling ? "falling platform" : "floor") << ", press " << offset);
      GadgetLevel level;
      GameObject& platform = level.Spawn("GravityPlatform", {20, -7, 0});
      if (falling) {
        level.PutPlayer(21.0f, -6.9f);
      } else {
        level.PutPlayer(10.0f, kGroundTop);
      }
      frames(level, 12 + offset);
      ASSERT_TRUE(level.controller->State.IsGrounded());
      const float ground = falling ? top(platform) : kGroundTop;
      level.player->JumpStart();
      frames(level, 20);
      const float ground20 = falling ? top(platform) : kGroundTop;
      if (level.Feet() > std::max(ground, ground20) + 1.5f) ++jumps;
    }
    EXPECT_EQ(jumps, 12) << (falling ? "from the falling platform" : "from the floor");
  }
}

TEST(FallingPlatform, ABodyThatIsNotThePlayerLeavesItInPlace) {
  GadgetLevel level;
  GameObject& platform = level.Spawn("GravityPlatform", {20, -7, 0});
  GameObject& body = level.world->CreateObject("walker");
  body.SetLayer(physics::kEnemies);
  body.GetTransform().SetPosition({21.0f, -6.5f, 0.0f});
  body.AddComponent<engine::BoxCollider>(Vec2(1.0f)).SetTrigger(true);
  body.AddComponent<CharacterController2D>().SetEnabled(false);
  level.Seconds(1.0);
  EXPECT_FALSE(platform.GetComponent<FallDown>()->IsFalling());
}

// A solid platform coming down onto what stands on the floor under it: the player loses a heart,
// as at a trap; an enemy is knocked out.
TEST(MovingPlatforms, ACrushedPlayerLosesAHeartACrushedEnemyIsKnockedOut) {
  for (const char* crushed : {"Player", "Beetle", "Snail"}) {
    SCOPED_TRACE(crushed);
    GadgetLevel level;
    level.Registry()._heart = 3;
    GameObject& platform = level.Box({24, -8}, {37, -7.75f}, physics::kMovingPlatforms, "lift");
    auto& path = platform.AddComponent<PathMovement>();
    path.Path = {{0, 0, 0}, {0, -4, 0}};
    path.Speed = 2.0f;
    GameObject* enemy = nullptr;
    if (std::string(crushed) == "Player") {
      level.PutPlayer(30.5f, kGroundTop);
    } else {
      enemy = &level.Spawn(crushed, {30.5f, kGroundTop + 1.0f, 0.0f});
    }
    level.Seconds(2.0);
    if (!enemy) {
      EXPECT_EQ(level.Registry()._heart, 2);
      EXPECT_TRUE(level.player->IsDead());
    } else if (const auto* snail = enemy->GetComponent<Snail>()) {
      EXPECT_TRUE(snail->IsDead());
    } else {
      EXPECT_TRUE(enemy->GetComponent<GiveDamageToPlayer>()->IsKnockedOut());
    }
  }
}

// Each moving kind: its look of the map's layer, its layer, whether it waits for a rider, and the
// points (offsets from where it was spawned) it reaches in its first seconds.
struct MovingCase {
  const char* layer;
  const char* templateName;
  MovingPlatform::Type kind;
  int physicsLayer;
  float width;
  bool waitsForRider;
  std::vector<Vec2> reached;
};

std::vector<MovingCase> MovingCases() {
  using Type = MovingPlatform::Type;
  constexpr int oneWay = physics::kMovingOneWayPlatforms;
  constexpr int solid = physics::kMovingPlatforms;
  return {
      {"platform_vertical", "VerticalPlatform", Type::Vertical, oneWay, 2, false, {{0, 0}, {0, 4}, {0, 0}}},
      {"platform_vertical_multiple",
       "VerticalMultiplePlatform",
       Type::Vertical,
       oneWay,
       3,
       false,
       {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 4}}},
      {"platform_motor", "MotorPlatform", Type::Vertical, solid, 2, true, {}},
      {"platform_motor_big", "MotorBigPlatform", Type::Vertical, solid, 4, true, {}},
      {"platform_horizontal", "HorizontalPlatform", Type::horizontal, solid, 2, false, {{0, 0}, {3, 0}, {0, 0}}},
      {"platform_zigzag",
       "ZigzagPlatform",
       Type::zigzag,
       solid,
       2,
       false,
       {{0, 0}, {2, 2}, {4, 0}, {6, 2}, {8, 0}, {6, 2}}},
  };
}

// Where the platform stands, as an offset from `start`, each time it turns to its next point
// within `seconds` (a point counts as reached a tenth of a unit short of it).
std::vector<Vec2> Reached(GadgetLevel& level, const PathMovement& path, Vec3 start, double seconds) {
  std::vector<Vec2> reached;
  int index = -1;
  for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
    level.Frames(1);
    if (path.CurrentIndex() != index) {
      reached.push_back(Vec2(path.GetTransform().Position() - start));
      index = path.CurrentIndex();
    }
  }
  return reached;
}

TEST(MovingPlatforms, EveryLayerGetsItsOwnTemplateAtItsObject) {
  GadgetLevel level("platforms.tmx");
  float x = 10.0f;
  for (const MovingCase& c : MovingCases()) {
    SCOPED_TRACE(c.layer);
    GameObject* platform = level.world->FindByName(c.templateName);
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->GetComponent<MovingPlatform>()->currentType, c.kind);
    EXPECT_EQ(platform->Layer(), c.physicsLayer);
    EXPECT_EQ(platform->GetComponent<engine::BoxCollider>()->WorldBounds().Size().x, c.width);
    EXPECT_EQ(platform->GetComponent<PathMovement>()->OnlyMovesWhenPlayerIsColliding, c.waitsForRider);
    // Spawned a few frames ago: the kinds without a first pause have barely set off.
    EXPECT_NEAR(platform->GetTransform().Position().x, x, 0.5f);
    EXPECT_NEAR(platform->GetTransform().Position().y, -8.0f, 0.5f);
    x += 10.0f;
    if (std::string(c.layer) == "platform_horizontal") x += 10.0f;  // the falling platform's place
  }
  ASSERT_NE(level.world->FindByName("GravityPlatform"), nullptr);
  EXPECT_EQ(level.world->FindByName("GravityPlatform")->GetTransform().Position(), Vec3(60, -8, 0));
}

TEST(MovingPlatforms, EachKindFollowsItsPath) {
  for (const MovingCase& c : MovingCases()) {
    SCOPED_TRACE(c.templateName);
    GadgetLevel level;
    const Vec3 start{30, -4, 0};
    GameObject& platform = level.Spawn(c.templateName, start);
    const auto reached = Reached(level, *platform.GetComponent<PathMovement>(), start, 12.0);
    ASSERT_GE(reached.size(), c.reached.size()) << "reached " << reached.size() << " points";
    for (std::size_t i = 0; i < c.reached.size(); ++i) {
      EXPECT_NEAR(reached[i].x, c.reached[i].x, 0.11f) << "point " << i;
      EXPECT_NEAR(reached[i].y, c.reached[i].y, 0.11f) << "point " << i;
    }
    if (c.waitsForRider) {
      EXPECT_EQ(platform.GetTransform().Position(), start) << "no rider, no motion";
    }
  }
}

TEST(MovingPlatforms, AMotorRunsWhileThePlayerRidesItAndStopsWhenTheRiderLeaves) {
  for (const char* name : {"MotorPlatform", "MotorBigPlatform"}) {
    SCOPED_TRACE(name);
    GadgetLevel level;
    const Vec3 start{20, -9, 0};
    GameObject& platform = level.Spawn(name, start);
    level.PutPlayer(21.0f, -8.9f);
    level.Seconds(2.0);
    const float risen = platform.GetTransform().Position().y - start.y;
    EXPECT_GT(risen, 1.0f);
    EXPECT_NEAR(level.Feet(), platform.GetTransform().Position().y, 0.05f) << "the rider goes up with it";

    level.PutPlayer(10.0f, kGroundTop);  // off it
    level.Frames(2);
    const float left = platform.GetTransform().Position().y;
    level.Seconds(1.0);
    EXPECT_EQ(platform.GetTransform().Position().y, left);
  }
}

}  // namespace
