#pragma once

#include "engine/Component.hpp"

/// Removes a short-lived effect object a fixed time after it starts.
class ParticleLIfe final : public engine::Component {
 public:
  /// Seconds of game time the object lives once started.
  float timeLife = 3.0f;

  void OnStart() override;
};
