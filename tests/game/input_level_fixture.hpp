#pragma once

// A level of the "Game" scene built from one of the small maps in tests/data/camera, driven
// frame by frame at 60 frames a second. The intro's curtain, which holds the player back, is
// taken away at once.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Input.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/Ui.hpp"
#include "engine/UiPointer.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/player/CharacterShoot.hpp"
#include "game/scenes/GameSetup.hpp"
#include "game/scenes/PlayerTools.hpp"

namespace testing_level {

constexpr float kFrame = 1.0f / 60.0f;

/// The screen of a window of that many pixels, in canvas units, less the insets given (canvas
/// units) of its safe area.
inline engine::UiScreen ScreenOf(float width, float height, float insetLeft = 0.0f, float insetRight = 0.0f) {
  const float scale = std::min(width / 1280.0f, height / 720.0f);
  engine::UiScreen screen;
  screen.area = {0.5f * (1280.0f - width / scale), 0.5f * (720.0f - height / scale), width / scale, height / scale};
  screen.safe = screen.area;
  screen.safe.x += insetLeft;
  screen.safe.width -= insetLeft + insetRight;
  return screen;
}

/// A quick finger on the middle of the named button (of the panel showing), as the front end
/// delivers it; the click lands in the next frame.
inline void TapButton(engine::World& world, engine::UiPointer& pointer, const char* name) {
  const engine::UiRect r = world.FindByName(name)->GetComponent<engine::Button>()->rect;
  const engine::Vec2 at{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
  pointer.Down(world, 1, at);
  pointer.Up(world, 1, at);
}

/// Level 1: flat ground 80 tiles wide, the start at (2, -11). Level 2: an exit at x = 60.
/// Level 3: barriers at x = 20 and 40 and the exit at 60.
struct PlayedLevel {
  engine::Resources resources{GAME_TEST_DATA "/camera"};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;

  explicit PlayedLevel(int level = 1) {
    settings.SetInt("CurrentLevel", level);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    world->LoadScene("Game");
    // The scene may not have its input and the player template its thrower and bounds yet;
    // these levels need them.
    if (!world->FindByName("InputManager")) scenes::AddPlayerInput(*world);
    if (!PlayerObject().GetComponent<CharacterShoot>()) scenes::AddPlayerTools(PlayerObject());
    if (engine::GameObject* intro = world->FindByName("OpenGame")) intro->SetActive(false);
    Frames(3);  // the map is built in a later frame than the scene
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  engine::GameObject& PlayerObject() const { return *world->FindWithTag("Player"); }
  CharacterBehavior& Player() const { return *PlayerObject().GetComponent<CharacterBehavior>(); }
  engine::Vec3 PlayerAt() const { return PlayerObject().GetTransform().Position(); }
  GameManager& Registry() const { return *GameManager::Of(*world); }
  CameraController& Camera() const { return *Registry()._camera; }
  engine::Vec3 CameraAt() const { return Camera().GetTransform().Position(); }
  engine::Input& In() const { return world->GetInput(); }
};

}  // namespace testing_level
