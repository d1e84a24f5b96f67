#include "game/scenes/GadgetTemplates.hpp"

#include "engine/Collider.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/Renderer.hpp"
#include "engine/SpriteAtlas.hpp"
#include "engine/World.hpp"
#include "game/objects/CastleGate.hpp"
#include "game/objects/CheckPoint.hpp"
#include "game/objects/Finish.hpp"
#include "game/objects/TrampOline.hpp"
#include "game/objects/Water.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/scenes/TemplateLook.hpp"

namespace scenes {
namespace {

namespace tuning = gadget_tuning;
using engine::Vec2;
using engine::Vec3;

// The object's tile is the one above the ground.
constexpr float kGround = -1.0f;
// Gadgets stand behind the player.
constexpr int kSortingOrder = 0;
// The sea is drawn over everything in it, faintly.
constexpr int kSeaSortingOrder = 2;
constexpr engine::Color kSeaTint{1.0f, 1.0f, 1.0f, 0.35f};
constexpr engine::Color kSplashColor{0.6f, 0.85f, 1.0f, 1.0f};

// A trigger of `size` centred at `centre` (object space), on the layer no controller stands on.
void AddZone(engine::GameObject& object, Vec2 size, Vec2 centre) {
  object.SetLayer(physics::kZones);
  auto& box = object.AddComponent<engine::BoxCollider>(size);
  box.SetOffset(centre);
  box.SetTrigger(true);
}

engine::GameObject& AddPicture(engine::GameObject& parent, const char* name, Vec3 at) {
  engine::GameObject& picture = parent.GetWorld().CreateObject(name, &parent);
  picture.GetTransform().SetLocalPosition(at);
  return picture;
}

void AddStill(engine::GameObject& parent, const engine::SpriteAtlas* atlas, const char* frame, Vec3 at) {
  auto& renderer = AddPicture(parent, frame, at).AddComponent<engine::SpriteRenderer>();
  renderer.sprite = FrameOf(atlas, frame);
  renderer.sortingOrder = kSortingOrder;
}

engine::GameObject& BuildTrampoline(engine::World& world, const engine::SpriteAtlas* atlas) {
  engine::GameObject& object = world.CreateObject("TrampOline");
  object.SetLayer(physics::kPlatforms);
  object.AddComponent<engine::BoxCollider>(Vec2{1.0f, tuning::kTrampolineHeight})
      .SetOffset({0.5f, kGround + 0.5f * tuning::kTrampolineHeight});
  auto& trampoline = object.AddComponent<TrampOline>();
  trampoline.PlayerMask = engine::LayerMask::Of(physics::kPlayer);
  trampoline.JumpPlatformBoost = tuning::kTrampolineBoost;

  engine::GameObject& look = AddPicture(object, "Look", {0.5f, kGround + 0.5f, 0.0f});
  auto& renderer = look.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = kSortingOrder;
  renderer.sprite = FrameOf(atlas, "trampoline_idle");
  // Pressed for a moment at each launch, then back at rest.
  auto& animator = look.AddComponent<engine::Animator>();
  animator.AddParameter("Bounce", engine::Animator::ParameterType::Trigger);
  animator.AddState("trampoline_idle", ClipOf(atlas, "trampoline_idle"));
  animator.AddState("trampoline_bounce", ClipOf(atlas, "trampoline_bounce"));
  animator.AddTransition({"", "trampoline_bounce", {{"Bounce", engine::Animator::Test::IsTrue, 0.0f}}});
  animator.AddTransition({"trampoline_bounce", "trampoline_idle", {}, 1.0f});
  return object;
}

// The sea: one tile of water, which the level builder stretches over the bonus area.
engine::GameObject& BuildSea(engine::World& world, const engine::SpriteAtlas* atlas) {
  engine::GameObject& object = world.CreateObject("Water");
  AddZone(object, Vec2(1.0f), Vec2(0.0f));
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = FrameOf(atlas, "water_fill");
  renderer.color = kSeaTint;
  renderer.sortingOrder = kSeaSortingOrder;
  auto& water = object.AddComponent<Water>();
  water.WaterExitForce = tuning::kWaterExitForce;
  water.WaterEntryEffect = "WaterSplash";
  return object;
}

engine::GameObject& BuildSplash(engine::World& world) {
  engine::GameObject& object = world.CreateObject("WaterSplash");
  auto& effect = object.AddComponent<engine::ParticleEffect>();
  effect.count = 10;
  effect.duration = 0.5f;
  effect.speed = 5.0f;
  effect.spreadDegrees = 100.0f;
  effect.size = 0.15f;
  effect.color = kSplashColor;
  return object;
}

// A flag on a pole, two tiles high; the flag goes up once the player has touched it.
engine::GameObject& BuildCheckpoint(engine::World& world, const engine::SpriteAtlas* atlas) {
  engine::GameObject& object = world.CreateObject("CheckPoint");
  AddZone(object, {1.0f, 2.0f}, {0.5f, kGround + 1.0f});
  object.AddComponent<CheckPoint>();
  AddLook(AddPicture(object, "Look", {0.5f, kGround + 1.0f, 0.0f}), atlas, kSortingOrder,
          {{"checkpoint_off", {Not("Reached")}}, {"checkpoint_on", {Is("Reached")}}});
  return object;
}

// The flag pole on the object's tile, the castle behind it, and the gate in the castle.
engine::GameObject& BuildFinish(engine::World& world, const engine::SpriteAtlas* atlas) {
  engine::GameObject& object = world.CreateObject("Finish");
  const float pole = static_cast<float>(tuning::kPoleTiles);
  AddZone(object, {tuning::kPoleTriggerWidth, pole}, {0.5f, kGround + 0.5f * pole});
  auto& finish = object.AddComponent<Finish>();

  AddStill(object, atlas, "goal_pole_foot", {0.5f, kGround + 0.5f, 0.0f});
  for (int tile = 1; tile + 1 < tuning::kPoleTiles; ++tile) {
    AddStill(object, atlas, "goal_pole", {0.5f, kGround + 0.5f + static_cast<float>(tile), 0.0f});
  }
  AddStill(object, atlas, "goal_pole_top", {0.5f, kGround + pole - 0.5f, 0.0f});
  // Hung on the pole's right side: the shaft's right edge is 5/8 of a tile from the tile's left.
  engine::GameObject& flag = AddPicture(object, "Flag", {0.625f + 0.5f, kGround + tuning::kFlagStartHeight, 0.0f});
  AddLook(flag, atlas, kSortingOrder, {{"goal_flag", {}}});
  finish.flagObj = flag.Id();

  // The castle's picture hangs from the middle of its base, which is the middle of the gate.
  const Vec3 gateFoot{0.5f + tuning::kCastleOffset, kGround, 0.0f};
  AddStill(object, atlas, "castle", gateFoot);
  engine::GameObject& gate = AddPicture(object, "CastleGate", gateFoot);
  AddZone(gate, {tuning::kGateTriggerWidth, tuning::kGateHeight}, {0.0f, 0.5f * tuning::kGateHeight});
  gate.AddComponent<CastleGate>();
  return object;
}

}  // namespace

void RegisterGadgetTemplates(engine::World& world) {
  const SharedAtlas atlas = LoadAtlas(world);
  world.RegisterTemplate("TrampOline",
                         [atlas](engine::World& w) -> engine::GameObject& { return BuildTrampoline(w, atlas.get()); });
  world.RegisterTemplate("Water",
                         [atlas](engine::World& w) -> engine::GameObject& { return BuildSea(w, atlas.get()); });
  world.RegisterTemplate("WaterSplash", BuildSplash);
  world.RegisterTemplate("CheckPoint",
                         [atlas](engine::World& w) -> engine::GameObject& { return BuildCheckpoint(w, atlas.get()); });
  world.RegisterTemplate("Finish",
                         [atlas](engine::World& w) -> engine::GameObject& { return BuildFinish(w, atlas.get()); });
}

}  // namespace scenes
