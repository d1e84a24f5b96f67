#include "game/enemies/FallDown.hpp"

#include "engine/GameObject.hpp"
#include "engine/World.hpp"
#include "game/physics/RaycastController.hpp"

void FallDown::OnFrame() {
  if (!_isFalled) return;
  engine::Transform& transform = GetTransform();
  // Along its own down axis: a body turned over by a knock-out is carried up by this, and its
  // controller's gravity, which no ground stops any more, soon takes it down all the same.
  const engine::Vec3 down = transform.Rotation() * engine::Vec3(0.0f, -1.0f, 0.0f);
  transform.Translate(down * (speedFall * GetWorld().GetTime().DeltaTime()));
  if (transform.Position().y < physics::kBottomOfTheLevel) Owner().SetActive(false);
}
