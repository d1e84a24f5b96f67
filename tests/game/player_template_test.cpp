// The player's template: what its object carries, its look from the art manifest (or without
// one), and which pose the look shows for the character's state.

#include "game/scenes/PlayerTemplate.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/physics/CharacterController2D.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CharacterBehavior.hpp"

namespace {

using engine::Animator;

// Two of the player's clips; the others are missing from this manifest.
constexpr const char* kManifest =
    "frame player_small_walk_0 player.png 68 0 32 32 16 16 32\n"
    "frame player_small_walk_1 player.png 102 0 32 32 16 16 32\n"
    "frame player_small_idle_0 player.png 0 0 32 32 16 16 32\n"
    "anim player_small_walk 10 1 player_small_walk_0 player_small_walk_1\n"
    "anim player_small_idle 3 1 player_small_idle_0\n";

// Each instance owns a complete world with one player in it, so nothing carries over between
// cases. The world is given a pointer to resources, which therefore has to be declared first:
// members are destroyed in reverse order, and the world goes before the resources it points to.
// The player pointer is borrowed from that world.
struct Built {
  engine::Resources resources{""};
  std::unique_ptr<engine::World> world;
  engine::GameObject* player = nullptr;

  explicit Built(bool withManifest) {
    // The text has to be registered before BuildPlayer runs, because the look takes its pictures
    // from it.
    if (withManifest) resources.AddText("Sprites/sprites.txt", kManifest);
    world = std::make_unique<engine::World>(engine::WorldConfig{nullptr, &resources, 1});
    physics::InstallPhysicsLayers(*world);
    player = &scenes::BuildPlayer(*world);
    // A frame of zero length runs the world once over the new player with no time elapsed.
    world->Frame(0.0f);
  }
  // The reference is good only as long as this Built lives, since the Animator belongs to its
  // world.
  Animator& Look() const { return *player->GetComponent<Animator>(); }
};

TEST(PlayerTemplate, ThePlayersObjectCarriesBodyControllerMarkerLookAndBehaviour) {
  Built b(false);
  engine::GameObject& p = *b.player;
  EXPECT_EQ(p.Tag(), "Player");
  EXPECT_EQ(p.Layer(), physics::kPlayer);
  auto* body = p.GetComponent<engine::BoxCollider>();
  // The pointer checks are ASSERTs because the lines after them dereference the result; a missing
  // component ends the test here instead of crashing it.
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsTrigger());
  EXPECT_EQ(body->Size(), scenes::player_tuning::kSmallBody);
  auto* controller = p.GetComponent<WicketController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->IsEnabled());
  EXPECT_TRUE(controller->PlatformMask.Contains(physics::kPlatforms));
  EXPECT_TRUE(controller->PlatformMask.Contains(physics::kMovingOneWayPlatforms));
  EXPECT_EQ(controller->Parameters().Gravity, scenes::player_tuning::kGravity);
  auto* marker = p.GetComponent<CharacterController2D>();
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->IsEnabled()) << "only a mark: one controller moves the body";

  auto* behaviour = p.GetComponent<CharacterBehavior>();
  ASSERT_NE(behaviour, nullptr);
  // Compares addresses: the behaviour must drive the controller on this very object, not merely
  // one with equal settings.
  EXPECT_EQ(behaviour->Controller(), controller);
  EXPECT_EQ(behaviour->Health, scenes::player_tuning::kMaxHealth);
  EXPECT_EQ(behaviour->BehaviorParameters().RunSpeed, scenes::player_tuning::kRunSpeed);
  EXPECT_EQ(behaviour->BehaviorParameters().WallJumpForce, scenes::player_tuning::kWallJumpForce);
  // HeadCollider is a handle, so the world has to turn it into a pointer before it can be read.
  const engine::BoxCollider* head = b.world->Resolve(behaviour->HeadCollider);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->Owner().GetTransform().Parent(), &p.GetTransform());
  EXPECT_FALSE(head->IsEnabled()) << "read for its place and size only";
  EXPECT_NE(p.GetComponent<scenes::PlayerLook>(), nullptr);
  EXPECT_EQ(p.GetComponent<engine::SpriteRenderer>()->sortingOrder, scenes::player_tuning::kSortingOrder);
}

TEST(PlayerTemplate, TheLookHasEveryPoseOfEachFormWithThePicturesTheManifestHas) {
  // The manifest has clips for small_walk and small_idle only, yet the same states must exist in
  // both passes: a missing picture must not remove a pose.
  for (const bool withManifest : {false, true}) {
    SCOPED_TRACE(withManifest ? "with a manifest" : "without one");
    Built b(withManifest);
    Animator& look = b.Look();
    std::vector<std::string> states;
    for (const char* form : {"small", "big", "fire"}) {
      for (const char* pose : {"idle", "walk", "run", "jump", "fall", "crouch", "lookup", "pipe", "death", "wall"}) {
        look.Play(std::string(form) + "_" + pose);
        EXPECT_EQ(look.CurrentState(), std::string(form) + "_" + pose);
      }
    }
    // Asked for outside the loops because only the fire form is expected to have a throw; the 3
    // forms and 10 poses above make 30 names without it.
    look.Play("fire_throw");
    EXPECT_EQ(look.CurrentState(), "fire_throw");
    look.Play("small_walk");
    // Advancing by zero puts the clip's current picture into the renderer without stepping on, so
    // x is 68 from player_small_walk_0 and not 102 from player_small_walk_1.
    look.Advance(0.0f);
    const engine::Sprite& shown = b.player->GetComponent<engine::SpriteRenderer>()->sprite;
    if (withManifest) {
      EXPECT_EQ(shown.sheet, "Sprites/player.png");
      EXPECT_EQ(shown.x, 68);
    } else {
      EXPECT_TRUE(shown.IsEmpty());
    }
  }
}

// The pose the look settles in for the character's state, one transition per frame.
TEST(PlayerTemplate, TheLookShowsThePoseOfTheState) {
  struct Case {
    const char* name;
    std::vector<const char*> bools;  // set true; every other bool false
    float speed;
    float vSpeed;
    const char* expected;
  };
  // Several rows set competing inputs to pin down which one wins. Crouching beats a Speed of 1,
  // but looking up gives way to it; clinging beats falling at a vSpeed of -1; Die beats Grounded.
  // Mushroom selects the big form, Flower the fire form, and neither the small one, so Die with
  // Mushroom gives big_death.
  const Case cases[] = {
      {"standing", {"Grounded"}, 0.0f, 0.0f, "small_idle"},
      {"walking", {"Grounded"}, 1.0f, 0.0f, "small_walk"},
      {"running", {"Grounded", "Running"}, 1.0f, 0.0f, "small_run"},
      {"rising", {}, 1.0f, 5.0f, "small_jump"},
      {"falling", {}, 0.0f, -5.0f, "small_fall"},
      {"at the apex", {}, 0.0f, 0.0f, "small_fall"},
      {"crouching", {"Grounded", "Crouching"}, 1.0f, 0.0f, "small_crouch"},
      {"looking up", {"Grounded", "LookingUp"}, 0.0f, 0.0f, "small_lookup"},
      {"looking up while walking", {"Grounded", "LookingUp"}, 1.0f, 0.0f, "small_walk"},
      {"clinging", {"WallClinging"}, 1.0f, -1.0f, "small_wall"},
      {"dead", {"Die", "Grounded", "Mushroom"}, 0.0f, 0.0f, "big_death"},
      {"in a pipe", {"InPipe", "Grounded"}, 0.0f, 0.0f, "small_pipe"},
      {"big walking", {"Grounded", "Mushroom"}, 1.0f, 0.0f, "big_walk"},
      {"fiery, falling", {"Flower"}, 0.0f, -1.0f, "fire_fall"},
      {"fiery, throwing", {"Flower", "Grounded", "Throwing"}, 1.0f, 0.0f, "fire_throw"},
      {"big ignores the throw", {"Mushroom", "Grounded", "Throwing"}, 1.0f, 0.0f, "big_walk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Built b(false);
    Animator& look = b.Look();
    // Clears whatever the frame in Built left set, so that only the row's own bools count. The
    // loop runs over a copy of the list because SetBool changes the animator's parameters
    // meanwhile.
    for (const Animator::Parameter& p : std::vector(look.Parameters())) {
      if (p.type == Animator::ParameterType::Bool) look.SetBool(p.name, false);
    }
    for (const char* name : c.bools) look.SetBool(name, true);
    look.SetFloat("Speed", c.speed);
    look.SetFloat("vSpeed", c.vSpeed);
    // Only the animator is advanced, not the world, so the player's behaviour gets no chance to
    // overwrite the values set above. Three steps leave room for a pose reached through
    // intermediate states.
    for (int frame = 0; frame < 3; ++frame) look.Advance(0.02f);
    EXPECT_EQ(look.CurrentState(), c.expected);
  }
}

}  // namespace
