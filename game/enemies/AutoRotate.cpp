/*
 * Turns its object a little each frame, by Euler angles in degrees per second scaled with the
 * frame's time.
 */
#include "game/enemies/AutoRotate.hpp"

#include "engine/World.hpp"

void AutoRotate::OnFrame() {
  const engine::Quat turn(glm::radians(RotationSpeed * GetWorld().GetTime().DeltaTime()));
  engine::Transform& transform = GetTransform();
  const engine::Quat rotation = transform.Rotation();
  // Quaternion order matters: a turn multiplied on the right is about the object's own axes, on
  // the left about the world's.
  transform.SetRotation(RotationSpace == Space::Self ? rotation * turn : turn * rotation);
}
