// The motions of blocks and of what comes out of them.

#include <gtest/gtest.h>

#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/objects/HvMoveObject.hpp"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
const Vec3 kFrom{1.0f, 2.0f, 0.0f};
const Vec3 kTo{1.0f, 10.0f, 0.0f};

struct Mover final : engine::Component {};

struct Scene {
  engine::World world;
  engine::GameObject& target = world.CreateObject("target");
  engine::Collider& collider = target.AddComponent<engine::BoxCollider>();
  Mover& mover = world.CreateObject("mover").AddComponent<Mover>();

  Scene() {
    collider.SetEnabled(false);
    world.Frame(kFrame);
  }
};

// A move takes one step in the frame it starts and one per frame after, lands exactly on its end
// and then switches the target's collider on; a bounce comes back exactly to its start and leaves
// the collider alone.
TEST(HvMoveObject, MovesArriveExactlyAndOnlyAMoveSwitchesTheColliderOn) {
  struct Case {
    const char* name;
    bool bounce;
    int frames;  // steps: 0.25 s of 1/60 s frames is 15 each way
    Vec3 end;
  };
  const Case cases[] = {{"move", false, 15, kTo}, {"bounce", true, 30, kFrom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.mover.StartRoutine(c.bounce ? HvMoveObject::BounceObject(s.target, kFrom, kTo, 0.25f)
                                  : HvMoveObject::MoveObject(s.target, kFrom, kTo, 0.25f));
    EXPECT_GT(s.target.GetTransform().Position().y, kFrom.y) << "the first step at once";
    for (int i = 1; i < c.frames; ++i) s.world.Frame(kFrame);
    EXPECT_EQ(s.target.GetTransform().Position(), c.end);
    EXPECT_FALSE(s.collider.IsEnabled());
    s.world.Frame(kFrame);
    EXPECT_EQ(s.target.GetTransform().Position(), c.end);
    EXPECT_EQ(s.collider.IsEnabled(), !c.bounce);
  }
}

// The mover's routine outlives a target destroyed on the way and simply ends.
TEST(HvMoveObject, ATargetDestroyedOnTheWayEndsTheMotion) {
  Scene s;
  s.mover.StartRoutine(HvMoveObject::BounceObject(s.target, kFrom, kTo, 0.25f));
  s.world.Frame(kFrame);
  s.world.Destroy(s.target);
  for (int i = 0; i < 40; ++i) s.world.Frame(kFrame);
  EXPECT_EQ(s.world.FindByName("target"), nullptr);
}

}  // namespace
