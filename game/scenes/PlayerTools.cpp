/*
 * Builds what surrounds the player's body: the fireball and its puff as spawnable templates, the
 * thrower and screen bounds, the level camera, and the input with its touch controls. The
 * templates are tied together by name: the thrower asks for the fireball's template, and the
 * fireball names the puff's as its end effect. RegisterPlayerTools therefore has to run before the
 * first throw. The remaining functions each equip an object or a world handed to them, with values
 * from player_tools_tuning and kTouchLayout.
 */
#include "game/scenes/PlayerTools.hpp"

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/Renderer.hpp"
#include "engine/SpriteAtlas.hpp"
#include "engine/TouchControl.hpp"
#include "engine/World.hpp"
#include "game/menu/TouchControlSettings.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/CharacterShoot.hpp"
#include "game/player/InputManager.hpp"
#include "game/player/SimpleBullet.hpp"
#include "game/scenes/PlayerTemplate.hpp"
#include "game/scenes/TriggeredPose.hpp"

namespace scenes {
namespace {

namespace tuning = player_tools_tuning;

// One constant serves registration and SetBulletTemplate, so the two names cannot drift apart.
constexpr const char* kFireball = "Fireball";
constexpr const char* kFireballPuff = "FireballPuff";
// A fireball ends on level geometry, solid moving platforms and enemies; it flies through
// one-way platforms, pickups, zones and the player.
constexpr engine::LayerMask kFireballMask =
    physics::kPlatformMask | physics::kMovingPlatformMask | engine::LayerMask::Of(physics::kEnemies);
constexpr engine::Color kPuffColor{1.0f, 0.55f, 0.1f, 1.0f};

// A held control turns its white glyph and rim pale yellow; idle or held, it lets the world
// show through.
constexpr engine::Color kControlIdle{1.0f, 1.0f, 1.0f, tuning::kTouchControlOpacity};
constexpr engine::Color kControlPressed{1.0f, 0.95f, 0.7f, tuning::kTouchControlOpacity};

// The fireball's pictures from the art manifest; empty when it cannot be read.
struct FireballLook {
  engine::Sprite first;
  engine::AnimationClip spin;
};

// The frame and the clip are looked up separately, so one may be missing while the other is used.
// Both are copied out because the loaded atlas is local and ends with this function.
FireballLook LoadFireballLook(const engine::World& world) {
  FireballLook look;
  const auto loaded = engine::SpriteAtlas::Load(world.GetResources());
  if (loaded) {
    if (const engine::Sprite* frame = loaded->FindFrame("shot_0")) look.first = *frame;
    if (const engine::AnimationClip* clip = loaded->FindClip("shot_spin")) look.spin = *clip;
  }
  return look;
}

engine::GameObject& BuildFireball(engine::World& world, const FireballLook& look) {
  engine::GameObject& shot = world.CreateObject(kFireball);
  shot.SetLayer(physics::kPlayerShots);
  shot.AddComponent<engine::CircleCollider>(tuning::kFireballRadius).SetTrigger(true);
  shot.AddComponent<engine::SpriteRenderer>().sprite = look.first;
  // Without frames there is nothing to play, so the shot gets no Animator and keeps its first
  // picture.
  if (!look.spin.frames.empty()) shot.AddComponent<engine::Animator>().AddState("spin", look.spin);
  auto& bullet = shot.AddComponent<SimpleBullet>();
  bullet.Speed = tuning::kFireballSpeed;
  // The mask decides what ends the flight; a new kind of obstacle has to be added to
  // kFireballMask, not here.
  bullet.CollisionMask = kFireballMask;
  bullet.Damage = tuning::kFireballDamage;
  bullet.DestroyedEffect = kFireballPuff;
  // Thrown from a standstill, a shot covers at most 10 * 1.2 = 12 units before its time is up.
  bullet.TimeToLive = tuning::kFireballTimeToLive;
  return shot;
}

engine::GameObject& BuildFireballPuff(engine::World& world) {
  engine::GameObject& puff = world.CreateObject(kFireballPuff);
  auto& effect = puff.AddComponent<engine::ParticleEffect>();
  effect.count = 6;
  effect.duration = 0.25f;
  effect.speed = 3.0f;
  effect.gravity = 0.0f;
  effect.size = 0.12f;
  effect.color = kPuffColor;
  return puff;
}

// Turns one row of kTouchLayout into a child object whose anchor places it and whose control feeds
// the virtual input.
void AddTouchControl(engine::World& world, engine::GameObject& parent, const TouchLayout& layout) {
  engine::GameObject& object = world.CreateObject(layout.name, &parent);
  auto& control = object.AddComponent<engine::TouchControl>();
  auto& anchor = object.AddComponent<engine::ScreenAnchor>();
  anchor.corner = layout.corner;
  anchor.margin = layout.margin;
  anchor.size = layout.size;
  control.slides = layout.slides;
  control.sprite = {layout.picture, 0, 0, layout.pictureWidth, layout.pictureHeight};
  control.color = kControlIdle;
  control.pressedColor = kControlPressed;
  // A row may feed a button, an axis or both. "Down" holds its button at 1 and pushes "Vertical"
  // to -1, while "Left" has a null button and only pushes "Horizontal" to -1.
  if (layout.button) control.feeds.push_back({layout.button, 1.0f});
  if (layout.axis) control.feeds.push_back({layout.axis, layout.axisValue});
}

}  // namespace

void RegisterPlayerTools(engine::World& world) {
  // The pictures are loaded once, here, and kept in the lambda; each fireball copies them, so a
  // throw does not read the manifest again.
  world.RegisterTemplate(kFireball, [look = LoadFireballLook(world)](engine::World& w) -> engine::GameObject& {
    return BuildFireball(w, look);
  });
  world.RegisterTemplate(kFireballPuff, BuildFireballPuff);
}

// Expects an object made by BuildPlayer: the pose added below works on the "Throw" trigger and the
// "Throwing" bool that BuildLook declares.
void AddPlayerTools(engine::GameObject& player) {
  engine::GameObject& muzzle = player.GetWorld().CreateObject("Muzzle", &player);
  muzzle.GetTransform().SetLocalPosition(tuning::kMuzzle);
  auto& shoot = player.AddComponent<CharacterShoot>();
  // Throws of a held button come 0.25 s apart, longer than the 0.17 s of the throw pose, so the
  // pose can end between two of them.
  shoot.FireRate = tuning::kFireRate;
  // Stored as an id, not a pointer, so the muzzle is looked up through the world when needed.
  shoot.shootPosition = muzzle.Id();
  shoot.SetBulletTemplate(kFireball);
  // After the shooting, which fires "Throw": the throw pose shows from the frame of the throw.
  player.AddComponent<TriggeredPose>("Throw", "Throwing", player_tuning::kThrowPoseSeconds);

  auto& bounds = player.AddComponent<PlayerBounds>();
  bounds.Above = tuning::kAbove;
  bounds.Below = tuning::kBelow;
  bounds.Left = tuning::kLeft;
  bounds.Right = tuning::kRight;
}

void AddLevelCamera(engine::GameObject& camera) {
  camera.SetLayer(physics::kZones);
  // Only the trigger flag is set; the box gets no size here.
  camera.AddComponent<engine::BoxCollider>().SetTrigger(true);
  auto& controller = camera.AddComponent<CameraController>();
  controller.CameraSpeed = tuning::kCameraSmoothing;
  controller.HeightAboveTheFloor = tuning::kCameraAboveTheFloor;
}

void AddPlayerInput(engine::World& world) {
  world.CreateObject("InputManager").AddComponent<InputManager>();
  engine::GameObject& controls = world.CreateObject("TouchControls");
  // The settings component follows this loop, so the controls it adjusts already exist as children
  // when it is added.
  for (const TouchLayout& layout : kTouchLayout) AddTouchControl(world, controls, layout);
  // The player's size and opacity of the options screen, over the tuned layout.
  controls.AddComponent<TouchControlSettings>();
}

}  // namespace scenes
