#pragma once

#include "engine/Component.hpp"

/// The level's end: the player who walks in vanishes, the level is cleared (rated and stored by
/// the HUD a second later) and the finish jingle plays. While the level is lost (the continue
/// offer coming or open) the gate does nothing.
class CastleGate final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
