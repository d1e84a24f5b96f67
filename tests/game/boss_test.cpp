// The boss of the demonstration level (tests/data/features): a worm marked "boss" with 30 hit
// points in an arena between two columns of barriers (x 50 and 74). Passing the first barrier
// shuts the player in and starts the boss music; the boss's defeat clears the level and opens the
// arena; a boss that falls while the level is lost clears it once a continue brings the player
// back.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/Ui.hpp"
#include "engine/UiPointer.hpp"
#include "engine/World.hpp"
#include "game/ads/SimulatedAdSdk.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/enemies/BossArena.hpp"
#include "game/enemies/Health.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/game/input_level_fixture.hpp"
#include "tests/game/player_fixture.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFloorTop = -24.0f;
constexpr float kFirstBarrier = 50.0f;
constexpr int kVideoFrames = static_cast<int>(ads::SimulatedAdSdk::kVideoSeconds * 60);

struct BossLevel {
  engine::Resources resources{GAME_TEST_DATA "/features"};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;
  engine::UiPointer pointer;

  BossLevel() {
    resources.AddText("Level1", player_test::ReadFixture("../features/features.tmx"));
    settings.SetInt("CurrentLevel", 1);
    settings.SetInt("Level", 1);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    world->LoadScene("Game");
    Run(2.6);  // the map built, the intro's curtain open
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) world->Frame(kFrame);
  }
  engine::GameObject& PlayerObject() const { return *world->FindWithTag("Player"); }
  CharacterBehavior& Player() const { return *PlayerObject().GetComponent<CharacterBehavior>(); }
  float PlayerX() const { return PlayerObject().GetTransform().Position().x; }
  GameManager& Registry() const { return *GameManager::Of(*world); }
  UIManager& Hud() const { return *Registry()._uiManager; }
  BossArena& Arena() const { return *world->FindByName("Level")->GetComponent<BossArena>(); }
  Health& Boss() const {
    Health* found = nullptr;
    world->ForEachActive<Health>([&](Health& h) {
      if (h.isBoss) found = &h;
    });
    return *found;
  }
  const engine::AudioClip& Song() const { return AudioManager::Instance(*world)->mainMusic->clip; }
  // Walks the player from just before the first barrier into the arena, where it closes.
  void EnterTheArena() {
    PlayerObject().GetTransform().SetPosition({kFirstBarrier - 2.0f, kFloorTop + 0.6f, 0.0f});
    world->GetInput().SetAxis("Horizontal", 1.0f);
    for (int i = 0; i < 120 && PlayerX() < kFirstBarrier + 3.0f; ++i) world->Frame(kFrame);
    world->GetInput().SetAxis("Horizontal", 0.0f);
    Run(0.2);
  }
  void Tap(const char* name) {
    testing_level::TapButton(*world, pointer, name);
    Run(2.0 / 60.0);
  }
};

TEST(Boss, TheArenaClosesWithTheBossMusicAndTheBossesDefeatClearsTheLevelAndOpensIt) {
  BossLevel level;
  ASSERT_TRUE(level.Arena().HasBoss());
  Health& boss = level.Boss();
  EXPECT_EQ(boss.InitialHealth, 30) << "the map's hit points, not the kind's";
  EXPECT_EQ(level.Song(), AudioManager::Instance(*level.world)->mainMusicMfx);
  // The boss walks toward the player, and turns at the arena's barriers as every ground enemy does.
  level.PlayerObject().GetTransform().SetPosition({kFirstBarrier - 6.0f, kFloorTop + 0.6f, 0.0f});
  float leftmost = boss.GetTransform().Position().x;
  for (int i = 0; i < 600; ++i) {
    level.Run(1.0 / 60.0);
    leftmost = std::min(leftmost, boss.GetTransform().Position().x);
  }
  EXPECT_GT(leftmost, kFirstBarrier + 0.5f) << "the boss stays in its arena";

  level.EnterTheArena();
  ASSERT_GT(level.PlayerX(), kFirstBarrier + 1.0f);
  EXPECT_TRUE(level.Arena().IsClosed());
  EXPECT_EQ(level.Song(), AudioManager::Instance(*level.world)->bossMusic);
  // Shut in: walking back left ends at the barrier.
  level.world->GetInput().SetAxis("Horizontal", -1.0f);
  level.Run(1.5);
  level.world->GetInput().SetAxis("Horizontal", 0.0f);
  EXPECT_GT(level.PlayerX(), kFirstBarrier + 1.0f) << "held by the barrier";

  boss.TakeDamage(10, nullptr);
  boss.TakeDamage(10, nullptr);
  level.Run(0.5);
  EXPECT_FALSE(boss.IsDead()) << "20 of its 30 hit points gone";
  EXPECT_EQ(level.Hud().ShowingPanel(), "");
  boss.TakeDamage(10, nullptr);
  level.Run(0.1);
  EXPECT_FALSE(level.Arena().IsClosed());
  for (engine::GameObject* barrier : level.world->FindAllWithTag("EnemyObstacle")) {
    EXPECT_FALSE(barrier->IsActiveSelf()) << "the barriers go with the boss";
  }
  level.Run(1.0);
  EXPECT_EQ(level.Hud().ShowingPanel(), "level clear");
  EXPECT_EQ(level.settings.GetInt("Star1"), 3);
  EXPECT_EQ(level.settings.GetInt("Level"), 2);
}

// The last heart lost in the arena: the level is lost until the continue. A boss that falls in
// the game over's second (to a fireball, a kicked shell) clears the level once the continue has
// brought the player back, as one that falls after the continue does.
TEST(Boss, ABossDefeatedWhileTheLevelIsLostClearsItAfterTheContinue) {
  for (const bool beforeTheContinue : {true, false}) {
    SCOPED_TRACE(beforeTheContinue ? "the boss falls while the level is lost" : "the boss falls after the continue");
    BossLevel level;
    level.EnterTheArena();
    level.Registry()._heart = 1;
    LevelManager::Instance(*level.world)->KillPlayer();
    level.Run(2.2);  // the death's pause, then the game over's wait
    ASSERT_TRUE(level.Hud().IsLost());
    if (beforeTheContinue) level.Boss().TakeDamage(30, nullptr);
    level.Run(1.0);
    ASSERT_EQ(level.Hud().ShowingPanel(), "continue") << "a lost level is not cleared";
    EXPECT_FALSE(level.settings.HasKey("Star1"));

    level.Tap("Retrieve");
    level.Run((kVideoFrames + 30) / 60.0);
    ASSERT_EQ(level.Hud().ShowingPanel(), "");
    ASSERT_FALSE(level.Player().IsDead());
    if (!beforeTheContinue) level.Boss().TakeDamage(30, nullptr);
    level.Run(1.1);
    EXPECT_EQ(level.Hud().ShowingPanel(), "level clear");
    EXPECT_EQ(level.settings.GetInt("Level"), 2);
  }
}

}  // namespace
