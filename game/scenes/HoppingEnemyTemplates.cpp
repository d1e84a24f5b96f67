/*
 * Builds the two hopping enemies from a table, one row per kind, through a single build function.
 * Registration loads the atlas once and hands each row to a lambda, which builds the enemy from it
 * whenever the template is asked for. The kinds differ only in data (box, lift, gravity,
 * cool-down, look-out distance and look states), so a change to the build function reaches both.
 */
#include "game/scenes/HoppingEnemyTemplates.hpp"

#include <string>
#include <vector>

#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/enemies/SimpleJump.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/scenes/EnemyParts.hpp"
#include "game/scenes/TemplateLook.hpp"
#include "game/scenes/WalkingEnemyTemplates.hpp"

namespace scenes {
namespace {

namespace tuning = hopper_tuning;

struct Hopper {
  const char* name;
  engine::Vec2 box;
  float lift;
  float gravity;
  float coolDown;
  float lookOut;
  std::vector<LookState> look;
};

// Puts the components on the body but returns the spot that holds it, since the spot is the
// template's root.
engine::GameObject& BuildHopper(engine::World& world, const engine::SpriteAtlas* atlas, const Hopper& kind) {
  const EnemyPlace place = PlaceEnemy(world, kind.name, physics::kEnemies, kind.box, kind.lift);
  AddGroundController(place.body, kind.gravity);
  place.body.AddComponent<TurnedOverLook>();
  // Has to come before the flip below, which uses the SpriteRenderer without checking that it was
  // found.
  AddLook(place.body, atlas, enemy_tuning::kSortingOrder, kind.look);
  // The pictures face right; a hopper faces left at its unmirrored scale.
  place.body.GetComponent<engine::SpriteRenderer>()->flipX = true;
  AddDefeatable(place.body);
  auto& hopper = place.body.AddComponent<SimpleJump>();
  hopper.coolDownToJump = kind.coolDown;
  hopper.raycastLenght = kind.lookOut;
  return place.spot;
}

}  // namespace

void RegisterHoppingEnemyTemplates(engine::World& world) {
  const SharedAtlas atlas = LoadAtlas(world);
  // With Die and TurnedOver both set, no look state of either kind matches. The fish has no Jump
  // state, so its one living picture serves both on the ground and in the air.
  const Hopper kinds[] = {
      {"Frog",
       {0.8f, 0.6f},
       -0.15f,
       tuning::kFrogGravity,
       tuning::kFrogCoolDown,
       tuning::kFrogLookOut,
       {{"frog_idle", {Not("Die"), Not("Jump")}},
        {"frog_jump", {Not("Die"), Is("Jump")}},
        {"frog_dead", {Is("Die"), Not("TurnedOver")}}}},
      {"FlyingFish",
       {0.8f, 0.6f},
       0.05f,
       tuning::kFishGravity,
       tuning::kFishCoolDown,
       tuning::kFishLookOut,
       {{"ffish_fly", {Not("Die")}}, {"ffish_dead", {Is("Die"), Not("TurnedOver")}}}},
  };
  for (const Hopper& kind : kinds) {
    // The row is captured by value because the array is local and gone once registration returns.
    RegisterWithArt(world, kind.name, atlas,
                    [kind](engine::World& w, const engine::SpriteAtlas* art) -> engine::GameObject& {
                      return BuildHopper(w, art, kind);
                    });
  }
}

}  // namespace scenes
