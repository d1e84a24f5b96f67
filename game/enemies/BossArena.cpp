/*
 * Compares the barriers with the last frame's state to catch the moment a living boss's arena
 * closes, and clears them once no boss lives. Bosses and barriers are looked up afresh at each
 * check, so one that is gone counts as dead or open.
 */
#include "game/enemies/BossArena.hpp"

#include <algorithm>

#include "engine/World.hpp"
#include "game/enemies/Health.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/physics/PhysicsLayers.hpp"

void BossArena::AddBarrier(engine::GameObject& barrier) { _barriers.push_back(barrier.Id()); }

void BossArena::AddBoss(Health& boss) { _bosses.emplace_back(&boss); }

bool BossArena::AnyBossAlive() const {
  return std::any_of(_bosses.begin(), _bosses.end(), [this](const engine::Ref<Health>& ref) {
    const Health* boss = GetWorld().Resolve(ref);
    return boss && !boss->IsDead();
  });
}

bool BossArena::AnyBarrierClosed() const {
  // A barrier the player has passed is ground for rays: it holds the player on its far side.
  return std::any_of(_barriers.begin(), _barriers.end(), [this](engine::ObjectId id) {
    const engine::GameObject* barrier = GetWorld().Resolve(id);
    return barrier && barrier->IsActiveSelf() && barrier->Layer() == physics::kPlatforms;
  });
}

void BossArena::OnFrame() {
  // With no boss added, AnyBossAlive() would be false and the arena would pass for defeated,
  // losing its barriers.
  if (_bosses.empty() || _defeated) return;
  if (!AnyBossAlive()) {
    _defeated = true;
    _closed = false;
    for (engine::ObjectId id : _barriers) {
      if (engine::GameObject* barrier = GetWorld().Resolve(id)) barrier->SetActive(false);
    }
    return;
  }
  const bool closed = AnyBarrierClosed();
  // Acts on the change from open to closed, so the music is not restarted each frame.
  if (closed && !_closed) {
    if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayBossMusic();
  }
  _closed = closed;
}
