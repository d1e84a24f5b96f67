#pragma once

// The "Home" scene: the title screen with its sound switch, and the level select over it.

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace scenes {

/// The number of level maps: "Level1", "Level2", ... up to the first that is missing.
int CountLevelMaps(const engine::Resources& resources);

/// Builds the home screen: the audio manager first (so the stored sound switch, applied by the
/// home screen's start, comes after the audio manager's own start), the title, PLAY (opens the
/// level select), SOUND (the switch, "ON" or "OFF"), OPTIONS and, where the platform can quit,
/// QUIT; the level select, hidden, with as many pages of twenty as there are level maps; the
/// options panel, hidden.
void BuildHome(engine::World& world);

}  // namespace scenes
