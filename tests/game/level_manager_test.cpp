/*
 * Runs small levels frame by frame through start, death, respawn, the continue offer and a change
 * of scene, and checks hearts, coins, panels and positions along the way. Most tests build a
 * Lifecycle, then reach the running level through its world's GameManager registry and
 * LevelManager. They cause a death by calling KillPlayer directly; what follows later comes only
 * as Run plays frames, so the checks sit just before and just after each delay.
 */
#include "game/core/LevelManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/LevelLoad.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/scenes/GameSetup.hpp"
#include "tests/game/fixture_levels.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The "Game" scene of a tiny map with a start at (2, -8).
struct Lifecycle {
  // The world is given pointers to these two, so they are declared before it: members are
  // destroyed in reverse order and the world goes first.
  engine::Resources resources{""};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;

  // `layers`: more of the map's object layers.
  explicit Lifecycle(int storedCoins = 0, const std::string& layers = "") {
    // With tiles of 32 pixels, x 64 and y 256 are column 2 and row 8; rows count downward, hence
    // the start at (2, -8). The map has no ground of its own, so the player falls from the first
    // frames on.
    resources.AddText("Level1",
                      "<map orientation='orthogonal' width='4' height='4' tilewidth='32' tileheight='32'>"
                      "<objectgroup name='player'><object x='64' y='256'/></objectgroup>" +
                          layers + "</map>");
    // Stored before the scene loads, because the level takes its map number and its starting coins
    // from the settings.
    settings.SetInt("CurrentLevel", 1);
    settings.SetInt("Coin", storedCoins);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    world->LoadScene("Game");
    Run(0.05);
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
    // 1.9 s is 114 frames and 0.05 s is 3. The 60 here must match kFrame.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) world->Frame(kFrame);
  }
  CharacterBehavior& Player() const { return *world->FindWithTag("Player")->GetComponent<CharacterBehavior>(); }
  // Valid only while the level scene is loaded; after a change to another scene GameManager::Of
  // gives null.
  GameManager& Registry() const { return *GameManager::Of(*world); }
  engine::Vec3 PlayerAt() const { return Player().GetTransform().Position(); }
  // Back at `point`, give or take the fall of the frames since the respawn.
  void ExpectRespawnedAt(engine::Vec3 point) const {
    // Nothing pushes the player sideways, so x is compared exactly and only y gets a tolerance.
    EXPECT_EQ(PlayerAt().x, point.x);
    EXPECT_NEAR(PlayerAt().y, point.y, 0.25f);
  }
};

TEST(LevelManager, ALevelStartsWithThreeHeartsAndTheStoredCoins) {
  Lifecycle level(42);
  EXPECT_EQ(level.Registry()._heart, 3);
  EXPECT_FALSE(level.Registry().isGameOver);
  EXPECT_EQ(level.Registry()._gotCoin, 42);
  EXPECT_EQ(level.Registry()._uiManager->ShownHearts(), 3);
  EXPECT_EQ(level.world->GetTime().TimeScale(), 1.0f);
}

TEST(LevelManager, ADeathWithHeartsLeftRespawnsAtTheCheckpointTwoSecondsLater) {
  Lifecycle level;
  // A point other than the map's start at (2, -8), so that a respawn there can only come from the
  // checkpoint.
  LevelManager::Instance(*level.world)->currentCheckPoint = {20, -6, 0};
  level.Player().GetTransform().SetPosition({30, -8, 0});
  const engine::Vec3 camera = level.Registry()._camera->GetTransform().Position();

  LevelManager::Instance(*level.world)->KillPlayer();
  // The player is already dead, so this call must cost nothing: 3 hearts become 2, not 1.
  LevelManager::Instance(*level.world)->KillPlayer();  // a second deadly touch in the same step
  EXPECT_EQ(level.Registry()._heart, 2);
  EXPECT_EQ(level.Registry()._uiManager->ShownHearts(), 2);
  EXPECT_TRUE(level.Player().IsDead());
  EXPECT_FALSE(level.Registry()._camera->FollowsPlayer);

  // 114 frames are short of the 2 s delay; the 12 frames after them reach 126, past the 120 at
  // which the respawn is due.
  level.Run(1.9);
  EXPECT_TRUE(level.Player().IsDead());
  level.Run(0.2);
  EXPECT_FALSE(level.Player().IsDead());
  level.ExpectRespawnedAt({20, -6, 0});
  EXPECT_TRUE(level.Registry()._camera->FollowsPlayer);
  // The view's left edge 2.4 units left of the checkpoint; y and z kept.
  const engine::Vec3 after = level.Registry()._camera->GetTransform().Position();
  // The camera's position is the middle of its view, so half the width is added. With a view 16
  // units wide the camera stands at 20 + 8 - 2.4 = 25.6 and its left edge at 17.6.
  EXPECT_NEAR(after.x, 20.0f + 0.5f * level.Registry()._camera->CameraBounds.Size().x - 2.4f, 1e-4f);
  EXPECT_EQ(after.y, camera.y);
  EXPECT_EQ(after.z, camera.z);
}

TEST(LevelManager, BeforeAnyCheckpointARespawnReturnsToTheMapStart) {
  Lifecycle level;
  // Moved well away from the start, so that standing there again shows a respawn and not a player
  // who never left.
  level.Player().GetTransform().SetPosition({9, 9, 0});
  LevelManager::Instance(*level.world)->KillPlayer();
  level.Run(2.1);
  level.ExpectRespawnedAt({2, -8, 0});
}

TEST(LevelManager, TheLastHeartOpensTheContinueOfferThreeSecondsLaterInGameTime) {
  Lifecycle level;
  level.Registry()._heart = 1;
  LevelManager::Instance(*level.world)->KillPlayer();
  EXPECT_EQ(level.Registry()._uiManager->ShownHearts(), 0);
  // The 5 s run at time scale 0 are longer than the 3 s delay, yet must not count toward it. Only
  // the 2.9 s and 0.2 s after them do, and the panel opens between the two.
  level.world->GetTime().SetTimeScale(0.0f);  // a pause holds the clock
  level.Run(5.0);
  level.world->GetTime().SetTimeScale(1.0f);
  level.Run(2.9);
  EXPECT_EQ(level.Registry()._uiManager->ShowingPanel(), "");
  level.Run(0.2);
  EXPECT_EQ(level.Registry()._uiManager->ShowingPanel(), "continue");
  EXPECT_EQ(level.world->GetTime().TimeScale(), 0.0f);
  EXPECT_TRUE(level.Player().IsDead());

  // A continue: one heart back and a respawn at the checkpoint.
  ++level.Registry()._heart;
  LevelManager::Instance(*level.world)->SpawnPlayer();
  EXPECT_EQ(level.Registry()._heart, 1);
  EXPECT_FALSE(level.Player().IsDead());
  // Exact in y as well, because no frame has run since SpawnPlayer and so the player has not begun
  // to fall.
  EXPECT_EQ(level.PlayerAt(), engine::Vec3(2, -8, 0));
}

// Each world has a level of its own: a death in one and a coin in the other leave the rest as
// they were.
TEST(LevelManager, TwoWorldsKeepTheirOwnHeartsCoinsAndRegistry) {
  Lifecycle first(5);
  // The coin lies on the player's own start tile and is picked up without any input, taking this
  // world from 9 coins to 10.
  Lifecycle second(9, "<objectgroup name='coins'><object x='64' y='256'/></objectgroup>");
  ASSERT_NE(&first.Registry(), &second.Registry());
  for (const Lifecycle* level : {&first, &second}) {
    const GameManager& registry = level->Registry();
    ASSERT_NE(registry._camera, nullptr);
    EXPECT_EQ(&registry._camera->GetWorld(), level->world.get());
    EXPECT_EQ(&registry._uiManager->GetWorld(), level->world.get());
    EXPECT_EQ(&registry._levelLoad->GetWorld(), level->world.get());
    EXPECT_EQ(&LevelManager::Instance(*level->world)->GetWorld(), level->world.get());
  }
  LevelManager::Instance(*first.world)->KillPlayer();
  first.Run(0.1);
  second.Run(0.1);
  EXPECT_EQ(first.Registry()._heart, 2);
  EXPECT_EQ(first.Registry()._uiManager->ShownHearts(), 2);
  EXPECT_TRUE(first.Player().IsDead());
  EXPECT_EQ(second.Registry()._heart, 3);
  EXPECT_EQ(second.Registry()._uiManager->ShownHearts(), 3);
  EXPECT_FALSE(second.Player().IsDead());
  EXPECT_EQ(first.Registry()._gotCoin, 5);
  EXPECT_EQ(second.Registry()._gotCoin, 10) << "the coin at the start";
}

TEST(LevelManager, TheRegistryGoesWithTheLevelScene) {
  Lifecycle level;
  ASSERT_NE(GameManager::Of(*level.world), nullptr);
  level.world->LoadScene("Home");
  level.Run(0.05);
  EXPECT_EQ(GameManager::Of(*level.world), nullptr);
  EXPECT_EQ(LevelManager::Instance(*level.world), nullptr);
}

// Leaving a level for the home screen takes all of it away: the world holds what the home screen
// alone makes, and no ray meets anything where the level stood.
TEST(LevelManager, LeavingALevelLeavesNothingOfIt) {
  engine::Resources resources = test::FixtureLevels();
  engine::MemorySettingsStore settings;
  settings.SetInt("CurrentLevel", 1);
  // Each call plays in a fresh world and returns how many objects the home scene holds; the count
  // without a level played first is the measure for the other.
  const auto objectsAtHome = [&](bool playFirst) {
    engine::World world({&settings, &resources, 1});
    scenes::Install(world);
    if (playFirst) {
      world.LoadScene("Game");
      for (int i = 0; i < 300; ++i) world.Frame(kFrame);
      // Guards the comparison: had the level never been built, both counts would agree and prove
      // nothing.
      EXPECT_GT(world.Objects().size(), 500u) << "the level was built";
    }
    world.LoadScene("Home");
    for (int i = 0; i < 3; ++i) world.Frame(kFrame);
    // 26 rays, from x 0 to 250, go straight down from y 0 to -30 through the space the level took
    // up.
    for (float x = 0.0f; x < 260.0f; x += 10.0f) {
      EXPECT_FALSE(world.GetPhysics().RayCast({x, 0.0f}, {0.0f, -1.0f}, 30.0f, engine::LayerMask::All())) << x;
    }
    EXPECT_EQ(world.GetPhysics().ContactCount(), 0u);
    return world.Objects().size();
  };
  EXPECT_EQ(objectsAtHome(true), objectsAtHome(false));
}

TEST(LevelManager, ThePlayerOrTheHudGoneMidLevelIsLeftAlone) {
  struct Case {
    const char* name;
    // Chooses the path after the death: with 3 hearts a respawn follows, with 1 the continue
    // offer.
    int hearts;
    bool playerGoesFirst;  // before the death, else during its pause
    bool hudGoes;          // during the wait before the continue offer
  };
  const Case cases[] = {
      {"the player gone, then a death", 3, true, false},
      {"the player gone during the pause before the respawn", 3, false, false},
      {"the HUD gone before the continue offer", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lifecycle level;
    level.Registry()._heart = c.hearts;
    // Taken while the player still exists, since Player() cannot be called once it is destroyed.
    engine::GameObject& player = level.Player().Owner();
    if (c.playerGoesFirst) {
      level.world->Destroy(player);
      level.Run(0.05);
    }
    LevelManager::Instance(*level.world)->KillPlayer();
    if (c.hudGoes) {
      // Stops half a second short of the offer at 3 s; the 2 s run below carry the clock to 4.5 s,
      // past the moment the missing HUD would have been needed.
      level.Run(2.5);  // the game over waits for its panel
      level.world->Destroy(level.Registry()._uiManager->Owner());
    } else if (!c.playerGoesFirst) {
      level.world->Destroy(player);
    }
    level.Run(2.0);
    EXPECT_EQ(level.Registry()._heart, c.hearts - 1);
    // An opened continue panel sets the time scale to 0, so 1 shows that none opened.
    EXPECT_EQ(level.world->GetTime().TimeScale(), 1.0f) << "no panel froze the game";
  }
}

}  // namespace
