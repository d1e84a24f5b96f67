#pragma once

// A small hand-built world for the enemy components' tests: the game's layers, ground boxes,
// a stand-in for the player (a body on the player's layer, tagged "Player", with the player's
// behaviour but no controller, so it stays where it is put) and a level camera.

#include <string>

#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "tests/game/controller_fixture.hpp"

namespace enemy_field {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
/// The player's body box.
constexpr Vec2 kPlayerBody{0.75f, 0.95f};

struct Field : controller_test::Level {
  /// The player's stand-in, its body's centre at `at`.
  GameObject& Player(Vec2 at) {
    GameObject& o = world.CreateObject("Player");
    o.SetTag("Player");
    o.SetLayer(physics::kPlayer);
    o.GetTransform().SetPosition({at, 0.0f});
    o.AddComponent<engine::BoxCollider>(kPlayerBody).SetTrigger(true);
    o.AddComponent<CharacterBehavior>();
    return o;
  }
  /// A level camera at `at` that stays there; everything made so far starts with it.
  /// A camera standing still at `at`, the level registry's camera.
  CameraController& StillCamera(Vec2 at) {
    world.CreateObject("GameManager").AddComponent<GameManager>();
    GameObject& o = world.CreateObject("Main Camera");
    o.GetTransform().SetPosition({at, -10.0f});
    auto& camera = o.AddComponent<CameraController>();
    Birth();
    camera.FollowsPlayer = false;
    return camera;
  }
  /// `n` frames of 1/60 s.
  void Frames(int n, float seconds = kFrame) {
    for (int i = 0; i < n; ++i) world.Frame(seconds);
  }
  bool Alive(engine::ObjectId id) const { return world.Resolve(id) != nullptr; }
};

}  // namespace enemy_field
