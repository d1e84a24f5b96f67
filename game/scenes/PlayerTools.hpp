#pragma once

// What the player plays with besides its body: the fireball, the camera, the screen bounds
// and the controls, with every tuned value of them in one place.

#include "engine/Config.hpp"
#include "engine/Math.hpp"
#include "engine/ScreenAnchor.hpp"
#include "game/player/PlayerBounds.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

/// World units, seconds, units per second; canvas units for the controls.
namespace player_tools_tuning {
/// The fireball: 10 units a second plus the thrower's horizontal speed, about one view width
/// of flight; one hit of it defeats an enemy of 10 hit points.
inline constexpr float kFireballSpeed = 10.0f;
inline constexpr float kFireballTimeToLive = 1.2f;
inline constexpr int kFireballDamage = 10;
inline constexpr float kFireballRadius = 0.25f;
/// Holding "Fire" throws again after this.
inline constexpr float kFireRate = 0.25f;
/// The muzzle, relative to the player facing right: just in front of the body, a little above
/// its middle.
inline constexpr engine::Vec3 kMuzzle{0.5f, 0.1f, 0.0f};

/// The camera: half the view's height (14 tiles of the 16:9 view, about 25 across), placed so
/// that the view starts at the map's left edge. It never moves up or down (respawns and pipes
/// keep its height), and its height is chosen for the floor the player starts on, the bottom of
/// the tile of the map's "player" object, where the level builder puts it: that floor 9.5 tiles
/// below the view's top edge, so that 4.5 tiles of ground fill the bottom of the view under the
/// on-screen controls, which reach 3.9 tiles up from the bottom of a 16:9 or wider screen, and
/// the player walks above them. The scene starts it over the shipped levels' floor, the top of
/// map row 11 (y = -11), where the view shows rows 1.5 to 15.5; the HUD covers it down to row 3.
inline constexpr float kOrthographicSize = 7.0f;
inline constexpr float kCameraAboveTheFloor = 2.5f;
inline constexpr float kCameraHeight = -11.0f + kCameraAboveTheFloor;
inline constexpr engine::Vec3 kCameraStart{kOrthographicSize * engine::kViewAspect, kCameraHeight, -10.0f};
inline constexpr float kCameraSmoothing = 0.3f;

/// The screen's edges: the view's left edge holds the player (the camera never scrolls back),
/// falling out of the bottom of the view box kills it; above and to the right it is free (the
/// box's right side is where the view ended at the start).
inline constexpr PlayerBounds::BoundsBehavior kAbove = PlayerBounds::BoundsBehavior::Nothing;
inline constexpr PlayerBounds::BoundsBehavior kBelow = PlayerBounds::BoundsBehavior::Kill;
inline constexpr PlayerBounds::BoundsBehavior kLeft = PlayerBounds::BoundsBehavior::Constrain;
inline constexpr PlayerBounds::BoundsBehavior kRight = PlayerBounds::BoundsBehavior::Nothing;

/// How opaque the on-screen controls are drawn (0..1), held or not: at most 0.6, so that
/// where they lie over the view the world shows through them.
inline constexpr float kTouchControlOpacity = 0.6f;
}  // namespace player_tools_tuning

/// The on-screen controls, each at a fixed distance from a corner of the screen's safe area
/// (canvas units), so that on any shape of screen they sit where the thumbs rest: the pad in
/// the bottom left, "Left" and "Right" side by side with a wide "Down" below them (rocking a
/// thumb from one side to the other never crosses it), run, fire and jump in the bottom right,
/// clear of the HUD along the top edge. Every one is at least 88 canvas units both ways: 44 CSS
/// pixels, a fingertip, on the smallest phone screens (640 x 360 CSS pixels). Each holds the
/// virtual names given; "Down" also pushes "Vertical" to -1.
struct TouchLayout {
  const char* name;
  engine::ScreenAnchor::Corner corner;
  engine::Vec2 margin;
  engine::Vec2 size;
  const char* picture;  // in the assets folder
  int pictureWidth;     // its size in pixels
  int pictureHeight;
  const char* button;  // the virtual button held, or null
  const char* axis;    // the virtual axis pushed, or null
  float axisValue;
  bool slides;  // part of the pad
};
namespace touch_corner {
inline constexpr auto kPad = engine::ScreenAnchor::Corner::BottomLeft;
inline constexpr auto kButtons = engine::ScreenAnchor::Corner::BottomRight;
}  // namespace touch_corner
inline constexpr TouchLayout kTouchLayout[] = {
    {"Left", touch_corner::kPad, {24, 112}, {112, 112}, "UI/touch_left.png", 48, 48, nullptr, "Horizontal", -1, true},
    {"Right", touch_corner::kPad, {144, 112}, {112, 112}, "UI/touch_right.png", 48, 48, nullptr, "Horizontal", 1, true},
    {"Down", touch_corner::kPad, {24, 16}, {232, 88}, "UI/touch_down.png", 88, 24, "Down", "Vertical", -1, true},
    {"Run", touch_corner::kButtons, {304, 24}, {112, 112}, "UI/touch_run.png", 48, 48, "Run", nullptr, 0, false},
    {"Fire", touch_corner::kButtons, {176, 24}, {112, 112}, "UI/touch_fire.png", 48, 48, "Fire", nullptr, 0, false},
    {"Jump", touch_corner::kButtons, {24, 24}, {136, 136}, "UI/touch_jump.png", 48, 48, "Jump", nullptr, 0, false},
};

/// Registers "Fireball" (what the player throws) and "FireballPuff" (where one ends).
void RegisterPlayerTools(engine::World& world);
/// Gives the player's object its thrower (with a "Muzzle" child) and its screen bounds.
void AddPlayerTools(engine::GameObject& player);
/// Makes the main camera's object the level camera: the view box's collider (a trigger on
/// physics::kZones) and the CameraController.
void AddLevelCamera(engine::GameObject& camera);
/// The level's input component and its on-screen controls (children of one "TouchControls"
/// object, at order 0, so that any panel above them takes the touches first).
void AddPlayerInput(engine::World& world);

}  // namespace scenes
