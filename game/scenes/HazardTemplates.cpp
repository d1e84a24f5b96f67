/*
 * Builds the four hazards and registers each builder under its template name. The saw, chain and
 * fireball get their harmful part from Hurtful, while the spider is assembled as a defeatable
 * enemy. Each builder returns the outer spot, which stays still while the parts below it spin or
 * travel.
 */
#include "game/scenes/HazardTemplates.hpp"

#include <string>

#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/enemies/AutoRotate.hpp"
#include "game/enemies/GiveDamageToPlayer.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/scenes/EnemyParts.hpp"
#include "game/scenes/TemplateLook.hpp"

namespace scenes {
namespace {

namespace tuning = hazard_tuning;

// A hurtful circle named `name` under `parent`, `at` from it, showing `clip`.
engine::GameObject& Hurtful(engine::World& world, engine::GameObject& parent, const std::string& name, engine::Vec3 at,
                            float radius, const engine::SpriteAtlas* atlas, const char* clip) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  object.GetTransform().SetLocalPosition(at);
  // This tag makes the run summary count the object as an enemy. Spots and the chain's hub are
  // left untagged, so each hazard counts once.
  object.SetTag("Enemy");
  object.SetLayer(physics::kEnemyHazards);
  object.AddComponent<engine::CircleCollider>(radius).SetTrigger(true);
  AddLook(object, atlas, enemy_tuning::kSortingOrder, {{clip, {}}});
  AddTouchDamage(object).HurtsInTheAir = true;
  return object;
}

// Positive speeds turn counterclockwise and negative ones clockwise. Children turn with the
// object.
AutoRotate& SpinAboutDepth(engine::GameObject& object, float degreesPerSecond) {
  auto& spin = object.AddComponent<AutoRotate>();
  spin.RotationSpeed = {0.0f, 0.0f, degreesPerSecond};
  return spin;
}

engine::GameObject& BuildSaw(engine::World& world, const engine::SpriteAtlas* atlas) {
  engine::GameObject& spot = world.CreateObject("Saw");
  engine::GameObject& blade =
      Hurtful(world, spot, "Saw blade", enemy_tuning::kTileMiddle, tuning::kSawRadius, atlas, "saw_spin");
  SpinAboutDepth(blade, tuning::kSawSpin);
  // Three units at 2 per second take 1.5 s; with 0.5 s of rest at either end, a round lasts 4 s.
  AddBackAndForth(blade, tuning::kSawRun, tuning::kSawSpeed, tuning::kSawStop, tuning::kSawStop);
  return spot;
}

engine::GameObject& BuildChain(engine::World& world, const engine::SpriteAtlas* atlas) {
  engine::GameObject& spot = world.CreateObject("Chain");
  engine::GameObject& hub = world.CreateObject("Chain hub", &spot);
  hub.GetTransform().SetLocalPosition(enemy_tuning::kTileMiddle);
  SpinAboutDepth(hub, tuning::kChainSpin);
  for (int i = 0; i < tuning::kChainLinks; ++i) {
    engine::GameObject& link = world.CreateObject("Chain link", &hub);
    // Counting from i + 1 keeps the hub's centre free: the links sit at 0.55, 1.10 and 1.65.
    link.GetTransform().SetLocalPosition({tuning::kChainLinkGap * static_cast<float>(i + 1), 0.0f, 0.0f});
    AddLook(link, atlas, enemy_tuning::kSortingOrder, {{"chain_link", {}}});
  }
  // The ball must hang from the hub, not the spot, to swing. Its arm is 0.55 * 4 + 0.05 = 2.25, so
  // its inner edge at 1.90 clears the last link's centre.
  Hurtful(world, hub, "Chain ball", {tuning::kChainArm, 0.0f, 0.0f}, tuning::kChainBallRadius, atlas, "chain_ball");
  return spot;
}

engine::GameObject& BuildFireball(engine::World& world, const engine::SpriteAtlas* atlas) {
  engine::GameObject& spot = world.CreateObject("FireballHazard");
  engine::GameObject& flame = Hurtful(world, spot, "FireballHazard flame", enemy_tuning::kTileMiddle,
                                      tuning::kFireballRadius, atlas, "fireball_burn");
  // The rest applies at the bottom and the 0 at the top, so it turns back at once: 0.8 s up, 0.8 s
  // down and 1.5 s waiting make 3.1 s.
  AddBackAndForth(flame, tuning::kFireballLeap, tuning::kFireballSpeed, tuning::kFireballRest, 0.0f);
  return spot;
}

engine::GameObject& BuildSpider(engine::World& world, const engine::SpriteAtlas* atlas) {
  const EnemyPlace place = PlaceEnemy(world, "Spider", physics::kEnemies, {0.8f, 0.5f}, 0.03f);
  // The two conditions on "Die" are opposites, so exactly one clip fits at a time.
  AddLook(place.body, atlas, enemy_tuning::kSortingOrder,
          {{"spider_hang", {Not("Die")}}, {"spider_dead", {Is("Die")}}});
  AddDefeatable(place.body);
  // Each way takes 3.5 / 2.5 = 1.4 s, so a round with both stops lasts 4.6 s.
  AddBackAndForth(place.body, tuning::kSpiderDrop, tuning::kSpiderSpeed, tuning::kSpiderStopAbove,
                  tuning::kSpiderStopBelow);
  return place.spot;
}

}  // namespace

void RegisterHazardTemplates(engine::World& world) {
  // Loaded once and shared by all four templates.
  const SharedAtlas atlas = LoadAtlas(world);
  RegisterWithArt(world, "Saw", atlas, BuildSaw);
  RegisterWithArt(world, "Chain", atlas, BuildChain);
  RegisterWithArt(world, "FireballHazard", atlas, BuildFireball);
  RegisterWithArt(world, "Spider", atlas, BuildSpider);
}

}  // namespace scenes
