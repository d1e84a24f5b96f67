#pragma once

// The options screen's panel, shared by the home screen and the level's pause panel.

namespace engine {
class World;
}  // namespace engine

class OptionsPanel;

namespace scenes {

/// Builds the options panel, hidden, drawn from `order` up (over whatever opens it): a
/// dimmed screen, the main page (MUSIC and EFFECTS with - and +, FULL SCREEN, TOUCH SIZE and
/// TOUCH OPACITY, CONTROLS, ERASE PROGRESS, BACK), the controls page (a row per action with its
/// two keys and its button, the first clash, DEFAULTS and BACK), the capture cover and the
/// erase confirmation. Each page has the keyboard and controller focus. In a browser page there
/// is no FULL SCREEN (the page's own) and no CONTROLS (a phone has no keys to choose).
OptionsPanel& AddOptionsPanel(engine::World& world, int order);

}  // namespace scenes
