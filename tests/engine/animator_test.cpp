#include "engine/Animator.hpp"

#include <gtest/gtest.h>

#include "engine/Renderer.hpp"
#include "engine/World.hpp"

namespace {

using engine::Animator;
using Type = engine::Animator::ParameterType;

// At the default 10 frames per second a picture lasts 0.1 s, which is two of the fixture's steps.
engine::AnimationClip Clip(const char* name, int frames, float fps = 10.0f, bool loop = true) {
  engine::AnimationClip clip{name, {}, fps, loop};
  for (int i = 0; i < frames; ++i) clip.frames.push_back({std::string(name) + ".png", i * 32, 0, 32, 32});
  return clip;
}

// The members are initialised in the order they are declared, each from the one before, so the
// world must stay first.
struct Fixture {
  engine::World world;
  engine::GameObject& object = world.CreateObject("hero");
  engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
  Animator& animator = object.AddComponent<Animator>();
  Fixture() {
    animator.AddParameter("Speed", Type::Float);
    // Starts as true, so in the jump tests only the exit time holds back the way to Idle.
    animator.AddParameter("Grounded", Type::Bool, 1.0f);
    animator.AddParameter("Jump", Type::Trigger);
    animator.AddParameter("Form", Type::Integer);
    animator.AddState("Idle", Clip("idle", 2));
    animator.AddState("Run", Clip("run", 4));
    animator.AddState("Jump", Clip("jump", 1));
    animator.AddTransition({"Idle", "Run", {{"Speed", Animator::Test::Greater, 0.1f}}});
    animator.AddTransition({"Run", "Idle", {{"Speed", Animator::Test::Less, 0.1f}}});
    // An empty source name lets the transition start from whichever state is current.
    animator.AddTransition({"", "Jump", {{"Jump", Animator::Test::IsTrue}}});
    // The last value is the exit time in clip lengths: 1.0 means the clip has to play through
    // once.
    animator.AddTransition({"Jump", "Idle", {{"Grounded", Animator::Test::IsTrue}}, 1.0f});
    // A step of no length lets the animator enter Idle, the first state added, and set the sprite
    // without using up any clip time.
    world.Frame(0.0f);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.05f);
  }
};

TEST(Animator, ParametersDriveTransitionsAndTheSpriteFollowsTheClip) {
  Fixture f;
  EXPECT_EQ(f.animator.CurrentState(), "Idle");
  EXPECT_EQ(f.renderer.sprite.sheet, "idle.png");
  f.animator.SetFloat("Speed", 1.0f);
  f.Frames(1);
  EXPECT_EQ(f.animator.CurrentState(), "Run");
  f.Frames(3);  // 0.15 s into a 10 fps clip: frame 1
  EXPECT_EQ(f.renderer.sprite.x, 32);
  f.animator.SetFloat("Speed", 0.0f);
  f.Frames(1);
  EXPECT_EQ(f.animator.CurrentState(), "Idle");
}

TEST(Animator, TriggerStaysSetUntilATransitionUsesIt) {
  Fixture f;
  f.world.GetTime().SetTimeScale(0.0f);
  f.animator.SetTrigger("Jump");
  EXPECT_TRUE(f.animator.IsTriggerSet("Jump"));
  f.world.GetTime().SetTimeScale(1.0f);
  f.Frames(1);
  EXPECT_EQ(f.animator.CurrentState(), "Jump");
  EXPECT_FALSE(f.animator.IsTriggerSet("Jump"));
  // Exit time: the jump clip (0.1 s) must play out before the grounded transition fires.
  EXPECT_EQ(f.animator.CurrentState(), "Jump");
  // Two steps of 0.05 s make up the 0.1 s of the one-frame jump clip.
  f.Frames(2);
  EXPECT_EQ(f.animator.CurrentState(), "Idle");
}

TEST(Animator, UndeclaredOrWronglyTypedParametersAreIgnored) {
  Fixture f;
  f.animator.SetBool("Speed", true);  // Speed is a float
  f.animator.SetFloat("Missing", 3.0f);
  f.animator.SetTrigger("Grounded");  // a bool, not a trigger
  f.animator.SetInteger("Form", 2);
  EXPECT_EQ(f.animator.GetFloat("Speed"), 0.0f);
  EXPECT_EQ(f.animator.GetFloat("Missing"), 0.0f);
  EXPECT_TRUE(f.animator.GetBool("Grounded"));
  EXPECT_EQ(f.animator.GetInteger("Form"), 2);
  // Had one of the ignored calls changed Speed, this step would move the animator to Run.
  f.Frames(1);
  EXPECT_EQ(f.animator.CurrentState(), "Idle");
}

// Set-up may come in any order and go on after the animator has run: a transition named before
// its states and parameters, or to a state added later, works once they are there.
TEST(Animator, TransitionsFindStatesAndParametersAddedAfterThem) {
  engine::World world;
  engine::GameObject& object = world.CreateObject("door");
  Animator& animator = object.AddComponent<Animator>();
  animator.AddTransition({"Shut", "Open", {{"Knock", Animator::Test::IsTrue}}});
  animator.AddTransition({"", "Gone", {{"Broken", Animator::Test::IsTrue}}});
  // The first state added becomes the current one, although transitions were added before it.
  animator.AddState("Shut", Clip("shut", 1));
  world.Frame(0.05f);
  EXPECT_EQ(animator.CurrentState(), "Shut") << "no Open state, no Knock parameter yet";

  animator.AddState("Open", Clip("open", 1));
  animator.AddParameter("Knock", Type::Trigger);
  // Set only after the parameter exists, since setting an undeclared one is ignored.
  animator.SetTrigger("Knock");
  world.Frame(0.05f);
  EXPECT_EQ(animator.CurrentState(), "Open");
  EXPECT_FALSE(animator.IsTriggerSet("Knock"));

  animator.AddParameter("Broken", Type::Bool, 1.0f);
  world.Frame(0.05f);
  EXPECT_EQ(animator.CurrentState(), "Open") << "no Gone state: the transition goes nowhere";
  animator.AddState("Gone", Clip("gone", 1));
  // Broken is a bool and stays true, so the transition fires as soon as its target exists, without
  // being set again.
  world.Frame(0.05f);
  EXPECT_EQ(animator.CurrentState(), "Gone");
}

TEST(AnimationClip, FrameAtLoopsOrHoldsTheLastFrame) {
  const auto looping = Clip("a", 3, 10.0f, true);
  const auto once = Clip("b", 3, 10.0f, false);
  // 0.35 s at 10 frames per second is picture 3 of a clip that has 0 to 2: looping wraps to 0, at
  // x 0, and the other holds picture 2, at x 64.
  EXPECT_EQ(looping.FrameAt(0.35f)->x, 0);
  EXPECT_EQ(once.FrameAt(0.35f)->x, 64);
  // A clip without frames has nothing to show and gives null, which callers have to expect.
  EXPECT_EQ(Clip("c", 0).FrameAt(1.0f), nullptr);
  EXPECT_FLOAT_EQ(looping.Length(), 0.3f);
}

// A coin's spin: nothing to decide until "Off" is set. It rests, leaving its renderer's sprite
// alone, while what the renderer shows follows the clip by the clock; a change wakes it in time
// for that frame's decisions, and a pause of its object stops its clock.
TEST(Animator, WithNothingToDecideItRestsAndItsClipGoesOnByTheClock) {
  engine::World world;
  engine::GameObject& coin = world.CreateObject("coin");
  auto& renderer = coin.AddComponent<engine::SpriteRenderer>();
  auto& animator = coin.AddComponent<Animator>();
  animator.AddParameter("Off", Type::Bool);
  animator.AddState("Spin", Clip("spin", 4));
  animator.AddState("Off", Clip("off", 1));
  animator.AddTransition({"", "Off", {{"Off", Animator::Test::IsTrue}}});
  world.Frame(0.0f);
  for (int i = 0; i < 2; ++i) world.Frame(0.05f);
  const engine::Sprite marker{"marker.png", 7, 7, 1, 1};
  renderer.sprite = marker;  // a resting animator does not write over it
  for (int i = 0; i < 3; ++i) world.Frame(0.05f);
  EXPECT_EQ(renderer.sprite, marker);
  EXPECT_NEAR(animator.StateTime(), 0.25f, 1e-5f);
  EXPECT_EQ(renderer.Shown().x, 64);  // 0.25 s into a 10 fps clip: frame 2

  coin.SetActive(false);
  for (int i = 0; i < 4; ++i) world.Frame(0.05f);
  coin.SetActive(true);
  world.Frame(0.05f);
  EXPECT_NEAR(animator.StateTime(), 0.3f, 1e-5f) << "no time passes while inactive";

  animator.SetBool("Off", true);
  world.Frame(0.05f);
  EXPECT_EQ(animator.CurrentState(), "Off");
  EXPECT_EQ(renderer.sprite.sheet, "off.png");
  EXPECT_EQ(renderer.Shown().sheet, "off.png");
}

}  // namespace
