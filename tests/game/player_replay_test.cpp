// A recorded run through Level1 as it was when recorded (the fixed map of tests/data/levels),
// played through the Game scene's own input, gives the same outcome on every run: a fall into the
// first pit, the death and the respawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/InputScript.hpp"
#include "engine/JsonLine.hpp"
#include "engine/World.hpp"
#include "game/core/LevelManager.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/player/InputManager.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/game/fixture_levels.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 1050;
// The map's start ("player" object at pixel x 96).
constexpr float kStartX = 3.0f;
// The first pit: between the ground's end at x 67 and its start again at 69, below its top at
// y = -11; the small body's middle stands 0.475 above the ground.
constexpr float kPitLeft = 67.0f;
constexpr float kPitRight = 69.0f;
constexpr float kGroundTop = -11.0f;
constexpr float kStandingY = kGroundTop + 0.475f;

struct Outcome {
  std::string summary;
  engine::Vec3 at{0.0f};
  bool dead = true;
  engine::Vec3 diedAt{0.0f};
  int deaths = 0;
  float highestWhileDead = -1e9f;
  engine::Vec3 checkpoint{-1.0f};
  std::string error;
};

Outcome Replay() {
  Outcome outcome;
  const engine::Resources resources = test::FixtureLevels();
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", 1);
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  auto loaded = engine::InputScript::Load(std::string(GAME_TEST_DATA) + "/player/level1_replay.txt", world.GetInput());
  if (!loaded) {
    outcome.error = loaded.Error().ToString();
    return outcome;
  }
  engine::InputScript& script = *loaded;
  world.LoadScene("Game");
  // The scene's own input component turns the script's names into the player's requests.
  const bool hasInput = std::any_of(world.Objects().begin(), world.Objects().end(),
                                    [](const auto& o) { return o->template GetComponent<InputManager>() != nullptr; });
  engine::GameObject* object = world.FindWithTag("Player");
  CharacterBehavior* player = object ? object->GetComponent<CharacterBehavior>() : nullptr;
  if (!hasInput || !player) {
    outcome.error = hasInput ? "the Game scene has no player" : "the Game scene has no input";
    return outcome;
  }
  for (int frame = 0; frame < kFrames; ++frame) {
    script.Apply(static_cast<std::uint64_t>(frame), world);
    const bool wasDead = player->IsDead();
    world.Frame(kFrame);
    const engine::Vec3 at = player->GetTransform().Position();
    if (player->IsDead() && !wasDead) {
      ++outcome.deaths;
      outcome.diedAt = at;
    }
    if (player->IsDead()) outcome.highestWhileDead = std::max(outcome.highestWhileDead, at.y);
  }
  engine::JsonLine summary;
  scenes::AddSummary(world, summary);
  outcome.summary = summary.Str();
  outcome.at = player->GetTransform().Position();
  outcome.dead = player->IsDead();
  if (const LevelManager* level = LevelManager::Instance(world)) outcome.checkpoint = level->currentCheckPoint;
  return outcome;
}

TEST(PlayerReplay, ARecordedRunIntoTheFirstPitOfLevel1EndsTheSameWayEveryTime) {
  const Outcome first = Replay();
  ASSERT_TRUE(first.error.empty()) << first.error;
  EXPECT_EQ(first.deaths, 1) << first.summary;
  EXPECT_GT(first.diedAt.x, kPitLeft) << "died in the pit";
  EXPECT_LT(first.diedAt.x, kPitRight);
  EXPECT_LT(first.diedAt.y, kGroundTop - 3.0f) << "down at the spikes";
  EXPECT_GT(first.highestWhileDead, first.diedAt.y + 10.0f) << "the death pop rises, though it died on the wall";

  EXPECT_FALSE(first.dead);
  EXPECT_EQ(first.checkpoint.x, kStartX) << "no checkpoint reached: the map's start is the one in force";
  EXPECT_NEAR(first.at.x, kStartX, 1e-4f) << "respawned there " << first.summary;
  EXPECT_NEAR(first.at.y, kStandingY, 1e-3f) << first.summary;
  EXPECT_NE(first.summary.find("\"state\":\"alive\",\"hearts\":2"), std::string::npos) << first.summary;

  const Outcome second = Replay();
  EXPECT_EQ(first.summary, second.summary);
  EXPECT_EQ(first.diedAt, second.diedAt);
}

}  // namespace
