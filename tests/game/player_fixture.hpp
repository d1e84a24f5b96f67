#pragma once

// The "Game" scene on the player's test ground (tests/data/player/playground.tmx), with the
// player built from its template, and helpers to drive it frame by frame.
//
// The ground, one world unit per tile, floor top at y = -14:
//   x 0-30   open floor, the start at (3, -13)
//   x 40-44  a ceiling 1.125 above the floor
//   x 60-61  a wall 10 units tall
//   x 80     spikes on the map's trap layer
//   x 100    a pipe marker into the bonus area (ENTER); the level's spawn marker at 104
//   x 150+   the bonus area: fall point (160, -4), the pipe marker out (EXIT) at 185
//   x 195    a barrier (far enough right that the camera's stops leave the pipe tests alone)

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Collider.hpp"
#include "engine/Config.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/LevelLoad.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/player/HiddenObject.hpp"
#include "game/scenes/GameSetup.hpp"

namespace player_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

/// Frames of exactly one physics step each, so that a frame's request meets the next step.
constexpr float kStep = engine::kFixedStep;
constexpr float kFloorTop = -14.0f;

inline std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(GAME_TEST_DATA) + "/player/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Playground {
  engine::Resources resources{std::string(GAME_TEST_DATA) + "/player"};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;
  CharacterBehavior* player = nullptr;
  WicketController* controller = nullptr;

  explicit Playground(const std::string& map = "playground.tmx") {
    resources.AddText("Level91", ReadFixture(map));
    settings.SetInt("CurrentLevel", 91);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    world->LoadScene("Game");
    Frames(3);  // the map is built in a later frame
    GameObject* object = world->FindWithTag("Player");
    player = object->GetComponent<CharacterBehavior>();
    controller = object->GetComponent<WicketController>();
    // The tests drive the character through its operations, not the virtual input.
    world->FindByName("InputManager")->SetActive(false);
    Settle();
  }

  static engine::BoxCollider& AddTrigger(GameObject& o, Vec2 size) {
    o.SetLayer(physics::kZones);
    auto& box = o.AddComponent<engine::BoxCollider>(size);
    box.SetTrigger(true);
    return box;
  }

  /// A box between two corners on `layer`, as the map's colliders are (a trigger).
  GameObject& Box(Vec2 min, Vec2 max, int layer = physics::kPlatforms, const std::string& name = "box") {
    GameObject& o = world->CreateObject(name);
    o.GetTransform().SetPosition(Vec3((min + max) * 0.5f, 0.0f));
    o.SetLayer(layer);
    o.AddComponent<engine::BoxCollider>(max - min).SetTrigger(true);
    return o;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kStep);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }
  /// Frames until the player stands on something (at most two seconds).
  void Settle() {
    for (int i = 0; i < 100 && !controller->State.IsGrounded(); ++i) Frames(1);
    Frames(1);
  }
  /// The player standing at x on the ground below `top`, at rest.
  void StandAt(float x, float top = kFloorTop) {
    player->SetHorizontalMove(0.0f);
    player->SetVerticalMove(0.0f);
    player->GetTransform().SetPosition({x, top + Height() * 0.5f + 0.01f, 0.0f});
    controller->SetForce({0.0f, 0.0f});
    Frames(1);
    Settle();
  }

  Vec3 At() const { return player->GetTransform().Position(); }
  float Feet() const { return At().y - Height() * 0.5f; }
  float Height() const { return player->Owner().GetComponent<engine::BoxCollider>()->WorldBounds().Size().y; }
  Vec2 Speed() const { return controller->Speed(); }
  CharacterBehaviorState& State() const { return player->BehaviorState; }
  CharacterBehaviorParameters& Parameters() const { return player->BehaviorParameters(); }
  GameManager& Registry() const { return *GameManager::Of(*world); }
  LevelLoad& Level() const { return *Registry()._levelLoad; }
  /// Jumps from the ground and returns the highest the feet rose above where they started.
  float ApexOfJump(int maxFrames = 200) {
    const float start = Feet();
    player->JumpStart();
    float top = start;
    for (int i = 0; i < maxFrames; ++i) {
      Frames(1);
      top = std::max(top, Feet());
      if (controller->State.IsGrounded()) break;
    }
    return top - start;
  }
};

}  // namespace player_test
