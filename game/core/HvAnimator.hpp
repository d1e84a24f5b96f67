#pragma once

#include <string_view>

#include "engine/Animator.hpp"

/// Animator setters that tolerate animators without the parameter: a missing parameter, or
/// one of another kind, is skipped without a message. A null animator is skipped too.
class HvAnimator final {
 public:
  HvAnimator() = delete;
  using ParameterType = engine::Animator::ParameterType;

  /// True when the animator has a parameter of that name and kind.
  static bool HasParameterOfType(const engine::Animator* self, std::string_view name, ParameterType type);
  static void UpdateAnimatorBool(engine::Animator* animator, std::string_view parameterName, bool value);
  static void UpdateAnimatorFloat(engine::Animator* animator, std::string_view parameterName, float value);
  static void UpdateAnimatorInteger(engine::Animator* animator, std::string_view parameterName, int value);
  static void SetAnimatorTrigger(engine::Animator* animator, std::string_view parameterName);
};
