/*
 * Sets animator parameters only after a lookup has confirmed that the animator has them. Each
 * setter goes through HasParameterOfType, which also answers false for null, so the setters need
 * no null test of their own.
 */
#include "game/core/HvAnimator.hpp"

bool HvAnimator::HasParameterOfType(const engine::Animator* self, std::string_view name, ParameterType type) {
  if (!self) return false;
  for (const auto& p : self->Parameters()) {
    // Name and kind must both match: a float called "Speed" does not answer a request for a bool
    // "Speed".
    if (p.type == type && p.name == name) return true;
  }
  return false;
}

void HvAnimator::UpdateAnimatorBool(engine::Animator* animator, std::string_view parameterName, bool value) {
  if (HasParameterOfType(animator, parameterName, ParameterType::Bool)) animator->SetBool(parameterName, value);
}

void HvAnimator::UpdateAnimatorFloat(engine::Animator* animator, std::string_view parameterName, float value) {
  if (HasParameterOfType(animator, parameterName, ParameterType::Float)) animator->SetFloat(parameterName, value);
}

void HvAnimator::UpdateAnimatorInteger(engine::Animator* animator, std::string_view parameterName, int value) {
  if (HasParameterOfType(animator, parameterName, ParameterType::Integer)) animator->SetInteger(parameterName, value);
}

void HvAnimator::SetAnimatorTrigger(engine::Animator* animator, std::string_view parameterName) {
  if (HasParameterOfType(animator, parameterName, ParameterType::Trigger)) animator->SetTrigger(parameterName);
}
