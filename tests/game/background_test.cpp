/*
 * Loads the game scene on tiny in-memory maps and checks which picture the two background layers
 * show. The map's tileset image name selects the style and picture at load; the tests then enter
 * and leave the bonus area, respawn the player or force another style. A helper turns the sprites
 * on show back into list indexes, so expectations read as pairs of numbers. The last test needs no
 * scene and checks the scaling of a single sprite by itself.
 */
#include "game/level/BackgroundManager.hpp"

#include <gtest/gtest.h>

#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelManager.hpp"
#include "game/level/LevelLoad.hpp"
#include "game/level/ScaleBackground.hpp"
#include "game/scenes/GameSetup.hpp"

namespace {

using Style = BackgroundManager::BACKGROUND_STYLE;

// The "Game" scene on a map whose tileset image is `image`.
struct Backgrounds {
  // The world is given pointers to the resources and settings, so both are declared before it:
  // members are destroyed in reverse order, and the world goes first.
  engine::Resources resources{""};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;

  explicit Backgrounds(const std::string& image, bool sea = false) {
    // A single sea_fish among the enemies is enough to make the level a sea level, which the sea
    // test asserts before relying on it.
    const std::string fish = sea ? "<objectgroup name='enemies'><object x='0' y='0'><properties>"
                                   "<property name='k' value='sea_fish'/></properties></object></objectgroup>"
                                 : "";
    resources.AddText("Level1",
                      "<map orientation='orthogonal' width='2' height='2' tilewidth='32' tileheight='32'>"
                      "<tileset firstgid='1' name='t' tilewidth='32' tileheight='32' tilecount='4' columns='2'>"
                      "<image source='" +
                          image + "' width='64' height='64'/></tileset>" + fish + "</map>");
    // Matches the map added above as Level1; both must be in place before the scene loads.
    settings.SetInt("CurrentLevel", 1);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    // Has to precede LoadScene, which merely warns when it does not know the scene's name.
    scenes::Install(*world);
    world->LoadScene("Game");
    for (int i = 0; i < 3; ++i) world->Frame(1.0f / 60.0f);
  }
  GameManager& Registry() const { return *GameManager::Of(*world); }
  BackgroundManager& Manager() const { return *Registry()._background; }
  // The picture index each layer shows, -1 when it shows none of the lists' pictures.
  std::pair<int, int> Shown() const {
    const auto index = [&](int layer, const std::array<engine::Sprite, 6>& list) {
      const engine::Sprite& shown = world->Resolve(Manager().layerBg[static_cast<std::size_t>(layer)])->sprite;
      for (int i = 0; i < 6; ++i) {
        if (list[static_cast<std::size_t>(i)] == shown) return i;
      }
      // In the bonus area the second layer takes its sprite from layer1List, which a search of
      // layer2List need not find; the bonus test therefore compares that sprite directly.
      return -1;
    };
    return {index(0, Manager().layer1List), index(1, Manager().layer2List)};
  }
};

TEST(BackgroundManager, TheTilesetImageChoosesTheStyleAndPicture) {
  struct Case {
    const char* image;
    Style style;
    int picture;
  };
  const Case cases[] = {
      {"Tileset_1.png", Style::DESERT1, 0},  {"Tileset_2.png", Style::RAIN_FOREST, 1},
      {"Tileset_3.png", Style::WILLWEST, 2}, {"Tileset_5.png", Style::CASTLE, 5},
      {"tileset_2.png", Style::DESERT1, 0},  {"Tileset_2", Style::DESERT1, 0},  // exact names only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    // The image name is fixed in the map text, so each case needs a world of its own.
    Backgrounds level(c.image);
    EXPECT_EQ(level.Manager().currentStyle, c.style);
    EXPECT_EQ(level.Shown(), std::make_pair(c.picture, c.picture));
  }
}

TEST(BackgroundManager, BonusAreaSwapsAndReturnsAndRespawnResets) {
  Backgrounds level("Tileset_3.png");
  level.Manager().ChangeBackground();
  EXPECT_EQ(level.Shown().first, 4);
  EXPECT_EQ(level.world->Resolve(level.Manager().layerBg[1])->sprite, level.Manager().layer1List[4]);
  level.Manager().RevertBackground();
  EXPECT_EQ(level.Shown(), std::make_pair(2, 2));
  // Enters the bonus area again without leaving it, so the return to picture 2 below can come only
  // from the respawn.
  level.Manager().ChangeBackground();
  LevelManager::Instance(*level.world)->SpawnPlayer();
  EXPECT_EQ(level.Shown(), std::make_pair(2, 2));
}

TEST(BackgroundManager, InASeaLevelTheBonusAreaChangesTheFarLayerOnly) {
  Backgrounds level("Tileset_1.png", true);
  ASSERT_TRUE(level.Registry()._levelLoad->isSea);
  level.Manager().ChangeBackground();
  // The first layer goes to 3, not the 4 of a level without sea, while the second keeps picture 0
  // from the load.
  EXPECT_EQ(level.Shown(), std::make_pair(3, 0));
}

TEST(BackgroundManager, StylesWithoutPicturesKeepWhatIsShown) {
  Backgrounds level("custom.png");
  level.Manager().currentStyle = Style::CAVE;
  level.Manager().ChangeBackground();
  level.Manager().RevertBackground();
  // The unknown image name starts the layer at picture 0. Ending at 4 shows that the swap took
  // place and that the revert, with no picture for CAVE, left it alone.
  EXPECT_EQ(level.Shown().first, 4);
}

TEST(ScaleBackground, CoversTheViewWithAMargin) {
  engine::World world;
  auto& object = world.CreateObject("bg");
  object.AddComponent<engine::SpriteRenderer>().sprite = {"bg.png", 0, 0, 640, 320, 32.0f};  // 20 x 10 units
  auto& scale = object.AddComponent<ScaleBackground>();
  // Half the view height is 5, so the view is 10 units high and 10 * 1920 / 1080 = 17.78 wide.
  // Over a sprite of 20 x 10 that gives 0.8889 and 1.0; the margin adds 0.1 to each, where
  // multiplying by 1.1 would give 0.9778 for x.
  scale.Fit(5.0f, 1920.0f, 1080.0f);
  EXPECT_NEAR(object.GetTransform().LocalScale().x, 0.9889f, 1e-3f);
  EXPECT_NEAR(object.GetTransform().LocalScale().y, 1.1f, 1e-5f);
  EXPECT_EQ(object.GetTransform().LocalScale().z, 1.0f);
}

}  // namespace
