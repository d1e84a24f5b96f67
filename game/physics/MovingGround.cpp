#include "game/physics/MovingGround.hpp"

#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/physics/PhysicsLayers.hpp"

namespace {

// Ground a body may be pushed by: what it stands on and cannot pass through from below.
constexpr engine::LayerMask kSolidGround = physics::kPlatformMask | physics::kMovingPlatformMask;

}  // namespace

void MovingGround::StepOnce() {
  engine::World& world = GetWorld();
  if (!world.GetTime().InFixedStep() || _lastStep == world.GetPhysics().StepsTaken()) return;
  _lastStep = world.GetPhysics().StepsTaken();
  const engine::Vec3 from = GetTransform().Position();
  Move(world.GetTime().DeltaTime());
  // A rider may have moved it from within its own hook: the rays cast later in this step, by the
  // rider or anyone, must see it where it is now, not where the step's first query found it.
  world.GetPhysics().NoteMoves();
  const engine::Vec2 moved(GetTransform().Position() - from);
  if (moved != engine::Vec2(0.0f) && Owner().IsActiveInHierarchy()) PushBodies(moved);
}

void MovingGround::PushBodies(engine::Vec2 moved) {
  const auto* collider = Owner().GetComponent<engine::Collider>();
  if (!collider || !collider->IsEnabled() || !kSolidGround.Contains(Owner().Layer())) return;
  const engine::Bounds solid = collider->WorldBounds();
  for (engine::Collider* other : GetWorld().GetPhysics().OverlapBox(solid, engine::LayerMask::All())) {
    if (&other->Owner() == &Owner()) continue;
    if (auto* body = other->Owner().GetComponent<PushedByGround>()) body->PushedBy(*this, solid, moved);
  }
}
