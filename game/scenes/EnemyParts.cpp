/*
 * Assembles the pieces that enemy templates share. PlaceEnemy creates the spot and its body; the
 * Add functions then attach components to an object they are given, and RegisterWithArt wraps a
 * finished builder as a named template. Nothing is kept between calls, so the components sit on a
 * body in the order the builder calls these functions.
 */
#include "game/scenes/EnemyParts.hpp"

#include <utility>

#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/enemies/Beetle.hpp"
#include "game/enemies/FallDown.hpp"
#include "game/enemies/GiveDamageToPlayer.hpp"
#include "game/enemies/Health.hpp"
#include "game/physics/PathMovement.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"

namespace scenes {

EnemyPlace PlaceEnemy(engine::World& world, const std::string& name, int layer, engine::Vec2 box, float lift) {
  engine::GameObject& spot = world.CreateObject(name);
  engine::GameObject& body = world.CreateObject(name + " body", &spot);
  body.GetTransform().SetLocalPosition(enemy_tuning::kTileMiddle);
  body.SetTag("Enemy");
  body.SetLayer(layer);
  auto& collider = body.AddComponent<engine::BoxCollider>(box);
  // A box 0.8 high with a lift of -0.1 reaches down to -0.1 - 0.4 = -0.5, the tile's bottom edge.
  collider.SetOffset({0.0f, lift});
  collider.SetTrigger(true);
  return {spot, body};
}

void AddGroundController(engine::GameObject& body, float gravity) {
  auto& controller = body.AddComponent<WicketController>();
  physics::StandOnLevelPlatforms(controller);
  // The barriers hold the ground enemies (a boss in its arena among them); the player passes.
  controller.PlatformMask |= physics::kEnemyWallsMask;
  // Overrides only this controller's default gravity; negative values pull down.
  controller.DefaultParameters.Gravity = gravity;
}

GiveDamageToPlayer& AddTouchDamage(engine::GameObject& object) {
  auto& touch = object.AddComponent<GiveDamageToPlayer>();
  touch.DamageToGive = enemy_tuning::kTouchDamage;
  return touch;
}

// With 20 hit points and 10 off per stomp, the second stomp empties the health.
void AddDefeatable(engine::GameObject& body, int hitPoints) {
  body.AddComponent<Health>().InitialHealth = hitPoints;
  AddTouchDamage(body);
  auto& stomp = body.AddComponent<Beetle>();
  stomp.PlayerMask = engine::LayerMask::Of(physics::kPlayer);
  stomp.DamagePerStomp = enemy_tuning::kStompDamage;
  body.AddComponent<FallDown>().speedFall = enemy_tuning::kFallSpeed;
}

void AddBackAndForth(engine::GameObject& body, engine::Vec3 offset, float speed, float stopAtStart, float stopAtEnd) {
  auto& path = body.AddComponent<PathMovement>();
  path.Path = {engine::Vec3(0.0f), offset};
  path.LoopPath = false;
  path.Speed = speed;
  // Delays pair with Path by index: the first belongs to the zero offset, the second to the far
  // end.
  path.Delays = {stopAtStart, stopAtEnd};
}

void RegisterWithArt(engine::World& world, const std::string& name, const SharedAtlas& atlas, ArtBuilder build) {
  // The lambda keeps its own copies of the atlas handle and builder, because it runs after this
  // call has returned.
  world.RegisterTemplate(name, [atlas, build = std::move(build)](engine::World& w) -> engine::GameObject& {
    return build(w, atlas.get());
  });
}

}  // namespace scenes
