// A recorded walk through the shipped Level1 gives the same outcome on every run.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/InputScript.hpp"
#include "engine/JsonLine.hpp"
#include "engine/World.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/player/InputManager.hpp"
#include "game/scenes/GameSetup.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 360;
// Where the walk ends: beyond the two-high block at x 28-33, short of the first enemy at 38, on
// the ground (its top at y = -11; the small body's middle 0.475 above it).
constexpr float kPastTheBlock = 33.0f;
constexpr float kShortOfTheEnemy = 37.0f;
constexpr float kStandingY = -11.0f + 0.475f;

struct Outcome {
  std::string summary;
  engine::Vec3 at{0.0f};
  bool dead = true;
  std::string error;
};

Outcome Replay() {
  Outcome outcome;
  engine::Resources resources{std::string(GAME_SOURCE_DIR) + "/assets"};
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", 1);
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  auto loaded = engine::InputScript::Load(std::string(GAME_TEST_DATA) + "/player/level1_replay.txt", world.GetInput());
  if (auto* error = std::get_if<std::string>(&loaded)) {
    outcome.error = *error;
    return outcome;
  }
  engine::InputScript& script = std::get<engine::InputScript>(loaded);
  world.LoadScene("Game");
  // The level's input component turns the script's names into the player's requests.
  bool hasInput = false;
  for (const auto& o : world.Objects()) hasInput = hasInput || o->GetComponent<InputManager>();
  if (!hasInput) world.CreateObject("Input").AddComponent<InputManager>();
  engine::GameObject* object = world.FindWithTag("Player");
  CharacterBehavior* player = object ? object->GetComponent<CharacterBehavior>() : nullptr;
  if (!player) {
    outcome.error = "the Game scene has no player";
    return outcome;
  }
  for (int frame = 0; frame < kFrames; ++frame) {
    script.Apply(static_cast<std::uint64_t>(frame), world.GetInput());
    world.Frame(kFrame);
  }
  engine::JsonLine summary;
  scenes::AddSummary(world, summary);
  outcome.summary = summary.Str();
  outcome.at = player->GetTransform().Position();
  outcome.dead = player->IsDead();
  return outcome;
}

TEST(PlayerReplay, ARecordedWalkThroughLevel1EndsTheSameWayEveryTime) {
  const Outcome first = Replay();
  ASSERT_TRUE(first.error.empty()) << first.error;
  EXPECT_FALSE(first.dead);
  EXPECT_GT(first.at.x, kPastTheBlock) << first.summary;
  EXPECT_LT(first.at.x, kShortOfTheEnemy) << first.summary;
  EXPECT_NEAR(first.at.y, kStandingY, 1e-3f) << first.summary;
  EXPECT_NE(first.summary.find("\"state\":\"alive\",\"hearts\":3"), std::string::npos) << first.summary;

  const Outcome second = Replay();
  EXPECT_EQ(first.summary, second.summary);
}

}  // namespace
