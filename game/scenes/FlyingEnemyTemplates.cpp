/*
 * Builds the fliers from one small table entry each: a shared step makes the spot, the body, its
 * look and the parts that let it be defeated, and each builder then adds only its own mover. The
 * atlas is loaded once at registration and shared by the three templates.
 */
#include "game/scenes/FlyingEnemyTemplates.hpp"

#include <string>

#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/enemies/MagnetFly.hpp"
#include "game/physics/PathMovement.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/scenes/EnemyParts.hpp"
#include "game/scenes/TemplateLook.hpp"

namespace scenes {
namespace {

namespace tuning = flier_tuning;

struct Flier {
  const char* name;
  engine::Vec2 box;
  float lift;
  const char* aliveClip;
  const char* deadClip;
};

constexpr Flier kBird{"Bird", {0.8f, 0.5f}, 0.1f, "bird_fly", "bird_dead"};
constexpr Flier kVerticalBird{"VerticalBird", {0.8f, 0.7f}, 0.03f, "vbird_fly", "vbird_dead"};
constexpr Flier kSeaFish{"SeaFish", {0.8f, 0.5f}, -0.03f, "seafish_swim", "seafish_dead"};

EnemyPlace PlaceFlier(engine::World& world, const engine::SpriteAtlas* atlas, const Flier& kind) {
  const EnemyPlace place = PlaceEnemy(world, kind.name, physics::kEnemies, kind.box, kind.lift);
  // The two conditions on "Die" are opposites, so exactly one of the clips fits at a time.
  AddLook(place.body, atlas, enemy_tuning::kSortingOrder,
          {{kind.aliveClip, {Not("Die")}}, {kind.deadClip, {Is("Die")}}});
  // The pictures face right; a flier faces left at its unmirrored scale.
  place.body.GetComponent<engine::SpriteRenderer>()->flipX = true;
  AddDefeatable(place.body);
  return place;
}

engine::GameObject& BuildBird(engine::World& world, const engine::SpriteAtlas* atlas) {
  const EnemyPlace place = PlaceFlier(world, atlas, kBird);
  auto& fly = place.body.AddComponent<MagnetFly>();
  fly.MoveSpeed = tuning::kBirdSpeed;
  // It notices the player within MinDist (9) but stops checkDistance (4) ahead.
  fly.MinDist = tuning::kBirdReach;
  fly.checkDistance = tuning::kBirdLookOut;
  // The caller gets the spot, not the body, which moves on its own beneath it.
  return place.spot;
}

engine::GameObject& BuildVerticalBird(engine::World& world, const engine::SpriteAtlas* atlas) {
  const EnemyPlace place = PlaceFlier(world, atlas, kVerticalBird);
  // Three units at speed 2 take 1.5 s each way; with two stops of 0.4 s a round lasts 3.8 s.
  AddBackAndForth(place.body, tuning::kVerticalBirdPath, tuning::kVerticalBirdSpeed, tuning::kVerticalBirdStop,
                  tuning::kVerticalBirdStop);
  return place.spot;
}

engine::GameObject& BuildSeaFish(engine::World& world, const engine::SpriteAtlas* atlas) {
  const EnemyPlace place = PlaceFlier(world, atlas, kSeaFish);
  AddBackAndForth(place.body, tuning::kSeaFishPath, tuning::kSeaFishSpeed, tuning::kSeaFishStop, tuning::kSeaFishStop);
  // Facing the way it swims, left at its unmirrored scale.
  place.body.GetComponent<PathMovement>()->SetFlip(true);
  return place.spot;
}

}  // namespace

// Each template is registered under the name its entry also gives to PlaceEnemy, so the two cannot
// drift apart.
void RegisterFlyingEnemyTemplates(engine::World& world) {
  const SharedAtlas atlas = LoadAtlas(world);
  RegisterWithArt(world, kBird.name, atlas, BuildBird);
  RegisterWithArt(world, kVerticalBird.name, atlas, BuildVerticalBird);
  RegisterWithArt(world, kSeaFish.name, atlas, BuildSeaFish);
}

}  // namespace scenes
