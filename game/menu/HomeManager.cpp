#include "game/menu/HomeManager.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// `text` in lines of at most kNoticeWidth characters, broken at spaces where it has them; past
// kReasonLines the last line ends in "...".
std::string Wrapped(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  const auto add = [&](std::string_view word) {
    if (!line.empty() && line.size() + 1 + word.size() > kNoticeWidth) lines.push_back(std::exchange(line, {}));
    if (!line.empty()) line += ' ';
    line += word;
  };
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    for (; word.size() > kNoticeWidth; word.remove_prefix(kNoticeWidth)) add(word.substr(0, kNoticeWidth));
    add(word);
  }
  if (!line.empty()) lines.push_back(line);
  if (lines.size() > kReasonLines) {
    lines.resize(kReasonLines);
    lines.back() = lines.back().substr(0, kNoticeWidth - 3) + "...";
  }
  std::string joined;
  for (const std::string& l : lines) joined += (joined.empty() ? "" : "\n") + l;
  return joined;
}

// A heading and its reason, the reason as safe text for the screen.
std::string NoticeItem(const std::string& heading, std::string_view reason) {
  return heading + "\n" + Wrapped(engine::Printable(reason));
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
  if (const std::string reason = world.GetSettings().NotKeptReason(); !reason.empty()) {
    text += (text.empty() ? "" : "\n") + NoticeItem("PROGRESS IS NOT SAVED", reason);
  }
  engine::Label* label = world.Resolve(notice);
  if (!label) return;
  label->text = text;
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
