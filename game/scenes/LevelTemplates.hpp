#pragma once

// The templates the level builder spawns from a map, registered by name, with their tuned
// values in one place.

#include <string_view>

namespace engine {
class World;
}
class LevelLoad;

namespace scenes {

/// Registers every template a level map can ask for.
void RegisterLevelTemplates(engine::World& world);
/// Points the level builder's template fields at those templates.
void AssignLevelTemplates(LevelLoad& levelLoad);

}  // namespace scenes
