/*
 * Keeps the latest refusal on one object that scene loads leave alone, found again by its name
 * rather than through a stored pointer.
 */
#include "game/level/MapRefusal.hpp"

#include <utility>

#include "engine/GameObject.hpp"
#include "engine/World.hpp"

namespace {
constexpr const char* kObjectName = "MapRefusal";
}

void MapRefusal::Record(engine::World& world, int level, std::string reason) {
  MapRefusal* record = Find(world);
  if (!record) {
    engine::GameObject& object = world.CreateObject(kObjectName);
    world.KeepAcrossScenes(object);
    record = &object.AddComponent<MapRefusal>();
  }
  record->level = level;
  record->reason = std::move(reason);
  // A new refusal is news, even when an earlier one was already shown.
  record->shown = false;
}

MapRefusal* MapRefusal::Find(const engine::World& world) {
  engine::GameObject* object = world.FindByName(kObjectName);
  return object ? object->GetComponent<MapRefusal>() : nullptr;
}
