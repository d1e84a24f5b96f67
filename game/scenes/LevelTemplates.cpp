#include "game/scenes/LevelTemplates.hpp"

#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/player/HiddenObject.hpp"
#include "game/scenes/BlockTemplates.hpp"
#include "game/scenes/FlyingEnemyTemplates.hpp"
#include "game/scenes/GadgetTemplates.hpp"
#include "game/scenes/HazardTemplates.hpp"
#include "game/scenes/HoppingEnemyTemplates.hpp"
#include "game/scenes/PickupTemplates.hpp"
#include "game/scenes/PlatformTemplates.hpp"
#include "game/scenes/PlayerTools.hpp"
#include "game/scenes/ThrowingEnemyTemplates.hpp"
#include "game/scenes/WalkingEnemyTemplates.hpp"

namespace scenes {
namespace {

// A trigger over the whole tile the object was spawned on (spawned objects sit at their
// tile's top-left corner), on the layer no controller stands on.
void AddTileTrigger(engine::GameObject& object) {
  object.SetLayer(physics::kZones);
  auto& box = object.AddComponent<engine::BoxCollider>(engine::Vec2(1.0f));
  box.SetOffset({0.5f, -0.5f});
  box.SetTrigger(true);
}

// The barrier the player's death and the camera stop find: a trigger the player passes (and which
// turns solid behind it), and a wall over the same tile that ground enemies turn at.
engine::GameObject& BuildBarrier(engine::World& world) {
  engine::GameObject& object = world.CreateObject("EnemyObstacle");
  object.SetTag("EnemyObstacle");
  AddTileTrigger(object);
  engine::GameObject& wall = world.CreateObject("EnemyWall", &object);
  AddTileTrigger(wall);
  wall.SetLayer(physics::kEnemyWalls);
  return object;
}

// A pipe's mouth; the player meets it through its trigger.
engine::GameObject& BuildPipeMarker(engine::World& world) {
  engine::GameObject& object = world.CreateObject("PipeMarker");
  object.AddComponent<HiddenObject>();
  AddTileTrigger(object);
  return object;
}

}  // namespace

void RegisterLevelTemplates(engine::World& world) {
  RegisterBlockTemplates(world);
  RegisterPickupTemplates(world);
  world.RegisterTemplate("PipeMarker", BuildPipeMarker);
  world.RegisterTemplate("EnemyObstacle", BuildBarrier);
  RegisterPlatformTemplates(world);
  RegisterGadgetTemplates(world);
  RegisterPlayerTools(world);
  RegisterWalkingEnemyTemplates(world);
  RegisterHoppingEnemyTemplates(world);
  RegisterFlyingEnemyTemplates(world);
  RegisterThrowingEnemyTemplates(world);
  RegisterHazardTemplates(world);
}

}  // namespace scenes
