/*
 * Tests small helpers from game/core outside any level: animator setters that check a parameter's
 * kind, a colour flicker routine, a ray cast that can draw itself, and the lookup of a component
 * that can take damage. Each test builds its own small world with just the components it needs.
 * The flicker tests share a fixture that steps frames and records the colour after each, since the
 * routine advances with the world's frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/core/CanTakeDamage.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/HvDebug.hpp"
#include "game/core/HvImage.hpp"

namespace {

using Type = engine::Animator::ParameterType;
constexpr float kFrame = 1.0f / 60.0f;

TEST(HvAnimator, SettersTouchOnlyParametersOfTheirOwnKind) {
  engine::World world;
  auto& animator = world.CreateObject("a").AddComponent<engine::Animator>();
  animator.AddParameter("Mushroom", Type::Float);
  animator.AddParameter("Grounded", Type::Bool);
  animator.AddParameter("Form", Type::Integer);
  animator.AddParameter("Hit", Type::Trigger);

  // Each setter is aimed at a parameter of another kind. Those that are read back must still hold
  // their zero or false default, which shows that the value was not converted.
  HvAnimator::UpdateAnimatorBool(&animator, "Mushroom", true);   // a float: unchanged
  HvAnimator::UpdateAnimatorFloat(&animator, "Grounded", 1.0f);  // a bool: unchanged
  HvAnimator::SetAnimatorTrigger(&animator, "Form");             // an integer: unchanged
  // An undeclared name has no value to read back; the check is that the call passes quietly.
  HvAnimator::UpdateAnimatorInteger(&animator, "Missing", 4);
  EXPECT_EQ(animator.GetFloat("Mushroom"), 0.0f);
  EXPECT_FALSE(animator.GetBool("Grounded"));
  EXPECT_EQ(animator.GetInteger("Form"), 0);

  HvAnimator::UpdateAnimatorBool(&animator, "Grounded", true);
  HvAnimator::UpdateAnimatorFloat(&animator, "Mushroom", 0.5f);
  HvAnimator::UpdateAnimatorInteger(&animator, "Form", 2);
  HvAnimator::SetAnimatorTrigger(&animator, "Hit");
  EXPECT_TRUE(animator.GetBool("Grounded"));
  EXPECT_EQ(animator.GetFloat("Mushroom"), 0.5f);
  EXPECT_EQ(animator.GetInteger("Form"), 2);
  EXPECT_TRUE(animator.IsTriggerSet("Hit"));

  // Name and kind must both match, and a null animator counts as having no parameters.
  EXPECT_TRUE(HvAnimator::HasParameterOfType(&animator, "Hit", Type::Trigger));
  EXPECT_FALSE(HvAnimator::HasParameterOfType(&animator, "Hit", Type::Bool));
  EXPECT_FALSE(HvAnimator::HasParameterOfType(nullptr, "Hit", Type::Trigger));
  HvAnimator::UpdateAnimatorBool(nullptr, "Grounded", true);  // no animator: nothing happens
}

struct FlickerFixture {
  // The order of these members matters: the object is created in the world, and the renderer is
  // added to the object.
  engine::World world;
  engine::GameObject& object = world.CreateObject("hero");
  engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
  const engine::Color initial{1, 1, 1, 1};
  const engine::Color flash{1, 0, 0, 0.5f};
  // A frame of zero length gets the object's first frame over before a test starts, without any
  // time passing.
  FlickerFixture() { world.Frame(0.0f); }

  // Colour after each of `frames` frames.
  std::vector<engine::Color> Run(int frames) {
    std::vector<engine::Color> seen;
    for (int i = 0; i < frames; ++i) {
      world.Frame(kFrame);
      // Entry i is the colour after frame i + 1, so seen[5] belongs to the sixth frame.
      seen.push_back(renderer.material.color);
    }
    return seen;
  }
};

TEST(HvImageFlicker, ZeroDurationSetsTheInitialColourOnceAndEnds) {
  FlickerFixture f;
  // The id 0 means that the routine had already finished inside StartRoutine; no frame is run
  // before the colour is checked.
  EXPECT_EQ(f.renderer.StartRoutine(HvImage::Flicker(f.renderer, f.flash, 0.1f, 0.0f)), 0u);
  EXPECT_EQ(f.renderer.material.color, f.initial);
}

TEST(HvImageFlicker, AlternatesInPhasesForTheDurationAndEndsOnTheInitialColour) {
  FlickerFixture f;
  f.renderer.StartRoutine(HvImage::Flicker(f.renderer, f.flash, 0.1f, 1.0f));
  // 90 frames are 1.5 s, so the last entries lie well past the routine's one second.
  const auto seen = f.Run(90);
  // Phases of 6 frames: initial for frames 1-5 (the start counts as the first), then the flash.
  EXPECT_EQ(seen[0], f.initial);
  EXPECT_EQ(seen[5], f.flash);
  EXPECT_EQ(seen[11], f.initial);
  EXPECT_EQ(seen[17], f.flash);
  int changes = 0;
  // Counts switches between neighbouring frames. Ten phases of 0.1 s give five switches to the
  // flash and five back, the last one being the return to the initial colour.
  for (std::size_t i = 1; i < seen.size(); ++i) changes += seen[i] == seen[i - 1] ? 0 : 1;
  EXPECT_EQ(changes, 10);  // five flashes in one second
  EXPECT_EQ(seen.back(), f.initial);
  // The routine must have ended by itself, not merely stopped changing the colour.
  EXPECT_EQ(f.world.GetRoutines().Count(), 0u);
}

TEST(HvImageFlicker, PausesAtTimeScaleZeroAndStopsWhereItIsOnDeactivation) {
  FlickerFixture f;
  f.renderer.StartRoutine(HvImage::Flicker(f.renderer, f.flash, 0.1f, 1.0f));
  // The flash begins on frame 6, so seven frames stop inside the first flash phase.
  f.Run(7);
  ASSERT_EQ(f.renderer.material.color, f.flash);
  f.world.GetTime().SetTimeScale(0.0f);
  // A second of unscaled frames would carry the flicker through several phases; the unchanged
  // colour shows that it follows scaled time.
  f.Run(60);
  EXPECT_EQ(f.renderer.material.color, f.flash);
  f.world.GetTime().SetTimeScale(1.0f);
  f.object.SetActive(false);
  f.object.SetActive(true);
  // With the 7 frames before, these would take a living routine past its one second and back to
  // the initial colour. Reactivating the object does not resume it.
  f.Run(60);
  EXPECT_EQ(f.renderer.material.color, f.flash);  // stays as it was when stopped
}

TEST(HvDebug, DrawsTheRayOnlyWhenAskedAndOnlyInTheDevelopmentView) {
  engine::World world;
  const engine::LayerMask all{~0u};
  HvDebug::RayCast(world, {0, 0}, {1, 0}, 2.0f, all, {1, 0, 0, 1}, true);
  EXPECT_TRUE(world.GetDebugDraw().Lines().empty());  // debug drawing off
  world.GetDebugDraw().SetEnabled(true);
  HvDebug::RayCast(world, {0, 0}, {1, 0}, 2.0f, all, {1, 0, 0, 1}, false);
  EXPECT_TRUE(world.GetDebugDraw().Lines().empty());
  const auto hit = HvDebug::RayCast(world, {1, 1}, {0, -1}, 3.0f, all, {0, 1, 0, 1}, true);
  ASSERT_EQ(world.GetDebugDraw().Lines().size(), 1u);
  // The line runs from the origin along the direction for the full length: (1, 1) + 3 * (0, -1) =
  // (1, -2).
  EXPECT_EQ(world.GetDebugDraw().Lines()[0].to, engine::Vec2(1, -2));
  EXPECT_FALSE(hit);  // nothing to meet in an empty world
}

TEST(CanTakeDamage, TheFirstImplementingComponentIsTheOneHurt) {
  struct Health final : engine::Component, CanTakeDamage {
    int taken = 0;
    engine::GameObject* by = nullptr;
    void TakeDamage(std::int32_t damage, engine::GameObject* instigator) override {
      taken += damage;
      by = instigator;
    }
  };
  engine::World world;
  auto& target = world.CreateObject("enemy");
  auto& shooter = world.CreateObject("fireball");
  target.AddComponent<engine::SpriteRenderer>();
  auto& first = target.AddComponent<Health>();
  auto& second = target.AddComponent<Health>();
  // The lookup goes by the interface, so it passes over the sprite renderer added first and finds
  // the first Health. It gives null when nothing implements the interface, as for the shooter
  // below.
  if (auto* victim = target.GetComponent<CanTakeDamage>()) victim->TakeDamage(2, &shooter);
  EXPECT_EQ(first.taken, 2);
  EXPECT_EQ(first.by, &shooter);
  EXPECT_EQ(second.taken, 0);
  EXPECT_EQ(shooter.GetComponent<CanTakeDamage>(), nullptr);
}

}  // namespace
