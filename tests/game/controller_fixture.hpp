#pragma once

// Small hand-built levels for the raycast controller's scenario tests: boxes and polygons on the
// game's layers, and walking bodies with their controller set up as a template would.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Collider.hpp"
#include "engine/Config.hpp"
#include "engine/World.hpp"
#include "game/physics/CharacterController2D.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"

namespace controller_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kStep = engine::kFixedStep;

struct Level {
  engine::World world;

  Level() { physics::InstallPhysicsLayers(world); }

  /// A box between two corners. Map colliders are triggers, so that is the default.
  GameObject& Box(const std::string& name, Vec2 min, Vec2 max, int layer = physics::kPlatforms, bool trigger = true) {
    GameObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(Vec3((min + max) * 0.5f, 0.0f));
    o.SetLayer(layer);
    o.AddComponent<engine::BoxCollider>(max - min).SetTrigger(trigger);
    return o;
  }

  GameObject& Polygon(const std::string& name, std::vector<Vec2> points, int layer = physics::kPlatforms) {
    GameObject& o = world.CreateObject(name);
    o.SetLayer(layer);
    o.AddComponent<engine::PolygonCollider>(std::move(points)).SetTrigger(true);
    return o;
  }

  /// A walking body whose box's bottom middle is at `feet`, with the game's platform masks.
  template <class Controller = WicketController>
  Controller& Body(Vec2 feet, Vec2 size = {1.0f, 1.0f}, const std::string& name = "body") {
    GameObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition({feet.x, feet.y + size.y * 0.5f, 0.0f});
    o.SetLayer(physics::kPlayer);
    o.AddComponent<engine::BoxCollider>(size);
    auto& controller = o.AddComponent<Controller>();
    physics::StandOnLevelPlatforms(controller);
    return controller;
  }

  /// Creation and first start of everything made so far, without a physics step.
  void Birth() { world.Frame(0.0f); }
  /// `n` frames of exactly one physics step each.
  void Run(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kStep);
  }
};

inline engine::Bounds BoxOf(const RaycastController& c) {
  return c.Owner().GetComponent<engine::BoxCollider>()->WorldBounds();
}
inline float Bottom(const RaycastController& c) { return BoxOf(c).min.y; }
/// Depth by which two boxes overlap (0 when they only touch or are apart).
inline float Overlap(const engine::Bounds& a, const engine::Bounds& b) {
  const float x = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float y = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return std::max(0.0f, std::min(x, y));
}

}  // namespace controller_test
