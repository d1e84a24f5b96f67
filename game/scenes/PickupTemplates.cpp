/*
 * Registers the map coin and the four items a block can release, all built on one shared helper.
 * The helper makes the trigger and the look; each template then adds the component that gives the
 * pickup its effect, and the mushroom also gets a controller to walk with. The templates share a
 * single atlas, loaded at registration and captured by every lambda.
 */
#include "game/scenes/PickupTemplates.hpp"

#include "engine/Collider.hpp"
#include "engine/SpriteAtlas.hpp"
#include "engine/World.hpp"
#include "game/objects/Coin.hpp"
#include "game/objects/Flower.hpp"
#include "game/objects/Mushroom.hpp"
#include "game/objects/ParticleLIfe.hpp"
#include "game/objects/Star.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"
#include "game/scenes/TemplateLook.hpp"

namespace scenes {
namespace {

namespace tuning = pickup_tuning;

// The middle of the tile whose top-left corner a map object sits on.
constexpr engine::Vec2 kTileMiddle{0.5f, -0.5f};

// A pickup's object: its trigger first, then its look, both centred on `middle`.
engine::GameObject& Pickup(engine::World& world, const SharedAtlas& atlas, const char* name, engine::Vec2 size,
                           engine::Vec2 middle, const char* clip) {
  engine::GameObject& object = world.CreateObject(name);
  object.SetLayer(physics::kPickups);
  auto& box = object.AddComponent<engine::BoxCollider>(size);
  box.SetOffset(middle);
  box.SetTrigger(true);
  engine::GameObject* look = &object;
  // A renderer draws at its own object's position, so an off-centre look needs a child. A map
  // coin, with its middle at (0.5, -0.5), gets a "Look" child there; a block's item, with a zero
  // middle, carries the look itself.
  if (middle != engine::Vec2(0.0f)) {
    look = &world.CreateObject("Look", &object);
    look->GetTransform().SetLocalPosition(engine::Vec3(middle, 0.0f));
  }
  // A single clip with no conditions, so the look does not depend on any animator state.
  AddLook(*look, atlas.get(), tuning::kSortingOrder, {{clip, {}}});
  return object;
}

engine::GameObject& BuildMushroom(engine::World& world, const SharedAtlas& atlas) {
  engine::GameObject& object = Pickup(world, atlas, kBlockItems[2], tuning::kMushroomBody, {}, "mushroom_walk");
  auto& controller = object.AddComponent<WicketController>();
  // Sets up what the controller can stand on; the box itself is only a trigger and holds nothing
  // up.
  physics::StandOnLevelPlatforms(controller);
  auto& mushroom = object.AddComponent<Mushroom>();
  mushroom.Speed = tuning::kMushroomSpeed;
  mushroom.AvoidFalling = tuning::kMushroomAvoidsFalling;
  return object;
}

}  // namespace

void RegisterPickupTemplates(engine::World& world) {
  const SharedAtlas atlas = LoadAtlas(world);
  world.RegisterTemplate(kCoin, [atlas](engine::World& w) -> engine::GameObject& {
    engine::GameObject& coin = Pickup(w, atlas, kCoin, tuning::kPickupBox, kTileMiddle, "coin_spin");
    coin.AddComponent<Coin>();
    return coin;
  });
  // The indices follow the order of kBlockItems, so reordering that list without changing them
  // here would put a name on the wrong pickup.
  world.RegisterTemplate(kBlockItems[0], [atlas](engine::World& w) -> engine::GameObject& {
    engine::GameObject& coin = Pickup(w, atlas, kBlockItems[0], tuning::kPickupBox, {}, "coin_spin");
    coin.AddComponent<Coin>();
    // This lifetime is what sets the block's coin apart from the map's coin, which has none and
    // stays until something else removes it.
    coin.AddComponent<ParticleLIfe>().timeLife = tuning::kBlockCoinLife;
    return coin;
  });
  world.RegisterTemplate(kBlockItems[1], [atlas](engine::World& w) -> engine::GameObject& {
    engine::GameObject& star = Pickup(w, atlas, kBlockItems[1], tuning::kPickupBox, {}, "star_shine");
    star.AddComponent<Star>();
    return star;
  });
  world.RegisterTemplate(kBlockItems[2],
                         [atlas](engine::World& w) -> engine::GameObject& { return BuildMushroom(w, atlas); });
  world.RegisterTemplate(kBlockItems[3], [atlas](engine::World& w) -> engine::GameObject& {
    engine::GameObject& flower = Pickup(w, atlas, kBlockItems[3], tuning::kPickupBox, {}, "flower_glow");
    flower.AddComponent<Flower>();
    return flower;
  });
}

}  // namespace scenes
