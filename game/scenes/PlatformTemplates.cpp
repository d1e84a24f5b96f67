#include "game/scenes/PlatformTemplates.hpp"

#include <span>
#include <string>

#include "engine/Collider.hpp"
#include "engine/Renderer.hpp"
#include "engine/SpriteAtlas.hpp"
#include "engine/World.hpp"
#include "game/enemies/FallDown.hpp"
#include "game/objects/MovingPlatform.hpp"
#include "game/objects/PlatformGravity.hpp"
#include "game/objects/StandBlock.hpp"
#include "game/physics/PathMovement.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/scenes/TemplateLook.hpp"

namespace scenes {
namespace {

namespace tuning = platform_tuning;
using engine::Vec3;

// A moving platform's kind: its path (offsets from where it is spawned), speed, pauses at the
// points, size, and whether it can be jumped through from below or waits for the player.
struct MovingKind {
  const char* name;
  MovingPlatform::Type type;
  int width;  // tiles: 2, 3 or 4, the widths the art has
  int layer;
  bool onlyWhilePlayerOn;
  float speed;
  std::span<const Vec3> path;
  std::span<const float> delays;
};

// Lifts: up four tiles and back, a second at each end; jumped onto from below.
constexpr Vec3 kLiftPath[] = {{0, 0, 0}, {0, 4, 0}};
constexpr float kLiftDelays[] = {1.0f, 1.0f};
// A lift with stops: two tiles at a time up to six, a second at every stop.
constexpr Vec3 kStopsPath[] = {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}};
constexpr float kStopsDelays[] = {1.0f, 1.0f, 1.0f, 1.0f};
// Motors run only while someone stands on them: five tiles up and back down while ridden.
constexpr Vec3 kMotorPath[] = {{0, 0, 0}, {0, 5, 0}};
constexpr float kMotorDelays[] = {0.5f, 0.5f};
// Across three tiles and back, half a second at each end.
constexpr Vec3 kHorizontalPath[] = {{0, 0, 0}, {3, 0, 0}};
constexpr float kHorizontalDelays[] = {0.5f, 0.5f};
// Up and down across eight tiles, without a pause.
constexpr Vec3 kZigzagPath[] = {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 0}, {8, 0, 0}};

constexpr int kSolid = physics::kMovingPlatforms;
constexpr int kOneWay = physics::kMovingOneWayPlatforms;
using Kind = MovingPlatform::Type;
constexpr MovingKind kMovingKinds[] = {
    {"VerticalPlatform", Kind::Vertical, 2, kOneWay, false, 2.0f, kLiftPath, kLiftDelays},
    {"VerticalMultiplePlatform", Kind::Vertical, 3, kOneWay, false, 2.0f, kStopsPath, kStopsDelays},
    {"MotorPlatform", Kind::Vertical, 2, kSolid, true, 2.5f, kMotorPath, kMotorDelays},
    {"MotorBigPlatform", Kind::Vertical, 4, kSolid, true, 1.5f, kMotorPath, kMotorDelays},
    {"HorizontalPlatform", Kind::horizontal, 2, kSolid, false, 2.0f, kHorizontalPath, kHorizontalDelays},
    {"ZigzagPlatform", Kind::zigzag, 2, kSolid, false, 2.0f, kZigzagPath, {}},
};

// The platform's box and picture, `width` tiles wide, its top on the object's position.
engine::BoxCollider& AddPlatformBody(engine::GameObject& object, int width, int layer, const engine::Sprite& look) {
  const float w = static_cast<float>(width);
  object.SetLayer(layer);
  auto& box = object.AddComponent<engine::BoxCollider>(engine::Vec2{w, tuning::kThickness});
  box.SetOffset({0.5f * w, -0.5f * tuning::kThickness});
  engine::GameObject& picture = object.GetWorld().CreateObject("Look", &object);
  picture.GetTransform().SetLocalPosition({0.5f * w, -0.5f * tuning::kThickness, 0.0f});
  picture.AddComponent<engine::SpriteRenderer>().sprite = look;
  return box;
}

engine::GameObject& BuildMoving(engine::World& world, const MovingKind& kind, const engine::SpriteAtlas* atlas) {
  engine::GameObject& object = world.CreateObject(kind.name);
  // A trigger: riders stand on it all the same (rays hit triggers), and their touch is what a
  // motor waits for.
  AddPlatformBody(object, kind.width, kind.layer, FrameOf(atlas, "platform_" + std::to_string(kind.width)))
      .SetTrigger(true);
  object.AddComponent<MovingPlatform>().currentType = kind.type;
  auto& path = object.AddComponent<PathMovement>();
  path.LoopPath = false;
  path.Path.assign(kind.path.begin(), kind.path.end());
  path.Delays.assign(kind.delays.begin(), kind.delays.end());
  path.Speed = kind.speed;
  path.OnlyMovesWhenPlayerIsColliding = kind.onlyWhilePlayerOn;
  return object;
}

engine::GameObject& BuildFalling(engine::World& world, const engine::SpriteAtlas* atlas) {
  engine::GameObject& object = world.CreateObject("GravityPlatform");
  AddPlatformBody(object, tuning::kFallingWidth, physics::kPlatforms,
                  FrameOf(atlas, "platform_fall_" + std::to_string(tuning::kFallingWidth)));
  object.AddComponent<FallDown>().speedFall = tuning::kFallSpeed;
  object.AddComponent<PlatformGravity>();
  return object;
}

// One solid tile.
engine::GameObject& BuildCrumbling(engine::World& world, const engine::SpriteAtlas* atlas) {
  engine::GameObject& object = world.CreateObject("StandDestroyBlock");
  object.SetLayer(physics::kPlatforms);
  object.AddComponent<engine::BoxCollider>(engine::Vec2(1.0f)).SetOffset({0.5f, -0.5f});
  engine::GameObject& picture = world.CreateObject("Look", &object);
  picture.GetTransform().SetLocalPosition({0.5f, -0.5f, 0.0f});
  picture.AddComponent<engine::SpriteRenderer>();
  auto& block = object.AddComponent<StandBlock>();
  for (const char* stage : {"block_crumble_0", "block_crumble_1", "block_crumble_2"}) {
    block.frame.push_back(FrameOf(atlas, stage));
  }
  block.SetTimeToBreak(tuning::kCrumbleStage);
  return object;
}

}  // namespace

PlatformPath PathOfPlatform(std::string_view templateName) {
  for (const MovingKind& kind : kMovingKinds) {
    if (templateName == kind.name) return {kind.width, kind.path};
  }
  return {};
}

void RegisterPlatformTemplates(engine::World& world) {
  const SharedAtlas atlas = LoadAtlas(world);
  for (const MovingKind& kind : kMovingKinds) {
    world.RegisterTemplate(kind.name, [atlas, &kind](engine::World& w) -> engine::GameObject& {
      return BuildMoving(w, kind, atlas.get());
    });
  }
  world.RegisterTemplate("GravityPlatform",
                         [atlas](engine::World& w) -> engine::GameObject& { return BuildFalling(w, atlas.get()); });
  world.RegisterTemplate("StandDestroyBlock",
                         [atlas](engine::World& w) -> engine::GameObject& { return BuildCrumbling(w, atlas.get()); });
}

}  // namespace scenes
