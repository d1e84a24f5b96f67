#include "game/scenes/GameSetup.hpp"

#include "engine/Camera.hpp"
#include "engine/JsonLine.hpp"
#include "engine/World.hpp"

namespace scenes {
namespace {

void DeclareInput(engine::Input& input) {
  for (const char* axis : {"Horizontal", "Vertical"}) input.DeclareAxis(axis);
  for (const char* button : {"Jump", "Run", "Down", "Fire"}) input.DeclareButton(button);
}

// The camera every scene starts with; later steps give it the game's follow behaviour.
void AddMainCamera(engine::World& world) {
  engine::GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  camera.AddComponent<engine::Camera>();
}

}  // namespace

void Install(engine::World& world) {
  DeclareInput(world.GetInput());
  world.RegisterScene(kHomeScene, AddMainCamera);
  world.RegisterScene(kGameScene, AddMainCamera);
}

void AddSummary(engine::World&, engine::JsonLine&) {}

}  // namespace scenes
