#pragma once

// Enemies on the ground of tests/data/enemies/ground.tmx (the floor's top at y = -14, a wall
// at x 40-41, a second floor from x 70 to 90), built part by part so that a test can leave any
// part out, beside the player of the Game scene.

#include <string>

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/Renderer.hpp"
#include "game/enemies/Beetle.hpp"
#include "game/enemies/FallDown.hpp"
#include "game/enemies/GiveDamageToPlayer.hpp"
#include "game/enemies/Health.hpp"
#include "game/enemies/SimpleWalk.hpp"
#include "game/enemies/Snail.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"
#include "tests/game/player_fixture.hpp"

namespace enemy_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using player_test::kFloorTop;
using player_test::Playground;

/// The body box of the test enemies.
constexpr Vec2 kBody{0.9f, 0.9f};

struct Parts {
  bool controller = true;
  bool walker = false;
  bool damage = true;
  bool health = true;
  bool beetle = true;
  bool fallDown = false;
  /// A Snail (10 hit points) driving the walker.
  bool snail = false;
  /// A renderer and an animator declaring the bool "Die" (a snail's: "Idle" and "Speed").
  bool look = true;
  int hitPoints = 10;
};

struct Ground : Playground {
  explicit Ground(const std::string& map = "ground.tmx") : Playground("../enemies/" + map) {}

  /// An enemy standing on the floor at x (its box's middle), creation hooks run.
  GameObject& Enemy(float x, Parts parts = {}, float top = kFloorTop) {
    GameObject& o = world->CreateObject("enemy");
    o.SetTag("Enemy");
    o.SetLayer(physics::kEnemies);
    o.GetTransform().SetPosition({x, top + kBody.y * 0.5f + 0.01f, 0.0f});
    o.AddComponent<engine::BoxCollider>(kBody).SetTrigger(true);
    if (parts.controller) {
      auto& c = o.AddComponent<WicketController>();
      c.PlatformMask = physics::kPlatformMask;
      c.DefaultParameters.Gravity = -15.0f;
    }
    if (parts.look) {
      o.AddComponent<engine::SpriteRenderer>();
      auto& animator = o.AddComponent<engine::Animator>();
      if (parts.snail) {
        animator.AddParameter("Idle", engine::Animator::ParameterType::Bool);
        animator.AddParameter("Speed", engine::Animator::ParameterType::Float);
      } else {
        animator.AddParameter("Die", engine::Animator::ParameterType::Bool);
      }
    }
    if (parts.walker) {
      auto& w = o.AddComponent<SimpleWalk>();
      w.Speed = 2.0f;
      w.GoesRightInitially = false;
    }
    if (parts.damage) o.AddComponent<GiveDamageToPlayer>();
    if (parts.health) o.AddComponent<Health>().InitialHealth = parts.hitPoints;
    if (parts.beetle) {
      auto& b = o.AddComponent<Beetle>();
      b.PlayerMask = engine::LayerMask::Of(physics::kPlayer);
      b.DamagePerStomp = 10;
    }
    if (parts.snail) {
      auto& snail = o.AddComponent<Snail>();
      snail.PlayerMask = engine::LayerMask::Of(physics::kPlayer);
      snail.normalSpeed = 2.0f;
      snail.dashSpeed = 10.0f;
      snail.InitialHealth = 10;
    }
    if (parts.fallDown) o.AddComponent<FallDown>().speedFall = 10.0f;
    Frames(1);
    return o;
  }

  /// A snail walking left at 2 on the floor at x; kicked, its shell goes at 10.
  Snail& SnailAt(float x) {
    return *Enemy(x, {.walker = true, .damage = false, .health = false, .beetle = false, .snail = true})
                .GetComponent<Snail>();
  }

  engine::Collider& Body() const { return *player->Owner().GetComponent<engine::BoxCollider>(); }
  /// The player standing still at x, in the form given, with no hit protection left.
  void Ready(float x, CharacterBehavior::STATE form = CharacterBehavior::STATE::NORMAL) {
    StandAt(x);
    if (form == CharacterBehavior::STATE::MUSHROOM) player->GetMushRoom();
    if (form == CharacterBehavior::STATE::FLOWER) player->GetFlower();
    if (form != CharacterBehavior::STATE::NORMAL) Seconds(1.1);
  }
};

inline bool TurnedOver(const GameObject& o) { return (o.GetTransform().Rotation() * Vec3(0, 1, 0)).y < -0.99f; }

}  // namespace enemy_test
