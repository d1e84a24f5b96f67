#pragma once

// Which abilities the player character may use.

/// A plain record, everything allowed in a fresh one. The character does not consult
/// ShootEnabled, WallJumpEnabled or MeleeAttackEnabled.
struct CharacterBehaviorPermissions {
  bool RunEnabled = true;
  bool JumpEnabled = true;
  bool CrouchEnabled = true;
  bool ShootEnabled = true;
  bool WallJumpEnabled = true;
  bool WallClingingEnabled = true;
  bool MeleeAttackEnabled = true;
  bool DanglingEnabled = true;
};
