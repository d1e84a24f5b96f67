#pragma once

#include "engine/Component.hpp"

/// Stretches its object's sprite to cover the camera's view, with a margin.
class ScaleBackground final : public engine::Component {
 public:
  /// Added to both scale factors.
  float delta = 0.1f;

  void OnStart() override;
  /// Fits to a view of `orthographicSize` on a screen of `screenWidth` x `screenHeight`.
  void Fit(float orthographicSize, float screenWidth, float screenHeight);
};
