#pragma once

// Engine-wide tunables. Everything the simulation depends on is fixed here, never taken from
// the window or the device, so that a run replays the same anywhere.

namespace engine {

/// Fixed physics step, seconds of game time.
constexpr float kFixedStep = 0.02f;
/// Longest frame the simulation accepts, seconds. A stall (a debugger, a slow disk, the app
/// coming back from the background) is cut to this, so it costs at most a few physics steps.
constexpr float kMaxFrameDelta = 0.1f;
/// Waits end when the clock is within this of their wake time, so that a wait of exactly
/// N frame times ends after N frames despite rounding in the sums.
constexpr double kWaitTolerance = 1e-6;

/// The fixed logical view: 16:9, the size the UI is laid out on, in canvas units.
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 720;
constexpr float kViewAspect = static_cast<float>(kViewWidth) / static_cast<float>(kViewHeight);

/// Art pixels per world unit: map tiles are 32 x 32 pixels and one tile is one unit.
constexpr int kArtPixelsPerUnit = 32;

/// Number of physics layers; layer masks are 32-bit.
constexpr int kLayerCount = 32;

}  // namespace engine
