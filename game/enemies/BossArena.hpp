#pragma once

// The arena of a level's boss. The barriers of the "enemies_obstacles" layer turn solid behind a
// player who passes them (and open again at its death): while a boss lives, the first of them to
// close shuts the player in with the boss and starts the boss music. Once every boss is defeated
// the barriers go, and the arena is open for good.

#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/ObjectId.hpp"

class Health;

/// Sits on the level's object; the level builder hands it the level's barriers and bosses as it
/// spawns them. A level without a boss has no arena: its barriers work as they always do.
class BossArena final : public engine::Component {
 public:
  void AddBarrier(engine::GameObject& barrier);
  void AddBoss(Health& boss);

  /// Watches the barriers and the bosses.
  void OnFrame() override;

  bool HasBoss() const { return !_bosses.empty(); }
  /// The player is shut in with a living boss.
  bool IsClosed() const { return _closed; }

 private:
  bool AnyBossAlive() const;
  bool AnyBarrierClosed() const;

  std::vector<engine::ObjectId> _barriers;
  std::vector<engine::Ref<Health>> _bosses;
  bool _closed = false;
  bool _defeated = false;
};
