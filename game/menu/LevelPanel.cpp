/*
 * Shows one page of levels at a time and starts the chosen one. The stored progress and the page
 * index decide what each button shows, and LoadLevelInfo dresses the whole page again at start and
 * after each page turn. LoadLevel repeats the lock and map checks itself, so it does not depend on
 * which buttons are visible.
 */
#include "game/menu/LevelPanel.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"

namespace {

constexpr const char* kLevelKey = "Level";

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void LevelPanel::OnStart() {
  engine::SettingsStore& settings = GetWorld().GetSettings();
  // Only 0 is replaced, so progress already stored is kept. This comes before the page is dressed,
  // or level 1 would appear locked.
  if (settings.GetInt(kLevelKey) == 0) settings.SetInt(kLevelKey, 1);
  LoadLevelInfo();
}

void LevelPanel::OnFrame() {
  if (engine::Label* text = GetWorld().Resolve(pageText)) {
    text->text = std::to_string(panelIndex + 1) + "/" + std::to_string(maxPanelIndex + 1);
  }
}

void LevelPanel::NextPanel() {
  // Paging stops at the ends and does not wrap around.
  if (panelIndex >= maxPanelIndex) return;
  ++panelIndex;
  LoadLevelInfo();
}

void LevelPanel::PrePanel() {
  if (panelIndex <= 0) return;
  --panelIndex;
  LoadLevelInfo();
}

void LevelPanel::LoadLevel(int _index) {
  engine::World& world = GetWorld();
  // The index counts from 1: button 3 on the third page (panelIndex 2) gives 3 + 20 * 2 = 43.
  const int level = _index + kPageSize * panelIndex;
  if (world.GetSettings().GetInt(kLevelKey) < level || level > levelCount) return;
  // The choice is stored before the scene load is requested, so it is in the settings by the time
  // the new scene starts.
  world.GetSettings().SetInt("CurrentLevel", level);
  SetActive(world.Resolve(loading), true);
  world.LoadScene(scenes::kGameScene);
}

void LevelPanel::LoadLevelInfo() {
  engine::World& world = GetWorld();
  const engine::SettingsStore& settings = world.GetSettings();
  const int unlocked = settings.GetInt(kLevelKey);
  for (std::size_t k = 0; k < _itemList.size(); ++k) {
    engine::GameObject* item = world.Resolve(_itemList[k]);
    if (!item) continue;
    // Here k counts from 0, hence the + 1: item 4 on the second page is level 25.
    const int level = kPageSize * panelIndex + static_cast<int>(k) + 1;
    item->SetActive(level <= levelCount);
    const bool open = level <= unlocked;
    engine::GameObject* number = item->FindChild("Text");
    engine::GameObject* star = item->FindChild("Star");
    if (auto* button = item->GetComponent<engine::Button>()) button->sprite = open ? openBg : lockBg;
    SetActive(number, open);
    if (auto* label = number ? number->GetComponent<engine::Label>() : nullptr) label->text = std::to_string(level);
    // A locked level counts as unrated, so its star stays hidden even if a rating is stored.
    const int rating = open ? settings.GetInt("Star" + std::to_string(level)) : 0;
    SetActive(star, rating >= 1);
    if (auto* image = star ? star->GetComponent<engine::Image>() : nullptr; image && rating >= 1) {
      // The game stores 1 to 3; a hand-edited larger value shows three stars.
      image->sprite = starBg[static_cast<std::size_t>(std::min(rating, 3) - 1)];
    }
  }
}
