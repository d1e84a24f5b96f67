#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/InputBindings.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Ui.hpp"

namespace engine {
class SettingsStore;
}  // namespace engine

/// The options screen, over the home screen or the pause panel: the music and effects volumes
/// (0 to 10, heard at once), full screen, the on-screen controls' size and opacity, the keys and
/// controller buttons of every action, and erasing all progress after a confirmation. Every
/// change is stored at once under keys of its own ("MusicVolume", "EffectsVolume", "Fullscreen",
/// "TouchSize", "TouchOpacity", the bindings' "Bind..." keys).
///
/// The panel's object is its root: hidden until Open. Its pages are children: `mainPage`,
/// `controlsPage` (a row of three cells per action: two keys and a button), `capture` (the
/// cover that waits for a key or button: Escape cancels, Backspace clears the cell, any other
/// key, or any controller button for a button cell, takes it) and `confirm` (erase all
/// progress?). Cancel (Escape, a controller's B) and the platform's back (a phone's back
/// gesture) back out one page, or close the panel.
class OptionsPanel final : public engine::Component {
 public:
  /// One cell of the controls page: an action's slot, the button to choose it and its caption.
  struct Cell {
    std::string action;
    engine::InputBindings::Slot slot = engine::InputBindings::Slot::Key1;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> text;
  };

  engine::ObjectId mainPage;
  engine::ObjectId controlsPage;
  engine::ObjectId capture;
  engine::ObjectId confirm;
  engine::Ref<engine::Label> musicText;
  engine::Ref<engine::Label> effectsText;
  engine::Ref<engine::Label> fullscreenText;
  engine::Ref<engine::Label> touchSizeText;
  engine::Ref<engine::Label> touchOpacityText;
  /// "PRESS A KEY FOR JUMP" on the capture cover.
  engine::Ref<engine::Label> captureText;
  /// The first clash of the bindings, under the cells; empty when there is none.
  engine::Ref<engine::Label> clashText;
  std::vector<Cell> cells;
  /// Cells whose key or button another action of its group shares take this colour.
  engine::Color clashColor{1.0f, 0.35f, 0.3f, 1.0f};

  /// The on-screen controls' settings: percent of their size, and of their opacity.
  static constexpr int kTouchSizeMin = 60;
  static constexpr int kTouchSizeMax = 150;
  static constexpr int kTouchOpacityMin = 10;
  static constexpr int kTouchOpacityMax = 100;
  static constexpr int kTouchStep = 10;

  /// Shows the main page.
  void Open();
  void Close();
  bool IsOpen() const;

  void MusicDown() { StepVolume("MusicVolume", -1); }
  void MusicUp() { StepVolume("MusicVolume", 1); }
  void EffectsDown() { StepVolume("EffectsVolume", -1); }
  void EffectsUp() { StepVolume("EffectsVolume", 1); }
  void ToggleFullscreen();
  void TouchSizeDown() { StepTouch("TouchSize", -kTouchStep); }
  void TouchSizeUp() { StepTouch("TouchSize", kTouchStep); }
  void TouchOpacityDown() { StepTouch("TouchOpacity", -kTouchStep); }
  void TouchOpacityUp() { StepTouch("TouchOpacity", kTouchStep); }

  void ShowControls();
  void ShowMain();
  /// Waits for a key (or a button, for a button cell) for cell `index`.
  void StartCapture(std::size_t index);
  void CancelCapture();
  /// Every action back to its default keys and button.
  void ResetBindings();

  void AskErase();
  /// Erases the progress (EraseProgress) and goes to a freshly built home screen.
  void Erase();
  void KeepProgress();

  /// The capture, Cancel, and the texts of the values, the cells and the clash.
  void OnFrame() override;

  /// Whether a cell is waiting for a key or button.
  bool Capturing() const { return _captureCell < cells.size(); }

  /// The stored settings of the touch controls, in percent; absent means 100.
  static int TouchSize(const engine::SettingsStore& settings);
  static int TouchOpacity(const engine::SettingsStore& settings);

 private:
  void StepVolume(const char* key, int step);
  void StepTouch(const char* key, int step);
  void Show(engine::ObjectId page);
  void SaveBindings();
  void Refresh();
  /// Takes a press for the cell being captured; true when the capture is over.
  bool TakePress(const engine::Input::Press& press);

  std::size_t _captureCell = static_cast<std::size_t>(-1);
  std::uint64_t _capturedAfter = 0;  // Input::PressCount when the capture began
  engine::ObjectId _shown;
};

/// Forgets the progress: the unlocked level, the level to play, the coin total and every
/// level's stars. The settings of the options screen and the sound switch stay.
void EraseProgress(engine::SettingsStore& settings);
