#pragma once

// The templates the level builder spawns from a map, registered by name, with their tuned
// values in one place.

#include <string_view>

namespace engine {
class World;
}

namespace scenes {

/// Registers every template a level map can ask for, under the names the map legend gives.
void RegisterLevelTemplates(engine::World& world);

}  // namespace scenes
