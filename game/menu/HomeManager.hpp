#pragma once

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Ui.hpp"
#include "game/menu/OptionsPanel.hpp"

/// The home screen: opens and closes the level-select panel (the platform's "Back" closes it
/// too), switches the sound on and off (stored under "Sound": 0 on, anything else off) and ends
/// the game.
class HomeManager final : public engine::Component {
 public:
  /// The level-select panel, hidden until the player asks for it.
  engine::ObjectId levelPanel;
  /// Shows the sound switch: "ON" or "OFF".
  engine::Ref<engine::Label> soundText;
  /// The options screen, hidden until the player asks for it.
  engine::Ref<OptionsPanel> optionsPanel;
  /// What the player should know before playing; its object is hidden when there is nothing.
  engine::Ref<engine::Label> notice;

  /// Applies the stored switch to the audio manager. Built after the audio manager, so this
  /// runs after its own start has unmuted everything, and the stored switch wins. Then shows
  /// the notice: a level whose map could not be built (once) and progress that is not kept.
  void OnStart() override;
  void OnFrame() override;

  void ShowLevelPanel();
  void ShowOptions();
  void BackToHome();
  /// Flips the switch, the audio manager's sources and the stored "Sound".
  void ToggleSound();
  void QuitGame();

 private:
  void ShowSound(bool on);
  void ShowNotice();
};
