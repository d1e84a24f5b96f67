// Every level the game ships with, on a 16:9 and a 20:9 screen: wherever the player comes to
// stand (at the start, out of each pipe, after a respawn at each checkpoint), its body is
// clear of the on-screen controls, which lie over the bottom of the view.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Collider.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/TouchControl.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelManager.hpp"
#include "game/objects/CheckPoint.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/player/HiddenObject.hpp"
#include "game/scenes/GameSetup.hpp"
#include "game/scenes/HomeScene.hpp"
#include "tests/game/input_level_fixture.hpp"
#include "tests/game/shipped_levels.hpp"

namespace {

using testing_level::kFrame;


using test::ShippedLevels;

struct Shape {
  const char* name;
  float width, height;  // the window, pixels
};
constexpr Shape kShapes[] = {{"16x9", 1280, 720}, {"20x9", 2400, 1080}};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ShippedLevelControls : public testing::TestWithParam<std::tuple<int, Shape>> {
 protected:
  void SetUp() override {
    settings.SetInt("CurrentLevel", std::get<0>(GetParam()));
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    const Shape& shape = std::get<1>(GetParam());
    world->SetScreen(testing_level::ScreenOf(shape.width, shape.height));
    world->LoadScene("Game");
    Run(2.6f);  // the map built, the intro's curtain open
  }

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world->Frame(kFrame);
  }
  engine::GameObject& Player() const { return *world->FindWithTag("Player"); }
  const CharacterBehavior& Character() const { return *Player().GetComponent<CharacterBehavior>(); }
  // Long enough for a physics step to find the player in the object's trigger.
  void PlaceOn(const engine::GameObject& object) {
    Player().GetTransform().SetPosition(object.GetTransform().Position());
    for (int i = 0; i < 3; ++i) world->Frame(kFrame);
  }
  void Press(const char* button) {
    world->GetInput().SetButton(button, true);
    world->Frame(kFrame);
    world->GetInput().SetButton(button, false);
  }

  // Until the player stands on the ground again, alive and out of any pipe: grounded at the
  // same height for a tenth of a second (the controller's state is that of its last step).
  void Land(const std::string& when) {
    const auto& controller = *Player().GetComponent<WicketController>();
    float lastY = 0.0f;
    int still = 0;
    for (int frame = 0; frame < 600 && still < 6; ++frame) {
      world->Frame(kFrame);
      const float y = Player().GetTransform().Position().y;
      const bool standing = controller.State.IsGrounded() && !Character().goThrough && !Character().IsDead();
      still = standing && y == lastY ? still + 1 : 0;
      lastY = y;
    }
    EXPECT_EQ(still, 6) << "the player never lands " << when;
  }

  // The player's body as the camera shows it, on the canvas.
  engine::UiRect PlayerOnCanvas() const {
    const auto& camera = *world->FindWithTag("MainCamera")->GetComponent<engine::Camera>();
    const engine::Bounds body = Player().GetComponent<engine::BoxCollider>()->WorldBounds();
    const engine::Vec2 topLeft = camera.WorldToView({body.min.x, body.max.y});
    const engine::Vec2 bottomRight = camera.WorldToView({body.max.x, body.min.y});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  }

  void ExpectClear(const std::string& when) {
    SCOPED_TRACE(when);
    const engine::UiRect player = PlayerOnCanvas();
    ASSERT_TRUE(engine::UiScreen::kCanvas.Contains({player.x, player.y}) &&
                engine::UiScreen::kCanvas.Contains({player.x + player.width, player.y + player.height}))
        << "the player is out of sight at " << player.x << ", " << player.y;
    int controls = 0;
    world->ForEachActive<engine::TouchControl>([&](const engine::TouchControl& control) {
      ++controls;
      EXPECT_FALSE(Overlap(player, control.rect))
          << control.Owner().Name() << " covers the player: its top at " << control.rect.y << ", the player's feet at "
          << player.y + player.height;
    });
    EXPECT_GT(controls, 0);
  }

  engine::Resources resources{test::ShippedAssets()};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;
};

TEST_P(ShippedLevelControls, TheControlsNeverCoverThePlayerWhereItComesToStand) {
  Land("at the start");
  ExpectClear("at the start");

  // Both ways through each pipe (a level may have none): down into the bonus area, and out of it
  // again.
  std::vector<const engine::GameObject*> pipes, checkpoints;
  for (const auto& object : world->Objects()) {
    if (object->GetComponent<HiddenObject>()) pipes.push_back(object.get());
    if (object->GetComponent<CheckPoint>()) checkpoints.push_back(object.get());
  }
  for (const engine::GameObject* pipe : pipes) {
    const std::string when = "out of the pipe at x " + std::to_string(pipe->GetTransform().Position().x);
    PlaceOn(*pipe);
    Press("Down");
    ASSERT_TRUE(Character().goThrough) << when;
    Land(when);
    ExpectClear(when);
  }

  // A respawn at the start, then at each checkpoint the player has touched.
  std::vector<const engine::GameObject*> respawns{nullptr};
  respawns.insert(respawns.end(), checkpoints.begin(), checkpoints.end());
  for (const engine::GameObject* checkpoint : respawns) {
    const std::string when = checkpoint ? "respawned at the checkpoint at x " +
                                              std::to_string(checkpoint->GetTransform().Position().x)
                                        : "respawned at the start";
    if (checkpoint) {
      PlaceOn(*checkpoint);
      ASSERT_EQ(LevelManager::Instance(*world)->currentCheckPoint, checkpoint->GetTransform().Position()) << when;
    }
    GameManager::Of(*world)->_heart = 3;
    LevelManager::Instance(*world)->KillPlayer();
    Run(2.1f);  // the pause before the respawn
    Land(when);
    ExpectClear(when);
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedLevelControls,
                         testing::Combine(testing::ValuesIn(ShippedLevels()), testing::ValuesIn(kShapes)),
                         [](const testing::TestParamInfo<std::tuple<int, Shape>>& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
