#pragma once

// A test card for the front end: a scene of plain coloured shapes at known places, so a
// screenshot shows whether the view, the sorting layers, rotation, the tiles, the UI and the
// input all reach the screen. `game --scene TestCard` shows it; the screenshot test checks it.

#include "engine/Math.hpp"
#include "engine/Ui.hpp"

namespace engine {
class World;
}

namespace platform::testcard {

inline constexpr const char* kScene = "TestCard";

/// The camera looks at the origin with this orthographic size.
constexpr float kOrthographicSize = 5.0f;

/// A 1 x 1 square that moves right at kMoverSpeed units per second times the "Horizontal" axis.
inline constexpr const char* kMoverName = "Mover";
constexpr engine::Vec2 kMoverStart{-6.0f, 0.0f};
constexpr float kMoverSpeed = 3.0f;
constexpr engine::Color kMoverColor{0.85f, 0.10f, 0.10f, 1.0f};

/// A 3 x 3 square on the "Background" layer, partly covered by a 1.5 x 1.5 square on "Front".
constexpr engine::Vec2 kBackSquare{4.0f, 1.0f};
constexpr engine::Color kBackColor{0.10f, 0.70f, 0.20f, 1.0f};
constexpr engine::Vec2 kFrontSquare{4.75f, 1.75f};
constexpr engine::Color kFrontColor{0.15f, 0.25f, 0.90f, 1.0f};

/// A 2 x 2 square turned 45 degrees about z.
constexpr engine::Vec2 kDiamond{-1.0f, 2.5f};
constexpr engine::Color kDiamondColor{1.0f, 1.0f, 1.0f, 1.0f};

/// Two rows of ground tiles along the bottom of the view, from the first tileset's sheet (a
/// magenta stand-in when the art is missing): world y from -5 to -3.
inline constexpr const char* kTileSheet = "Maps/Tileset_1.png";
constexpr float kGroundTop = -3.0f;

/// A panel in the canvas's top left corner.
constexpr engine::UiRect kPanel{32.0f, 24.0f, 256.0f, 56.0f};
constexpr engine::Color kPanelColor{0.35f, 0.10f, 0.45f, 1.0f};

/// Registers the scene (and declares the "Horizontal" axis it reads).
void Register(engine::World& world);

}  // namespace platform::testcard
