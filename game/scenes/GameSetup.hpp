#pragma once

// Everything the game adds to a world: its input names, its scenes and its templates.

#include <string>

#include "game/scenes/SceneNames.hpp"

class CharacterBehavior;

namespace engine {
class Input;
class JsonLine;
class World;
}  // namespace engine

namespace scenes {

/// Declares the game's virtual input names and its actions with their default keys and buttons.
void DeclareInput(engine::Input& input);

/// Declares the input (with the player's stored bindings) and registers every scene and
/// template. Call once, before loading the first scene.
void Install(engine::World& world);

/// The player of the level scene, even after the castle gate has deactivated it; nullptr outside
/// a level.
const CharacterBehavior* FindPlayer(const engine::World& world);

/// Adds what the game knows of the current run to a headless run's summary.
void AddSummary(engine::World& world, engine::JsonLine& summary);

/// Why the run did not play as asked: a level's map could not be built (the level went back to
/// the home screen, and the log has the reason), or the level scene shows a level without a
/// map. Empty otherwise.
std::string LevelFailure(const engine::World& world);

}  // namespace scenes
