/*
 * Runs the home screen: on start it applies the stored sound switch and gathers the notice, and
 * afterwards it answers button actions and the Back input. Screen parts are held as references
 * that are resolved at each use, and one that does not resolve is skipped. The sound label and the
 * audio manager are both driven from ShowSound, so the start and the toggle treat them alike.
 */
#include "game/menu/HomeManager.hpp"

#include <string>
#include <string_view>

#include "engine/SettingsStore.hpp"
#include "engine/TextFields.hpp"
#include "engine/World.hpp"
#include "game/level/MapRefusal.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/menu/SoundSwitch.hpp"

namespace {

// What fits across the notice, and how many lines a reason may take.
constexpr std::size_t kNoticeWidth = 66;
constexpr std::size_t kReasonLines = 2;

// A heading and its reason, the reason as safe text for the screen.
std::string NoticeItem(const std::string& heading, std::string_view reason) {
  return heading + "\n" + engine::WrapText(engine::Printable(reason), kNoticeWidth, kReasonLines);
}

}  // namespace

void HomeManager::OnStart() {
  ShowSound(IsSoundOn(GetWorld().GetSettings()));
  ShowNotice();
}

void HomeManager::ShowNotice() {
  engine::World& world = GetWorld();
  std::string text;
  if (MapRefusal* refusal = MapRefusal::Find(world); refusal && !refusal->shown) {
    refusal->shown = true;
    text = NoticeItem("LEVEL " + std::to_string(refusal->level) + " COULD NOT BE LOADED", refusal->reason);
  }
  // Unlike the refusal, this has no shown flag, so it comes up at each start of the home screen
  // while the reason lasts.
  if (const std::string reason = world.GetSettings().NotKeptReason(); !reason.empty()) {
    text += (text.empty() ? "" : "\n") + NoticeItem("PROGRESS IS NOT SAVED", reason);
  }
  engine::Label* label = world.Resolve(notice);
  if (!label) return;
  label->text = text;
  // Also hides a notice left active in the scene when there is nothing to tell.
  label->Owner().SetActive(!text.empty());
}

void HomeManager::OnFrame() {
  if (GetWorld().GetInput().GetButtonDown(engine::AppButtons::kBack)) BackToHome();
}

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
  // The new state comes from the stored setting, not from the label or the mute flags, which
  // PlayOutOfTime can change by itself.
  const bool on = !IsSoundOn(GetWorld().GetSettings());
  ShowSound(on);
  GetWorld().GetSettings().SetInt("Sound", on ? 0 : 1);
}

void HomeManager::QuitGame() { GetWorld().RequestQuit(); }

void HomeManager::ShowSound(bool on) {
  if (engine::Label* text = GetWorld().Resolve(soundText)) text->text = on ? "ON" : "OFF";
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) {
    if (on) {
      audio->OnSound();
    } else {
      audio->OffSound();
    }
  }
}
