#include "game/scenes/WalkingEnemyTemplates.hpp"

#include <string>
#include <vector>

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/enemies/Beetle.hpp"
#include "game/enemies/FallDown.hpp"
#include "game/enemies/GiveDamageToPlayer.hpp"
#include "game/enemies/Health.hpp"
#include "game/enemies/SimpleWalk.hpp"
#include "game/enemies/Snail.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/scenes/EnemyParts.hpp"
#include "game/scenes/PlayerTemplate.hpp"
#include "game/scenes/TemplateLook.hpp"

namespace scenes {
namespace {

namespace tuning = walking_enemy_tuning;
using Animator = engine::Animator;

// A touch takes a small player's whole health: the HUD shows hearts, not health.
constexpr int kTouchDamage = player_tuning::kMaxHealth;
// One fireball or stomp takes 10.
constexpr int kStompDamage = 10;
// Above this the shell's "Speed" shows it dashing.
constexpr float kMovingSpeed = 0.05f;

struct StompableKind {
  const char* name;
  const char* art;  // the prefix of its clips
  float speed;
  int hitPoints;
};
constexpr StompableKind kStompable[] = {
    {"Beetle", "beetle", 1.5f, 10},
    {"Crab", "crab", 2.5f, 20},
};

struct ShellKind {
  const char* name;
  const char* walkClip;
  const char* sleepClip;
  const char* dashClip;  // the same as sleepClip for a shell that does not spin
  float walkSpeed;
  float dashSpeed;
  float sleepSeconds;
  int hitPoints;
};
// The shells go at a pace between the player's walk (8) and run (16): a kicked shell coming back
// off a wall must be jumped, or outrun.
constexpr ShellKind kShells[] = {
    {"Snail", "snail_walk", "snail_sleep", "snail_dash", 1.0f, 10.0f, 5.0f, 10},
    {"Turtle", "turtle_walk", "turtle_shell", "turtle_shell", 0.7f, 9.0f, 8.0f, 20},
    {"Hedgehog", "hedgehog_walk", "hedgehog_ball", "hedgehog_ball", 2.5f, 12.0f, 2.5f, 10},
};

// The walking body every kind shares, facing left (the art faces right) and walking that way,
// toward a player coming from the left; it turns at walls and at ledges.
engine::GameObject& BuildBody(engine::World& world, const char* name) {
  engine::GameObject& object = world.CreateObject(name);
  object.SetTag("Enemy");
  object.SetLayer(physics::kEnemies);
  object.AddComponent<engine::BoxCollider>(tuning::kBody).SetTrigger(true);
  AddGroundController(object, tuning::kGravity);
  return object;
}

SimpleWalk& AddWalker(engine::GameObject& object, float speed) {
  object.GetComponent<engine::SpriteRenderer>()->flipX = true;
  auto& walker = object.AddComponent<SimpleWalk>();
  walker.Speed = speed;
  walker.GoesRightInitially = false;
  walker.AvoidFalling = true;
  return walker;
}

engine::GameObject& BuildStompable(engine::World& world, const StompableKind& kind, const SharedAtlas& atlas) {
  engine::GameObject& object = BuildBody(world, kind.name);
  object.AddComponent<TurnedOverLook>();
  const std::string art = kind.art;
  AddLook(object, atlas.get(), tuning::kSortingOrder,
          {{art + "_walk", {Not("Die")}}, {art + "_dead", {Is("Die"), Not("TurnedOver")}}});
  AddWalker(object, kind.speed);
  object.AddComponent<GiveDamageToPlayer>().DamageToGive = kTouchDamage;
  object.AddComponent<Health>().InitialHealth = kind.hitPoints;
  auto& stomp = object.AddComponent<Beetle>();
  stomp.PlayerMask = engine::LayerMask::Of(physics::kPlayer);
  stomp.DamagePerStomp = kStompDamage;
  object.AddComponent<FallDown>().speedFall = tuning::kFallSpeed;
  return object;
}

engine::GameObject& BuildShell(engine::World& world, const ShellKind& kind, const SharedAtlas& atlas) {
  engine::GameObject& object = BuildBody(world, kind.name);
  std::vector<LookState> look = {{kind.walkClip, {Not("Idle")}}};
  if (std::string(kind.sleepClip) == kind.dashClip) {
    look.push_back({kind.sleepClip, {Is("Idle")}});
  } else {
    look.push_back({kind.sleepClip, {Is("Idle"), {"Speed", Animator::Test::Less, kMovingSpeed}}});
    look.push_back({kind.dashClip, {Is("Idle"), {"Speed", Animator::Test::Greater, kMovingSpeed}}});
  }
  AddLook(object, atlas.get(), tuning::kSortingOrder, look);
  AddWalker(object, kind.walkSpeed);
  auto& snail = object.AddComponent<Snail>();
  snail.PlayerMask = engine::LayerMask::Of(physics::kPlayer);
  snail.DamageToGive = kTouchDamage;
  snail.normalSpeed = kind.walkSpeed;
  snail.dashSpeed = kind.dashSpeed;
  snail.sleepTimeHanle = kind.sleepSeconds;
  snail.InitialHealth = kind.hitPoints;
  return object;
}

}  // namespace

void TurnedOverLook::OnCreate() { _animator = Owner().GetComponent<Animator>(); }

void TurnedOverLook::OnLateFrame() {
  if (!_animator) return;
  const engine::Vec3 up = GetTransform().Rotation() * engine::Vec3(0.0f, 1.0f, 0.0f);
  _animator->SetBool("TurnedOver", up.y < 0.0f);
}

void RegisterWalkingEnemyTemplates(engine::World& world) {
  const SharedAtlas atlas = LoadAtlas(world);
  for (const StompableKind& kind : kStompable) {
    world.RegisterTemplate(
        kind.name, [kind, atlas](engine::World& w) -> engine::GameObject& { return BuildStompable(w, kind, atlas); });
  }
  for (const ShellKind& kind : kShells) {
    world.RegisterTemplate(
        kind.name, [kind, atlas](engine::World& w) -> engine::GameObject& { return BuildShell(w, kind, atlas); });
  }
}

}  // namespace scenes
