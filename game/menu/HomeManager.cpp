#include "game/menu/HomeManager.hpp"

#include "engine/World.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/menu/SoundSwitch.hpp"

void HomeManager::OnStart() { ShowSound(IsSoundOn(GetWorld().GetSettings())); }

void HomeManager::ShowLevelPanel() {
  if (engine::GameObject* panel = GetWorld().Resolve(levelPanel)) panel->SetActive(true);
}

void HomeManager::ShowOptions() {
  if (OptionsPanel* options = GetWorld().Resolve(optionsPanel)) options->Open();
}

void HomeManager::BackToHome() {
  if (engine::GameObject* panel = GetWorld().Resolve(levelPanel)) panel->SetActive(false);
}

void HomeManager::ToggleSound() {
  const bool on = !IsSoundOn(GetWorld().GetSettings());
  ShowSound(on);
  GetWorld().GetSettings().SetInt("Sound", on ? 0 : 1);
}

void HomeManager::QuitGame() { GetWorld().RequestQuit(); }

void HomeManager::ShowSound(bool on) {
  if (engine::Label* text = GetWorld().Resolve(soundText)) text->text = on ? "ON" : "OFF";
  if (AudioManager* audio = AudioManager::Instance()) {
    if (on) {
      audio->OnSound();
    } else {
      audio->OffSound();
    }
  }
}
