#include "game/physics/SurfaceModifier.hpp"

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "game/physics/CharacterController2D.hpp"
#include "game/physics/SignedSqrt.hpp"
#include "game/physics/WicketController.hpp"

void SurfaceModifier::OnTriggerStay(engine::Collider& other) {
  RaycastController* controller = other.Owner().GetComponent<WicketController>();
  if (!controller) controller = other.Owner().GetComponent<CharacterController2D>();
  if (!controller) return;
  controller->AddHorizontalForce(AddedForce.x);
  // The root of a negative product (a downward push, or gravity pulling up) keeps its sign.
  controller->AddVerticalForce(physics::SignedSqrt(AddedForce.y * -2.0f * controller->Parameters().Gravity));
}
