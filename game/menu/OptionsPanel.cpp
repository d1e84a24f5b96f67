/*
 * Edits the stored settings and key bindings, and shows them back. Each step or toggle writes its
 * value and calls Refresh, which reads the shown values again instead of keeping copies. Show
 * switches between three pages, while the capture cover lies over them and has its own state in
 * _captureCell. A capture goes from StartCapture to OnFrame, which hands new presses to TakePress
 * until one ends it; then the cover is hidden and the bindings are saved.
 */
#include "game/menu/OptionsPanel.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/KeyCodes.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/WindowSettings.hpp"
#include "engine/World.hpp"
#include "game/menu/ActionBindings.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/menu/SoundSwitch.hpp"

namespace {

using Slot = engine::InputBindings::Slot;

// Asks HasKey first because an absent key means 100, while a stored 0 is a real value and is
// raised to the low end. For the touch size, a stored 0 gives 60 and a stored 400 gives 150.
int StoredPercent(const engine::SettingsStore& settings, std::string_view key, int low, int high) {
  return settings.HasKey(key) ? std::clamp(settings.GetInt(key), low, high) : 100;
}

int SlotCode(const engine::Binding& binding, Slot slot) {
  return slot == Slot::Key1 ? binding.keys[0] : slot == Slot::Key2 ? binding.keys[1] : binding.button;
}

// A code alone does not say which device it belongs to, so the flag picks the table of names.
std::string CodeName(bool button, int code) {
  return button ? std::string(engine::PadButtonName(code)) : engine::KeyName(code);
}

std::string Percent(int value) { return std::to_string(value) + "%"; }

}  // namespace

int OptionsPanel::TouchSize(const engine::SettingsStore& settings) {
  return StoredPercent(settings, "TouchSize", kTouchSizeMin, kTouchSizeMax);
}

int OptionsPanel::TouchOpacity(const engine::SettingsStore& settings) {
  return StoredPercent(settings, "TouchOpacity", kTouchOpacityMin, kTouchOpacityMax);
}

void OptionsPanel::Open() {
  Owner().SetActive(true);
  Show(mainPage);
}

// Ends a capture first. Show leaves the cover alone, so a capture still pending would be waiting
// again at the next Open.
void OptionsPanel::Close() {
  CancelCapture();
  Owner().SetActive(false);
}

bool OptionsPanel::IsOpen() const { return Owner().IsActiveSelf(); }

void OptionsPanel::Show(engine::ObjectId page) {
  for (const engine::ObjectId id : {mainPage, controlsPage, confirm}) {
    if (engine::GameObject* object = GetWorld().Resolve(id)) object->SetActive(id == page);
  }
  // Remembered for Cancel, which closes the panel from the main page and returns to the main page
  // from the others.
  _shown = page;
  Refresh();
}

void OptionsPanel::ShowControls() { Show(controlsPage); }
void OptionsPanel::ShowMain() { Show(mainPage); }
void OptionsPanel::AskErase() { Show(confirm); }
void OptionsPanel::KeepProgress() { Show(mainPage); }

void OptionsPanel::StepVolume(const char* key, int step) {
  engine::SettingsStore& settings = GetWorld().GetSettings();
  // Steps from the value as read with its default and limits, not from the raw store: with nothing
  // stored, one step down goes from 10 to 9.
  const int now = std::string_view(key) == "MusicVolume" ? MusicVolume(settings) : EffectsVolume(settings);
  settings.SetInt(key, std::clamp(now + step, 0, kMaxVolume));
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->ApplyVolumes();
  Refresh();
}

void OptionsPanel::StepTouch(const char* key, int step) {
  engine::SettingsStore& settings = GetWorld().GetSettings();
  const bool size = std::string_view(key) == "TouchSize";
  const int now = size ? TouchSize(settings) : TouchOpacity(settings);
  // The limits apply after the step, so a hand-edited size of 145 goes up to 150, not 155.
  settings.SetInt(key, size ? std::clamp(now + step, kTouchSizeMin, kTouchSizeMax)
                            : std::clamp(now + step, kTouchOpacityMin, kTouchOpacityMax));
  Refresh();
}

void OptionsPanel::ToggleFullscreen() {
  engine::SettingsStore& settings = GetWorld().GetSettings();
  // Any value but 0 counts as on and is turned to 0.
  settings.SetInt(engine::window_settings::kFullscreen, settings.GetInt(engine::window_settings::kFullscreen) ? 0 : 1);
  Refresh();
}

void OptionsPanel::StartCapture(std::size_t index) {
  if (index >= cells.size()) return;
  _captureCell = index;
  // The press that chose the cell (Enter, a controller's A) is not the answer: only later ones.
  _capturedAfter = GetWorld().GetInput().PressCount();
  if (engine::GameObject* cover = GetWorld().Resolve(capture)) cover->SetActive(true);
  if (engine::Label* text = GetWorld().Resolve(captureText)) {
    const Cell& cell = cells[index];
    std::string caption(actions::Caption(cell.action));
    text->text = (cell.slot == Slot::Button ? "PRESS A BUTTON FOR " : "PRESS A KEY FOR ") + caption;
  }
}

// Also ends a capture that succeeded, as it leaves the bindings alone. The index -1 becomes the
// largest std::size_t, which no cell count exceeds, so Capturing turns false.
void OptionsPanel::CancelCapture() {
  _captureCell = static_cast<std::size_t>(-1);
  if (engine::GameObject* cover = GetWorld().Resolve(capture)) cover->SetActive(false);
}

void OptionsPanel::ResetBindings() {
  GetWorld().GetInput().Bindings().ResetAll();
  SaveBindings();
}

void OptionsPanel::SaveBindings() {
  GetWorld().GetInput().Bindings().Save(GetWorld().GetSettings());
  Refresh();
}

void OptionsPanel::Erase() {
  EraseProgress(GetWorld().GetSettings());
  // Set back to normal speed so that a scale used by the scene being left is not carried into the
  // home screen.
  GetWorld().GetTime().SetTimeScale(1.0f);
  GetWorld().LoadScene("Home");
}

// Escape and Backspace are tested before the device, so they cancel and clear on a button cell
// too; in return, neither can be bound to an action here. Escape ends the capture without a change
// to the binding.
bool OptionsPanel::TakePress(const engine::Input::Press& press) {
  const Cell& cell = cells[_captureCell];
  const bool wantsButton = cell.slot == Slot::Button;
  if (!press.button && press.code == engine::keys::kEscape) return true;
  if (!press.button && press.code == engine::keys::kBackspace) {
    GetWorld().GetInput().Bindings().Bind(cell.action, cell.slot,
                                          wantsButton ? engine::kNoPadButton : engine::keys::kNone);
    return true;
  }
  // A press on the wrong device is passed over and the capture goes on waiting.
  if (press.button != wantsButton) return false;
  GetWorld().GetInput().Bindings().Bind(cell.action, cell.slot, press.code);
  return true;
}

void OptionsPanel::OnFrame() {
  engine::World& world = GetWorld();
  const engine::Input& input = world.GetInput();
  // The platform's back (a phone's back gesture) goes back as Cancel does.
  const bool back = input.GetButtonDown(engine::AppButtons::kBack);
  if (Capturing()) {
    if (back) {
      CancelCapture();
      return;
    }
    const std::vector<engine::Input::Press>& presses = input.Presses();
    // PressCount is a running total, so this is the number of the frame's first press. With a
    // total of 12 and 3 presses it is 9; if the capture began at 10, press 9 is skipped and
    // presses 10 and 11 are offered.
    const std::uint64_t first = input.PressCount() - presses.size();
    for (std::size_t i = 0; i < presses.size(); ++i) {
      if (first + i < _capturedAfter || !TakePress(presses[i])) continue;
      // Must follow TakePress, which still needs _captureCell to find its cell. The loop then
      // stops, so that a second press in the same frame has no cell to look up.
      CancelCapture();
      SaveBindings();
      break;
    }
    return;  // the keys of this frame were the capture's, Cancel too
  }
  if (back || input.GetButtonDown(engine::MenuKeys::kCancel)) {
    // Next frame: the same press must not also reach a panel behind this one (the pause
    // panel's Escape) once this one has gone.
    world.GetMainLoop().Post(world.Guarded(engine::Ref<OptionsPanel>(this), [](OptionsPanel& panel) {
      // The page is looked at when the posted call runs, not when the key went down.
      if (panel._shown == panel.mainPage) {
        panel.Close();
      } else {
        panel.ShowMain();
      }
    }));
  }
  // Runs on each frame without a capture, so values changed outside this panel show as well.
  Refresh();
}

void OptionsPanel::Refresh() {
  engine::World& world = GetWorld();
  const engine::SettingsStore& settings = world.GetSettings();
  const auto set = [&world](const engine::Ref<engine::Label>& ref, std::string text) {
    if (engine::Label* label = world.Resolve(ref)) label->text = std::move(text);
  };
  set(musicText, std::to_string(MusicVolume(settings)));
  set(effectsText, std::to_string(EffectsVolume(settings)));
  set(fullscreenText, settings.GetInt(engine::window_settings::kFullscreen) ? "ON" : "OFF");
  set(touchSizeText, Percent(TouchSize(settings)));
  set(touchOpacityText, Percent(TouchOpacity(settings)));

  const engine::InputBindings& bindings = world.GetInput().Bindings();
  for (const Cell& cell : cells) {
    const engine::InputBindings::Action* action = bindings.Find(cell.action);
    engine::Label* label = world.Resolve(cell.text);
    // A cell whose action or label is not found keeps the text and colour it had.
    if (!action || !label) continue;
    const std::string name = CodeName(cell.slot == Slot::Button, SlotCode(action->current, cell.slot));
    label->text = name.empty() ? "-" : name;
    // White is set explicitly, or a cell would stay in the clash colour after its clash was
    // resolved.
    label->color = bindings.Clashes(cell.action, cell.slot) ? clashColor : engine::Color::White();
  }
  const std::vector<engine::InputBindings::Clash> clashes = bindings.Clashes();
  if (clashes.empty()) {
    set(clashText, "");
  } else {
    const engine::InputBindings::Clash& c = clashes.front();
    set(clashText, CodeName(c.button, c.code) + " IS " + std::string(actions::Caption(c.first)) + " AND " +
                       std::string(actions::Caption(c.second)));
  }
}

// Gathers the keys first and deletes them after the loop, so that the stored values are not
// changed while they are being walked.
void EraseProgress(engine::SettingsStore& settings) {
  std::vector<std::string> keys = {"CurrentLevel", "Level", "Coin"};
  for (const auto& [key, value] : settings.Values()) {
    // The start is held to the key's length, since substr throws when it begins past the end: a
    // key of 2 characters gives an empty rest.
    const std::string_view digits = std::string_view(key).substr(std::min<std::size_t>(4, key.size()));
    // Only "Star" followed by digits alone is a rating: "Star12" goes, while "Star" and
    // "StartPage" would stay. The unsigned char matters because isdigit is undefined for negative
    // values.
    if (key.starts_with("Star") && !digits.empty() &&
        std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
      keys.push_back(key);
    }
  }
  for (const std::string& key : keys) settings.DeleteKey(key);
}
