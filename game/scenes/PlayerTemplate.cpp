/*
 * Assembles the player's object and keeps its body in step with its form afterwards. BuildPlayer
 * adds the components, and BuildLook turns a table of forms and a table of poses into animator
 * states, with one transition into each. At run time the animator's bools are the shared state:
 * they choose the picture, and PlayerLook reads "Mushroom" and "Flower" from them late in the
 * frame to resize the body box and move the head. PlayerLook finds its partners in OnStart, by
 * type and by the child's name "Head".
 */
#include "game/scenes/PlayerTemplate.hpp"

#include <limits>
#include <string>
#include <vector>

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/Renderer.hpp"
#include "engine/SpriteAtlas.hpp"
#include "engine/World.hpp"
#include "game/physics/CharacterController2D.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/scenes/TemplateLook.hpp"

namespace scenes {
namespace {

namespace tuning = player_tuning;
using Animator = engine::Animator;
using Condition = Animator::Condition;
using Test = Animator::Test;

// Speed (|horizontal request|) is 0 inside the dead zone and above 0.1 outside it.
constexpr float kMovingSpeed = 0.05f;
// vSpeed below this is "not rising": every value up to and including 0.
constexpr float kNotRising = std::numeric_limits<float>::denorm_min();

// A pose of the look, in order of precedence: the conditions of each exclude every pose above
// it, so exactly one pose of a form holds at any time.
struct Pose {
  const char* clip;  // the manifest's clip suffix
  std::vector<Condition> when;
};

// Builds the pose table of one form by narrowing: alive, then free (off the wall), then air or
// ground, then standing. A new pose has to start from the narrowest list that fits and be excluded
// by its neighbours, or two transitions could hold at once. A form that can throw gets eleven
// poses, the others ten.
std::vector<Pose> Poses(bool canThrow) {
  std::vector<Condition> alive = {Not("Die"), Not("InPipe")};
  // From here the exclusion passes into the wall, air and ground lists; death and pipe do without
  // it, because the throw pose itself requires both of them to be off.
  if (canThrow) alive.push_back(Not("Throwing"));
  // Takes the base by value, so extending a list leaves the caller's list as it was for the next
  // pose.
  const auto with = [](std::vector<Condition> base, std::initializer_list<Condition> more) {
    base.insert(base.end(), more);
    return base;
  };
  std::vector<Condition> free = with(alive, {Not("WallClinging")});
  std::vector<Condition> air = with(free, {Not("Grounded")});
  std::vector<Condition> ground = with(free, {Is("Grounded")});
  std::vector<Condition> standing = with(ground, {Not("Crouching")});
  std::vector<Pose> poses = {
      {"death", {Is("Die")}},
      {"pipe", {Not("Die"), Is("InPipe")}},
      {"wall", with(alive, {Is("WallClinging")})},
      {"jump", with(air, {{"vSpeed", Test::Greater, 0.0f}})},
      {"fall", with(air, {{"vSpeed", Test::Less, kNotRising}})},
      {"crouch", with(ground, {Is("Crouching")})},
      {"lookup", with(standing, {{"Speed", Test::Less, kMovingSpeed}, Is("LookingUp")})},
      {"run", with(standing, {{"Speed", Test::Greater, kMovingSpeed}, Is("Running")})},
      {"walk", with(standing, {{"Speed", Test::Greater, kMovingSpeed}, Not("Running")})},
      {"idle", with(standing, {{"Speed", Test::Less, kMovingSpeed}, Not("LookingUp")})},
  };
  // Index 2 puts the throw right after death and pipe, the two poses it gives way to.
  if (canThrow) poses.insert(poses.begin() + 2, {"throw", {Not("Die"), Not("InPipe"), Is("Throwing")}});
  return poses;
}

// The forms and the animator bools that select them.
struct Form {
  // First part of the state's name: "small" and "idle" give the state "small_idle" and the clip
  // "player_small_idle".
  const char* name;
  // The fire form does not test "Mushroom", so with both bools on the player is in the fire form
  // and not in the big one.
  std::vector<Condition> when;
  bool canThrow;
};

// The parameters are declared before the transitions that test them. The loops then add 10 + 10 +
// 11 = 31 states. A null atlas is accepted.
void BuildLook(engine::GameObject& player, const engine::SpriteAtlas* atlas) {
  auto& renderer = player.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = tuning::kSortingOrder;
  auto& animator = player.AddComponent<Animator>();
  for (const char* b : {"Grounded", "Running", "Crouching", "LookingUp", "WallClinging", "Mushroom", "Flower", "Die",
                        "InPipe", "Throwing"}) {
    animator.AddParameter(b, Animator::ParameterType::Bool);
  }
  animator.AddParameter("Speed", Animator::ParameterType::Float);
  animator.AddParameter("vSpeed", Animator::ParameterType::Float);
  animator.AddParameter("Throw", Animator::ParameterType::Trigger);

  const Form forms[] = {
      {"small", {Not("Mushroom"), Not("Flower")}, false},
      {"big", {Is("Mushroom"), Not("Flower")}, false},
      {"fire", {Is("Flower")}, true},
  };
  for (const Form& form : forms) {
    for (const Pose& pose : Poses(form.canThrow)) {
      const std::string state = std::string(form.name) + "_" + pose.clip;
      animator.AddState(state, ClipOf(atlas, "player_" + state));
      // Form and pose conditions must hold together. "small_jump", for instance, needs Mushroom,
      // Flower, Die, InPipe, WallClinging and Grounded off and vSpeed above 0.
      std::vector<Condition> when = form.when;
      when.insert(when.end(), pose.when.begin(), pose.when.end());
      animator.AddTransition({"", state, std::move(when)});
    }
  }
  if (const engine::Sprite* first = atlas ? atlas->FindFrame("player_small_idle_0") : nullptr) renderer.sprite = *first;
}

void SetUpController(WicketController& controller) {
  physics::StandOnLevelPlatforms(controller);
  WicketControllerParameters& p = controller.DefaultParameters;
  p.Gravity = tuning::kGravity;
  p.SpeedAccelerationOnGround = tuning::kAccelerationOnGround;
  p.SpeedAccelerationInAir = tuning::kAccelerationInAir;
  p.MaxVelocity = tuning::kMaxVelocity;
  // Falling out of the view is left to the PlayerBounds that AddPlayerTools adds, with Below set
  // to Kill.
  controller.PutAwayBelowTheLevel = false;
}

void SetUpBehaviour(CharacterBehavior& behaviour) {
  CharacterBehaviorParameters& p = behaviour.DefaultBehaviorParameters;
  // MovementSpeed starts out equal to the walking speed, 8.
  p.WalkSpeed = p.MovementSpeed = tuning::kWalkSpeed;
  p.RunSpeed = tuning::kRunSpeed;
  p.CrouchSpeed = tuning::kCrouchSpeed;
  p.JumpHeight = tuning::kJumpHeight;
  p.JumpMinimumAirTime = tuning::kJumpMinimumAirTime;
  p.NumberOfJumps = tuning::kNumberOfJumps;
  p.JumpBufferTime = tuning::kJumpBufferTime;
  p.LedgeGraceTime = tuning::kLedgeGraceTime;
  p.JumpRestrictions = CharacterBehaviorParameters::JumpBehavior::CanJumpOnGround;
  p.WallJumpForce = tuning::kWallJumpForce;
  p.WallClingingSlowFactor = tuning::kWallClingingSlowFactor;
  p.MaxHealth = tuning::kMaxHealth;
}

// Where the head sits for a body of `height`: its box centred on the body's top edge.
engine::Vec3 HeadPlace(float height) { return {0.0f, height * 0.5f, 0.0f}; }

}  // namespace

// --- the look ----------------------------------------------------------------------------------

void PlayerLook::OnStart() {
  // A lookup that finds nothing leaves a null pointer, which the methods below test before use.
  _player = Owner().GetComponent<CharacterBehavior>();
  _animator = Owner().GetComponent<Animator>();
  _body = Owner().GetComponent<engine::BoxCollider>();
  if (engine::GameObject* head = Owner().FindChild("Head")) _head = &head->GetTransform();
}

void PlayerLook::OnLateFrame() {
  if (!_animator) return;
  // Runs each late frame, but SetBig returns at once unless the form has changed. Big and fire
  // count as the same height, so going from one to the other moves nothing.
  SetBig(_animator->GetBool("Mushroom") || _animator->GetBool("Flower"));
  if (_player) _animator->SetBool("InPipe", _player->goThrough);
}

// Without a body nothing changes, and IsBig stays false. Growing at scale 1 takes the height from
// 0.95 to 1.9, so the centre rises by (1.9 - 0.95) * 0.5 = 0.475; shrinking gives -0.475. The
// absolute scale keeps the direction right for an object mirrored in y.
void PlayerLook::SetBig(bool big) {
  if (big == _big || !_body) return;
  _big = big;
  // Read before SetSize overwrites it; the shift below needs the old height.
  const float from = _body->Size().y;
  const float to = big ? tuning::kBigBodyHeight : tuning::kSmallBody.y;
  _body->SetSize({tuning::kSmallBody.x, to});
  // The box is centred on the position: move it by half the change so the feet stay put.
  GetTransform().Translate({0.0f, (to - from) * 0.5f * std::abs(GetTransform().LossyScale().y), 0.0f});
  if (_head) _head->SetLocalPosition(HeadPlace(to));
}

// --- the template ------------------------------------------------------------------------------

engine::GameObject& BuildPlayer(engine::World& world) {
  engine::GameObject& player = world.CreateObject("Player");
  player.SetTag("Player");
  player.SetLayer(physics::kPlayer);
  player.AddComponent<engine::BoxCollider>(tuning::kSmallBody).SetTrigger(true);
  SetUpController(player.AddComponent<WicketController>());
  player.AddComponent<CharacterController2D>().SetEnabled(false);

  BuildLook(player, LoadAtlas(world).get());

  engine::GameObject& head = world.CreateObject("Head", &player);
  head.SetLayer(physics::kPlayer);
  // The place is 0.475 above the centre, so the head box, 0.2 high, spans 0.375 to 0.575 in the
  // player's space. SetBig moves it with the same HeadPlace, which keeps the two in agreement.
  head.GetTransform().SetLocalPosition(HeadPlace(tuning::kSmallBody.y));
  auto& headBox = head.AddComponent<engine::BoxCollider>(tuning::kHeadSize);
  headBox.SetTrigger(true);
  headBox.SetEnabled(false);

  auto& behaviour = player.AddComponent<CharacterBehavior>();
  SetUpBehaviour(behaviour);
  // Points into the child object, so the head has to exist for as long as the behaviour uses it.
  behaviour.HeadCollider = &headBox;
  player.AddComponent<PlayerLook>();
  return player;
}

}  // namespace scenes
