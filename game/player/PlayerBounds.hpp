#pragma once

// Keeps the player inside the screen, or kills it at an edge, as the player template sets for
// each of the four edges. The top, bottom and right edges belong to the camera's view box as
// it stood at level start (at the level's height, once the map is built) and stay fixed in the
// world; the left edge is the view's current left side, so a camera that only scrolls right
// never lets the player walk back out of view.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {
class BoxCollider;
}
class CharacterBehavior;

/// Sits on the player's object, beside its CharacterBehavior and its BoxCollider. The collider
/// is taken as centred on the object.
class PlayerBounds final : public engine::Component {
 public:
  /// What happens when the player's collider crosses an edge.
  enum class BoundsBehavior : std::int32_t { Nothing = 0, Constrain = 1, Kill = 2 };

  BoundsBehavior Above = BoundsBehavior::Nothing;
  BoundsBehavior Below = BoundsBehavior::Nothing;
  BoundsBehavior Left = BoundsBehavior::Nothing;
  BoundsBehavior Right = BoundsBehavior::Nothing;

  /// Finds the player and its collider and copies the camera's view box (none: stays inactive).
  void OnStart() override;
  /// The edge tests against the camera's view box, top, bottom, right, then left, each on the
  /// position as the previous one left it. Nothing while the player is dead.
  void OnFrame() override;

  /// Kill asks for the player's death (the level's playerDied); then, for Kill and Constrain
  /// alike, the player is put at `constrainedPosition` (world units, z = 0).
  void ApplyBoundsBehavior(BoundsBehavior behavior, engine::Vec2 constrainedPosition);

 private:
  engine::Vec2 Position() const;

  engine::Bounds _bounds;
  CharacterBehavior* _player = nullptr;
  engine::BoxCollider* _boxCollider = nullptr;
};
