/*
 * Builds the block and its debris objects in code and registers each under a name.
 * RegisterBlockTemplates loads the atlas once and gives every builder lambda a copy of the handle,
 * so the builders can run later, when the world spawns that name. The block refers to its debris
 * by name only, and Debris makes that name for both sides.
 */
#include "game/scenes/BlockTemplates.hpp"

#include <string>

#include "engine/Collider.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/SpriteAtlas.hpp"
#include "engine/World.hpp"
#include "game/objects/Block.hpp"
#include "game/objects/ParticleLIfe.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/scenes/PickupTemplates.hpp"
#include "game/scenes/TemplateLook.hpp"

namespace scenes {
namespace {

namespace tuning = block_tuning;

// Measured from the tile's top-left corner with y pointing up: a 1 × 1 box centred here spans x 0
// to 1 and y 0 to -1, the whole tile.
constexpr engine::Vec2 kTileMiddle{0.5f, -0.5f};

std::string Debris(int look) { return "BlockDebris" + std::to_string(look); }

engine::GameObject& BuildBlock(engine::World& world, const SharedAtlas& atlas) {
  engine::GameObject& object = world.CreateObject(kBlock);
  object.SetLayer(physics::kZones);
  auto& trigger = object.AddComponent<engine::BoxCollider>(engine::Vec2(1.0f));
  trigger.SetOffset(kTileMiddle);
  trigger.SetTrigger(true);
  auto& block = object.AddComponent<Block>();
  block.NumberOfAllowedHits = tuning::kNumberOfAllowedHits;
  // The index ties a brick's sprite, its "off" sprite and its debris together: look 2 uses
  // "block_brick_2", "block_brick_off_2" and "BlockDebris2".
  for (int look = 0; look < 3; ++look) {
    const auto i = static_cast<std::size_t>(look);
    block.blockSprite[i] = FrameOf(atlas.get(), "block_brick_" + std::to_string(look));
    block.blockSpriteOff[i] = FrameOf(atlas.get(), "block_brick_off_" + std::to_string(look));
    block.effectGenerateArr[i] = Debris(look);
  }
  // Slot i takes entry i, so itemGenerate needs at least as many slots as kBlockItems has entries.
  for (std::size_t i = 0; i < kBlockItems.size(); ++i) block.itemGenerate[i] = kBlockItems[i];

  // A second object because the layer is set per object: the trigger is on kZones, the solid box
  // on kPlatforms.
  engine::GameObject& body = world.CreateObject("Body", &object);
  body.SetLayer(physics::kPlatforms);
  body.AddComponent<engine::BoxCollider>(engine::Vec2(1.0f)).SetOffset(kTileMiddle);

  engine::GameObject& look = world.CreateObject("Look", &object);
  look.GetTransform().SetLocalPosition(engine::Vec3(kTileMiddle, 0.0f));
  AddLook(look, atlas.get(), tuning::kSortingOrder, {{"block_bonus", {Not("Off")}}, {"block_used", {Is("Off")}}});
  return object;
}

engine::GameObject& BuildDebris(engine::World& world, const SharedAtlas& atlas, int look) {
  engine::GameObject& object = world.CreateObject(Debris(look));
  object.AddComponent<ParticleLIfe>().timeLife = tuning::kDebrisSeconds;
  engine::GameObject& pieces = world.CreateObject("Pieces", &object);
  // The block places its break effect above itself; the pieces fly from the brick.
  pieces.GetTransform().SetLocalPosition({0.0f, -Block::kBreakEffectRise, 0.0f});
  auto& effect = pieces.AddComponent<engine::ParticleEffect>();
  effect.count = tuning::kDebrisPieces;
  effect.duration = tuning::kDebrisSeconds;
  effect.speed = tuning::kDebrisSpeed;
  effect.gravity = tuning::kDebrisGravity;
  effect.spreadDegrees = tuning::kDebrisSpread;
  effect.size = tuning::kDebrisSize;
  effect.sprite = FrameOf(atlas.get(), "debris_" + std::to_string(look));
  return object;
}

}  // namespace

void RegisterBlockTemplates(engine::World& world) {
  const SharedAtlas atlas = LoadAtlas(world);
  world.RegisterTemplate(kBlock, [atlas](engine::World& w) -> engine::GameObject& { return BuildBlock(w, atlas); });
  // The bound must match the loop in BuildBlock, or a brick would name a debris template that was
  // not registered here.
  for (int look = 0; look < 3; ++look) {
    world.RegisterTemplate(
        Debris(look), [atlas, look](engine::World& w) -> engine::GameObject& { return BuildDebris(w, atlas, look); });
  }
}

}  // namespace scenes
