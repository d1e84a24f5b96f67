#pragma once

// The window of the game: it paces the game's fixed frames to real time, draws every frame,
// plays the sound and feeds the input devices, until the window closes or the game quits.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class InputRecorder;
class InputScript;
class Resources;
class World;
}  // namespace engine

namespace platform {

/// What one turn of the loop cost in real time.
struct TurnCost {
  int frames = 0;             ///< game frames stepped (0 while the game waits for its next one)
  double frameSeconds = 0.0;  ///< spent in the world's frames
  double turnSeconds = 0.0;   ///< the whole turn: events, frames, drawing
};

struct AppConfig {
  std::string title = "Platformer";
  int width = 1280;  ///< window size in screen points (before high-DPI scaling)
  int height = 720;
  bool fullscreen = false;
  /// Seconds of game time per frame; 0 takes 1 / the game's target frame rate each frame.
  double frameSeconds = 0.0;
  /// Ends the run after this many frames.
  std::optional<std::uint64_t> frameLimit;
  /// When above 0: runs exactly this many frames, one per drawn frame and as fast as it can
  /// (no pacing, no pause on focus loss), writes the last one to `screenshotFile`, and ends.
  std::uint64_t screenshotAfter = 0;
  std::filesystem::path screenshotFile;
  /// Where F12 writes its screenshots.
  std::filesystem::path screenshotFolder;
  /// The player's data folder (its settings' folder), where a "gamecontrollerdb.txt" of the
  /// player's own adds controllers; empty when the run keeps its settings in memory.
  std::filesystem::path playerFolder;
  /// Called at the end of every turn that drew a frame.
  std::function<void(const TurnCost&)> afterTurn;
  /// Called at the start of every turn, between frames (the front end's own work: a map file
  /// watched on disk). What it returns is shown over the game as a notice ("" for none).
  std::function<std::string(engine::World&)> beforeTurn;
};

/// True when a display may be there: DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER
/// names a driver explicitly.
bool DisplayMayExist();

/// The user's preferences folder for the game (created when missing), or empty with `error`
/// saying why when there is none or it cannot be created.
std::filesystem::path PreferencesFolder(std::string& error);

class SdlApp final {
 public:
  /// Opens the window, its renderer (vsync when the display offers it), the sound device (or
  /// silence) and the input devices. nullptr with `error` set when there is no display.
  /// `resources` must outlive the app.
  static std::unique_ptr<SdlApp> Open(const AppConfig& config, const engine::Resources& resources, std::string& error);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  /// Runs the world. With a script, the script drives the game's input (frame by frame, as in
  /// a headless run) and the devices do not. With a recorder, what the devices do to the
  /// game's input is recorded; the UI then stays laid out on the canvas as in a scripted run,
  /// so the taps recorded land on the same buttons in any window, and nothing interrupts play
  /// (a window in the background only stops the game). Returns the process exit status.
  ///
  /// On the desktop the loop paces itself. In a browser the page's animation frames each run
  /// one turn of it, and Run does not return: the caller's locals stay alive.
  ///
  /// Keys of the window itself: F11 or Alt+Enter toggle full screen, F12 saves a screenshot.
  /// When the window loses focus, is minimised or hidden (a browser tab in the background, or
  /// the page covers the game), the game stops being stepped and sound pauses; it resumes where
  /// it was, the time scale untouched. The game is told of it (engine::Input::Interrupt), as of a
  /// controller unplugged, in a frame of no time run at once, so a level pauses before any more
  /// of it plays. In a browser the page's back becomes a press of "Back" (engine::AppButtons).
  int Run(engine::World& world, engine::InputScript* script, engine::InputRecorder* recorder = nullptr);

  /// Whether the on-screen controls are drawn now (SdlInput::ShowsTouchControls).
  bool ShowsTouchControls() const;

 private:
  struct Parts;
  explicit SdlApp(std::unique_ptr<Parts> parts);

  std::unique_ptr<Parts> _parts;
};

}  // namespace platform
