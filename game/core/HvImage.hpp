#pragma once

#include "engine/Math.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Renderer;
}

/// Colour effects on renderers.
class HvImage final {
 public:
  HvImage() = delete;

  /// A routine for the caller to start on its own component: alternates the renderer's material
  /// colour between its colour at the start and `flickerColor`, in phases of `flickerSpeed`
  /// seconds of game time, until `flickerDuration` seconds have passed, and ends showing the
  /// colour it started with. Deactivating the object stops it where it is.
  static engine::Routine Flicker(engine::Renderer& renderer, engine::Color flickerColor, float flickerSpeed,
                                 float flickerDuration);
};
