#pragma once

// The player's test scene on a small map of tests/data/gadgets (flat ground, its top at y = -11,
// the start at (2, -10)), with the gadgets' templates spawned where a test wants them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/player_fixture.hpp"

namespace gadget_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using player_test::kStep;

constexpr float kGroundTop = -11.0f;

struct GadgetLevel : player_test::Playground {
  explicit GadgetLevel(const std::string& map = "ground.tmx") : Playground("../gadgets/" + map) {}

  GameObject& Spawn(const char* name, Vec3 at) {
    GameObject* spawned = world->Spawn(name, at);
    EXPECT_NE(spawned, nullptr) << name;
    return *spawned;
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
};

}  // namespace gadget_test
