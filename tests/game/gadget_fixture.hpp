#pragma once

// The "Game" scene on a small map of tests/data/gadgets (flat ground, its top at y = -11, the
// start at (2, -10)), with the player built from its template and driven through its own
// operations, and the gadgets' templates spawned where a test wants them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Collider.hpp"
#include "engine/Config.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/scenes/GameSetup.hpp"

namespace gadget_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

/// Frames of exactly one physics step each.
constexpr float kStep = engine::kFixedStep;
constexpr float kGroundTop = -11.0f;

inline std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(GAME_TEST_DATA) + "/gadgets/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct GadgetLevel {
  engine::Resources resources{std::string(GAME_TEST_DATA) + "/gadgets"};
  engine::MemorySettingsStore settings;
  std::unique_ptr<engine::World> world;
  CharacterBehavior* player = nullptr;
  WicketController* controller = nullptr;

  explicit GadgetLevel(const std::string& map = "ground.tmx") {
    resources.AddText("Level91", ReadFixture(map));
    settings.SetInt("CurrentLevel", 91);
    settings.SetInt("Level", 91);
    world = std::make_unique<engine::World>(engine::WorldConfig{&settings, &resources, 1});
    scenes::Install(*world);
    world->LoadScene("Game");
    Frames(3);  // the map is built in a later frame
    GameObject* object = world->FindWithTag("Player");
    player = object->GetComponent<CharacterBehavior>();
    controller = object->GetComponent<WicketController>();
    world->FindByName("InputManager")->SetActive(false);
    Settle();
  }

  GameObject& Spawn(const char* name, Vec3 at) {
    GameObject* spawned = world->Spawn(name, at);
    EXPECT_NE(spawned, nullptr) << name;
    return *spawned;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kStep);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }
  void Settle() {
    for (int i = 0; i < 200 && !controller->State.IsGrounded(); ++i) Frames(1);
    Frames(1);
  }
  /// The player's feet at (x, feet), at rest; it falls from there if nothing holds it.
  void PutPlayer(float x, float feet) {
    player->SetHorizontalMove(0.0f);
    player->GetTransform().SetPosition({x, feet + Height() * 0.5f, 0.0f});
    controller->SetForce({0.0f, 0.0f});
  }
  /// The highest the feet reach within `frames`.
  float HighestFeet(int frames) {
    float top = Feet();
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      top = std::max(top, Feet());
    }
    return top;
  }

  Vec3 At() const { return player->GetTransform().Position(); }
  float Feet() const { return At().y - Height() * 0.5f; }
  float Height() const { return player->Owner().GetComponent<engine::BoxCollider>()->WorldBounds().Size().y; }
};

}  // namespace gadget_test
