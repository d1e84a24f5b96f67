#pragma once

// The player's fireball thrower. The input component uses it only while the player has the
// flower: a press of "Fire" throws at once with a sound, holding it throws again every time
// more than FireRate seconds have gone by, silently.

#include <string>
#include <utility>

#include "engine/Component.hpp"
#include "engine/ObjectId.hpp"

namespace engine {
class Animator;
}
class WicketController;

/// Sits on the player's object, beside its WicketController. The player template sets the
/// fire rate, the muzzle and the fireball template; without a muzzle or a template nothing is
/// thrown.
class CharacterShoot final : public engine::Component {
 public:
  /// Seconds between automatic throws while "Fire" is held.
  float FireRate = 0.0f;
  /// The scene object whose position is the muzzle (a child of the player, so it turns with it).
  engine::ObjectId shootPosition;

  /// The fireball template thrown, by name; empty for none.
  const std::string& BulletTemplate() const { return _bullet; }
  void SetBulletTemplate(std::string templateName) { _bullet = std::move(templateName); }

  /// Finds the controller, whose speed a fireball inherits, and the animator, whose "Throw"
  /// trigger (if it has one) shows each throw.
  void OnStart() override;

  /// "Fire" held: counts the frame's time and throws once it exceeds FireRate.
  void ShootStart();
  /// "Fire" pressed: the throw sound, a fireball, and the timer starts over.
  void ShootOnce();
  /// Throws one fireball from the muzzle the way the player faces, faster by the player's
  /// horizontal speed.
  void FireProjectile();

 private:
  float _fireTimer = 0.0f;
  std::string _bullet;
  WicketController* _controller = nullptr;
  engine::Animator* _animator = nullptr;
};
