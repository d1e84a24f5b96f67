#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

/// Spins its object at a constant rate: the saw's blade, the chain's arm.
class AutoRotate final : public engine::Component {
 public:
  /// The axes the rates turn about.
  enum class Space { World = 0, Self = 1 };

  Space RotationSpace = Space::Self;
  /// Degrees per second about x, y and z. Only a turn about z keeps a flat picture flat; the
  /// default, about x, squeezes it.
  engine::Vec3 RotationSpeed{100.0f, 0.0f, 0.0f};

  /// Turns the object by RotationSpeed × the frame's time (nothing while the game is paused),
  /// about the world's axes or its own.
  void OnFrame() override;
};
