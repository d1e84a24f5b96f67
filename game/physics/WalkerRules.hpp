#pragma once

// The rules every walking body follows, whatever it is (the walking enemies, the mushroom):
// it turns at a wall on the side it walks to and, if asked, where the ground ends just ahead,
// mirroring its sprite at each turn; its animator's float "Speed" shows how fast it goes.
// The components keep their own settings and call these from their overridable steps.

#include "engine/Math.hpp"

namespace engine {
class Animator;
class BoxCollider;
class Component;
class Transform;
}  // namespace engine
class WicketController;

namespace walker_rules {

/// True when the controller's last step stopped the body on the side `direction` points to
/// (its sign); false without a controller.
bool AtWall(const WicketController* controller, float direction);
/// True when a ray of `length` straight down from just ahead of the box's front edge (shifted by
/// `offset`: x ahead, y up) finds no level geometry. Without a box the ray starts at the middle.
bool AtLedge(const engine::Component& walker, const engine::BoxCollider* box, float direction, engine::Vec3 offset,
             float length);
/// Walks the other way, the sprite mirrored.
void TurnRound(engine::Transform& transform, engine::Vec2& direction);
/// Sets the animator's float "Speed" to the body's horizontal speed, unsigned (0 without a
/// controller).
void ShowSpeed(engine::Animator* animator, const WicketController* controller);

}  // namespace walker_rules
