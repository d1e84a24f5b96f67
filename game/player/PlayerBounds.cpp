/*
 * Compares the player's box with the camera's view every frame and applies the setting of each
 * edge it crosses. The box is the collider's scaled half size around the object's position. Each
 * test reads the position afresh, so a player beyond a corner is corrected on both axes within one
 * frame.
 */
#include "game/player/PlayerBounds.hpp"

#include <cmath>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/CharacterBehavior.hpp"

void PlayerBounds::OnStart() {
  _player = Owner().GetComponent<CharacterBehavior>();
  _boxCollider = Owner().GetComponent<engine::BoxCollider>();
  if (const CameraController* camera = GameManager::Entry(GetWorld(), &GameManager::_camera)) {
    _bounds = camera->CameraBounds;
  }
}

engine::Vec2 PlayerBounds::Position() const { return engine::Vec2(GetTransform().Position()); }

void PlayerBounds::OnFrame() {
  const CameraController* camera = GameManager::Entry(GetWorld(), &GameManager::_camera);
  // The camera's box moves once, to the level's height, when the map is built.
  if (camera) _bounds = camera->CameraBounds;
  const engine::Vec2 size = _bounds.Size();
  // A view box without width or height gives no edges to hold the player between.
  if (!_player || _player->BehaviorState.IsDead || size.x == 0.0f || size.y == 0.0f) return;
  const engine::Vec3 scale = GetTransform().LocalScale();
  const engine::Vec2 colliderSize = _boxCollider ? _boxCollider->Size() : engine::Vec2(0.0f);
  const float h = colliderSize.y * std::abs(scale.y) * 0.5f;
  // The scale's x is negative while the player faces left, so its size is taken without the sign.
  // A collider 2 wide at scale -1.5 gives w = 1.5.
  const float w = colliderSize.x * std::abs(scale.x) * 0.5f;

  if (Above != BoundsBehavior::Nothing && Position().y + h > _bounds.max.y) {
    ApplyBoundsBehavior(Above, {Position().x, _bounds.max.y - h});
  }
  if (Below != BoundsBehavior::Nothing && Position().y - h < _bounds.min.y) {
    ApplyBoundsBehavior(Below, {Position().x, _bounds.min.y + h});
  }
  if (Right != BoundsBehavior::Nothing && Position().x + w > _bounds.max.x) {
    ApplyBoundsBehavior(Right, {_bounds.max.x - w, Position().y});
  }
  if (Left != BoundsBehavior::Nothing && camera) {
    // With the camera at x = 30 and a view 20 wide the edge is at 20, and a player with w = 0.5 is
    // put back at 20.5.
    const float leftEdge = camera->GetTransform().Position().x - 0.5f * size.x;
    if (Position().x - w < leftEdge) ApplyBoundsBehavior(Left, {leftEdge + w, Position().y});
  }
}

void PlayerBounds::ApplyBoundsBehavior(BoundsBehavior behavior, engine::Vec2 constrainedPosition) {
  if (behavior == BoundsBehavior::Nothing) return;
  // A player killed by an earlier edge this frame is not killed again: each death costs a heart.
  const bool alive = _player && !_player->BehaviorState.IsDead;
  if (behavior == BoundsBehavior::Kill && alive) {
    if (GameManager* registry = GameManager::Of(GetWorld())) registry->events.playerDied.Raise();
  }
  GetTransform().SetPosition({constrainedPosition.x, constrainedPosition.y, 0.0f});
}
