#include "game/objects/HvMoveObject.hpp"

#include <algorithm>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/World.hpp"

namespace {

// One leg of a motion: a step in the frame it starts and one in every frame after, until the
// target has arrived. Returns whether the target still exists.
bool Leg(engine::World& world, engine::ObjectId target, engine::Vec3 from, engine::Vec3 to, float time,
         float& progress) {
  engine::GameObject* object = world.Resolve(target);
  if (!object) return false;
  progress = time > 0.0f ? progress + world.GetTime().DeltaTime() * (1.0f / time) : 1.0f;
  // The last step lands exactly on the end, whatever the rounding on the way.
  object->GetTransform().SetPosition(progress >= 1.0f ? to : from + (to - from) * std::max(progress, 0.0f));
  return true;
}

engine::Routine Move(engine::World& world, engine::ObjectId target, engine::Vec3 from, engine::Vec3 to, float time,
                     bool andBack) {
  for (int leg = 0; leg < (andBack ? 2 : 1); ++leg) {
    float progress = 0.0f;
    while (progress < 1.0f) {
      if (!Leg(world, target, leg == 0 ? from : to, leg == 0 ? to : from, time, progress)) co_return;
      co_await engine::NextFrame{};
    }
  }
  if (andBack) co_return;
  engine::GameObject* object = world.Resolve(target);
  if (!object) co_return;
  if (auto* collider = object->GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

}  // namespace

engine::Routine HvMoveObject::MoveObject(engine::GameObject& target, engine::Vec3 startPos, engine::Vec3 endPos,
                                         float time) {
  return Move(target.GetWorld(), target.Id(), startPos, endPos, time, false);
}

engine::Routine HvMoveObject::BounceObject(engine::GameObject& target, engine::Vec3 startPos, engine::Vec3 endPos,
                                           float time) {
  return Move(target.GetWorld(), target.Id(), startPos, endPos, time, true);
}
