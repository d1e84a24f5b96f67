/*
 * Builds the enemies that throw things, and the shots they throw. Each thrower is put together in
 * three steps: PlaceThrower makes the body with its look and hit points, the builder adds whatever
 * moves it, and AddThrowing adds the hand and the attack. A thrower names its shot by template
 * name, so those names have to agree with the shot table. Registration loads the art once and
 * shares it among all the templates.
 */
#include "game/scenes/ThrowingEnemyTemplates.hpp"

#include <string>
#include <vector>

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/enemies/EnemyBullet.hpp"
#include "game/enemies/GiveDamageToPlayer.hpp"
#include "game/enemies/SimpleWalk.hpp"
#include "game/enemies/ThrowAttackAI.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/scenes/EnemyParts.hpp"
#include "game/scenes/TemplateLook.hpp"
#include "game/scenes/TriggeredPose.hpp"
#include "game/scenes/WalkingEnemyTemplates.hpp"

namespace scenes {
namespace {

namespace tuning = thrower_tuning;

// Flying to the left in its own axes; the pictures face right.
constexpr engine::Vec3 kLeft{-1.0f, 0.0f, 0.0f};
constexpr engine::Vec2 kShotBox{0.4f, 0.4f};

// One row per kind of shot; a template is registered for each, and the name is also what a
// thrower's `shot` refers to.
struct Shot {
  const char* name;
  const char* clip;
  float speed;
};
constexpr Shot kShots[] = {
    {"Spine", "spine", tuning::kSpineSpeed},
    {"Ink", "ink", tuning::kInkSpeed},
    {"Bone", "bone_spin", tuning::kBoneSpeed},
};

// The shots differ only in name, clip and speed; box, layer and touch damage are common to all of
// them.
engine::GameObject& BuildShot(engine::World& world, const engine::SpriteAtlas* atlas, const Shot& shot) {
  // Untagged: a shot in flight is no enemy of the level's count.
  engine::GameObject& object = world.CreateObject(shot.name);
  object.SetLayer(physics::kEnemyHazards);
  object.AddComponent<engine::BoxCollider>(kShotBox).SetTrigger(true);
  // With a "Die" to show, a shielded player's knock-out leaves the shot active, so that the
  // EnemyBullet after it still hears the touch and removes it.
  AddLook(object, atlas, enemy_tuning::kShotSortingOrder, {{shot.clip, {Not("Die")}}});
  object.GetComponent<engine::SpriteRenderer>()->flipX = true;
  AddTouchDamage(object).HurtsInTheAir = true;
  object.AddComponent<EnemyBullet>(shot.speed, kLeft);
  return object;
}

// What sets one thrower apart from another. The text fields are borrowed pointers, so strings
// built at run time must outlive the value.
struct Thrower {
  const char* name;
  // "cactus" with the pose "idle" gives the clips "cactus_idle", "cactus_attack" and
  // "cactus_dead".
  const char* art;   // the clips' prefix
  const char* pose;  // the clip while not throwing
  engine::Vec2 box;
  float lift;
  engine::Vec3 hand;  // where its shots appear, from its middle, facing right
  const char* shot;
  float fireRate;
};

// The thrower's look and what it is made of but its mover and its throwing, which come after.
EnemyPlace PlaceThrower(engine::World& world, const engine::SpriteAtlas* atlas, const Thrower& kind, bool walks,
                        int hitPoints) {
  const EnemyPlace place = PlaceEnemy(world, kind.name, physics::kEnemies, kind.box, kind.lift);
  // For walkers the dead pose also requires "TurnedOver" to be off, so with both bools on none of
  // the three states below claims the look.
  std::vector<engine::Animator::Condition> dead = {Is("Die")};
  if (walks) {
    AddGroundController(place.body);
    place.body.AddComponent<TurnedOverLook>();
    dead.push_back(Not("TurnedOver"));
  }
  const std::string art(kind.art);
  // "Die" is tested first and "Attacking" only splits the living case, so a thrower that dies in
  // mid-throw shows the dead pose and not the attack.
  engine::Animator& animator = AddLook(place.body, atlas, enemy_tuning::kSortingOrder,
                                       {{art + "_" + kind.pose, {Not("Die"), Not("Attacking")}},
                                        {art + "_attack", {Not("Die"), Is("Attacking")}},
                                        {art + "_dead", dead}});
  // Declared by hand because no state tests it, and AddLook declares only what the conditions
  // name.
  animator.AddParameter("Attack", engine::Animator::ParameterType::Trigger);
  AddDefeatable(place.body, hitPoints);
  return place;
}

// Called last by each builder, once the body has its look and its mover. The hand is a child, so
// it moves, and is mirrored, with the body.
void AddThrowing(engine::GameObject& body, const Thrower& kind) {
  engine::GameObject& hand = body.GetWorld().CreateObject("Hand", &body);
  hand.GetTransform().SetLocalPosition(kind.hand);
  auto& thrower = body.AddComponent<ThrowAttackAI>();
  thrower.FireRate = kind.fireRate;
  // Must be one of the names in the shot table.
  thrower.Projectile = kind.shot;
  thrower.spawnPoint = hand.Id();
  // Links the "Attack" trigger to the "Attacking" bool that the attack state tests, for the length
  // of a throw.
  body.AddComponent<TriggeredPose>("Attack", "Attacking", tuning::kThrowSeconds);
}

engine::GameObject& BuildCactus(engine::World& world, const engine::SpriteAtlas* atlas) {
  // Only the sprite is flipped, not the object, so the hand's offset is already written for the
  // left side, at -0.45.
  const Thrower kind{
      "Cactus", "cactus", "idle", {0.7f, 0.9f}, -0.05f, {-0.45f, 0.05f, 0.0f}, "Spine", tuning::kCactusFireRate};
  const EnemyPlace place = PlaceThrower(world, atlas, kind, false, enemy_tuning::kHitPoints);
  // It faces the way it shoots.
  place.body.GetComponent<engine::SpriteRenderer>()->flipX = true;
  AddThrowing(place.body, kind);
  // The template's root is the spot; the components above went on the body.
  return place.spot;
}

engine::GameObject& BuildOctopus(engine::World& world, const engine::SpriteAtlas* atlas) {
  const Thrower kind{
      "Octopus", "octopus", "swim", {0.8f, 0.7f}, 0.05f, {-0.4f, -0.1f, 0.0f}, "Ink", tuning::kOctopusFireRate};
  const EnemyPlace place = PlaceThrower(world, atlas, kind, false, enemy_tuning::kHitPoints);
  // The same stop value is given for both ends of the bob.
  AddBackAndForth(place.body, tuning::kOctopusBob, tuning::kOctopusBobSpeed, tuning::kOctopusBobStop,
                  tuning::kOctopusBobStop);
  AddThrowing(place.body, kind);
  return place.spot;
}

// Strength counts from 1 and picks row strength - 1, so it must lie between 1 and the table's
// length; the registration loop keeps to that range.
engine::GameObject& BuildSkeleton(engine::World& world, const engine::SpriteAtlas* atlas, int strength) {
  const tuning::Skeleton& tuned = tuning::kSkeletons[strength - 1];
  const std::string name = "Skeleton" + std::to_string(strength);
  // The weakest kind uses the unnumbered art: strength 1 gives "skeleton", strength 2 gives
  // "skeleton2".
  const std::string art = strength == 1 ? "skeleton" : "skeleton" + std::to_string(strength);
  // Points into the two local strings above, which is why they are named variables and not
  // temporaries.
  const Thrower kind{name.c_str(), art.c_str(),         "walk", {0.6f, 0.85f},
                     0.0f,         {0.35f, 0.1f, 0.0f}, "Bone", tuned.fireRate};
  const EnemyPlace place = PlaceThrower(world, atlas, kind, true, tuned.hitPoints);
  auto& walk = place.body.AddComponent<SimpleWalk>();
  walk.Speed = tuned.walkSpeed;
  walk.AvoidFalling = true;
  walk.waitingPlayer = true;
  // Toward the player, who comes from the left: mirrored, as the pictures face right.
  walk.GoesRightInitially = false;
  // Mirrors the whole body, children included, so the hand at 0.35 ends up 0.35 to the left. That
  // is why its offset is positive here, while the cactus and the octopus, which are not mirrored,
  // use negative ones.
  place.body.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  AddThrowing(place.body, kind);
  return place.spot;
}

}  // namespace

void RegisterThrowingEnemyTemplates(engine::World& world) {
  const SharedAtlas atlas = LoadAtlas(world);
  // The lambda copies the row, so it does not depend on the loop variable when a shot is spawned
  // later.
  for (const Shot& shot : kShots) {
    RegisterWithArt(world, shot.name, atlas,
                    [shot](engine::World& w, const engine::SpriteAtlas* art) -> engine::GameObject& {
                      return BuildShot(w, art, shot);
                    });
  }
  RegisterWithArt(world, "Cactus", atlas, BuildCactus);
  RegisterWithArt(world, "Octopus", atlas, BuildOctopus);
  // The count comes from the tuning table, so a new row there registers one more skeleton, which
  // then looks for art with its own number.
  for (int strength = 1; strength <= static_cast<int>(std::size(tuning::kSkeletons)); ++strength) {
    RegisterWithArt(world, "Skeleton" + std::to_string(strength), atlas,
                    [strength](engine::World& w, const engine::SpriteAtlas* art) -> engine::GameObject& {
                      return BuildSkeleton(w, art, strength);
                    });
  }
}

}  // namespace scenes
