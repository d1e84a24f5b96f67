/*
 * Builds a fixed scene of coloured shapes, ground tiles and a UI panel, with one square that input
 * can move. Register declares the input axis and hands Build to the world under the scene's name.
 * Build creates the objects, and Mover then shifts its own object frame by frame.
 */
#include "platform/TestCard.hpp"

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"

namespace platform::testcard {
namespace {

using engine::Vec2;
using engine::Vec3;

// Moves its object along x as the "Horizontal" axis says.
class Mover final : public engine::Component {
 public:
  // Scaling by DeltaTime keeps the speed independent of the frame rate: a full axis and 0.02 s
  // give 3 * 0.02 = 0.06 units.
  void OnFrame() override {
    const float dx = GetWorld().GetInput().GetAxis("Horizontal") * kMoverSpeed * GetWorld().GetTime().DeltaTime();
    GetTransform().Translate(Vec3(dx, 0.0f, 0.0f));
  }
};

// A sprite with no sheet is a rectangle of its colour, `size` world units.
engine::SpriteRenderer& AddSquare(engine::World& world, const char* name, Vec2 at, float size, engine::Color color,
                                  const char* layer) {
  engine::GameObject& object = world.CreateObject(name);
  object.GetTransform().SetPosition(Vec3(at, 0.0f));
  auto& sprite = object.AddComponent<engine::SpriteRenderer>();
  // The last value is pixels per world unit: size 1.5 gives 32 / 1.5 = 21.33, so 32 pixels span
  // 1.5 units.
  sprite.sprite = engine::Sprite{"", 0, 0, 32, 32, 32.0f / size};
  sprite.color = color;
  sprite.sortingLayer = layer;
  return sprite;
}

void Build(engine::World& world) {
  engine::GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  camera.AddComponent<engine::Camera>().orthographicSize = kOrthographicSize;

  engine::GameObject& ground = world.CreateObject("Ground");
  auto& tiles = ground.AddComponent<engine::TileMeshRenderer>();
  tiles.sortingLayer = "Tiles";
  // Row r hangs from -r down to -r - 1 on the grid, so the two rows fill world y -3 to -5 and the
  // 20 columns x -10 to 10.
  ground.GetTransform().SetPosition({-10.0f, kGroundTop, 0.0f});
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 20; ++column) {
      tiles.SetTile(column, row, engine::Sprite{kTileSheet, row * 32, 0, 32, 32});
    }
  }

  AddSquare(world, kMoverName, kMoverStart, 1.0f, kMoverColor, "Player").Owner().AddComponent<Mover>();
  AddSquare(world, "Front", kFrontSquare, 1.5f, kFrontColor, "Front");
  // Made after Front, whose x range 4 to 5.5 lies within this square's 2.5 to 5.5: Front must come
  // out on top through its sorting layer, not through creation order.
  AddSquare(world, "Back", kBackSquare, 3.0f, kBackColor, "Background");
  AddSquare(world, "Diamond", kDiamond, 2.0f, kDiamondColor, "Default")
      .GetTransform()
      .SetEulerAngles({0.0f, 0.0f, 45.0f});

  engine::GameObject& hud = world.CreateObject("Panel");
  auto& panel = hud.AddComponent<engine::Panel>();
  panel.rect = kPanel;
  panel.color = kPanelColor;
  auto& label = hud.AddComponent<engine::Label>();
  label.rect = kPanel;
  label.text = "TEST CARD";
  label.fontSize = 28.0f;
  label.align = engine::Label::Align::Center;
  label.order = 1;
}

}  // namespace

void Register(engine::World& world) {
  world.GetInput().DeclareAxis("Horizontal");
  world.RegisterScene(kScene, Build);
}

}  // namespace platform::testcard
