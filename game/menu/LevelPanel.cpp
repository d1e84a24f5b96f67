/*
 * Turns a page number and the settings store into one page of level buttons or of the player's own
 * maps, and starts the level a press picks. NextPanel and PrePanel move the page and then have
 * LoadLevelInfo dress it anew, while OnFrame renews just the page counter and the highlighted
 * name. Pages 0 to maxPanelIndex are the game's and later ones list own maps; FirstOwn tells the
 * two apart, so that a press meant for one kind does nothing on the other.
 */
#include "game/menu/LevelPanel.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/TextFields.hpp"
#include "engine/World.hpp"
#include "engine/UiFocus.hpp"
#include "game/level/LevelChoice.hpp"
#include "game/level/LevelProperties.hpp"
#include "game/scenes/SceneNames.hpp"

namespace {

constexpr const char* kLevelKey = "Level";

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void LevelPanel::OnStart() {
  engine::SettingsStore& settings = GetWorld().GetSettings();
  // A store without the key reads as 0, and at 0 even level 1 would show locked.
  if (settings.GetInt(kLevelKey) == 0) settings.SetInt(kLevelKey, 1);
  // Read once, as the home screen shows: a map dropped in later shows the next time.
  _own = FindOwnLevels(GetWorld().GetResources());
  // Comes last, since dressing the page reads both the unlocked level and the own-map list set up
  // above.
  LoadLevelInfo();
}

void LevelPanel::OnFrame() {
  if (engine::Label* text = GetWorld().Resolve(pageText)) {
    text->text = std::to_string(panelIndex + 1) + "/" + std::to_string(maxPanelIndex + OwnPages() + 1);
  }
  if (engine::Label* name = GetWorld().Resolve(levelName)) name->text = HighlightedName();
}

// Works back from the focused button to its level: its place in _itemList plus the page gives the
// number, so place 4 on page 1 is level 20 + 4 + 1 = 25. A focused button outside the list, such
// as one that turns the page, gives an empty name.
std::string LevelPanel::HighlightedName() {
  const auto* focus = Owner().GetComponent<engine::UiFocus>();
  const engine::Button* highlighted = focus ? focus->Focused() : nullptr;
  if (!highlighted || FirstOwn() >= 0) return {};
  const auto item = std::find(_itemList.begin(), _itemList.end(), highlighted->Owner().Id());
  if (item == _itemList.end()) return {};
  const int level = kPageSize * panelIndex + static_cast<int>(item - _itemList.begin()) + 1;
  if (level > levelCount || level > GetWorld().GetSettings().GetInt(kLevelKey)) return {};
  // The map is read only when the entry is new. This runs each frame, and a map without a name
  // leaves an empty string in the cache, which still counts as read.
  auto [named, unread] = _names.try_emplace(level);
  if (unread) named->second = level::LevelNameOf(GetWorld().GetResources(), LevelChoice::MapResourceName(level));
  return named->second;
}

// Rounds up, so 7 maps in 3 rows make (7 + 3 - 1) / 3 = 3 pages. A mounted folder without maps
// still gets one page, where the hint can show. The test for empty ownRows also keeps the division
// from a zero divisor.
int LevelPanel::OwnPages() const {
  if (ownRows.empty() || !GetWorld().GetResources().Mounted(kOwnLevelsFolder)) return 0;
  const auto rows = static_cast<std::ptrdiff_t>(ownRows.size());
  return std::max<int>(1, static_cast<int>((static_cast<std::ptrdiff_t>(_own.size()) + rows - 1) / rows));
}

// With maxPanelIndex 2 and 6 rows, page 3 starts at own map 0 and page 4 at own map 6.
int LevelPanel::FirstOwn() const {
  return panelIndex > maxPanelIndex ? (panelIndex - maxPanelIndex - 1) * static_cast<int>(ownRows.size()) : -1;
}

void LevelPanel::NextPanel() {
  if (panelIndex >= maxPanelIndex + OwnPages()) return;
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
  const int level = _index + kPageSize * panelIndex;
  // Level numbers start at 1, so the last one allowed is levelCount itself. Being unlocked is not
  // enough, as the stored level can pass the last map.
  if (FirstOwn() >= 0 || world.GetSettings().GetInt(kLevelKey) < level || level > levelCount) return;
  world.GetSettings().SetInt("CurrentLevel", level);
  // The numbered level, whatever map was played before.
  if (LevelChoice* choice = LevelChoice::Instance(world)) choice->mapFile.reset();
  SetActive(world.Resolve(loading), true);
  world.LoadScene(scenes::kGameScene);
}

void LevelPanel::LoadOwnLevel(int row) {
  const int first = FirstOwn();
  // The last page may be only partly filled: with 7 maps and 3 rows it starts at 6, so row 0 is a
  // map and row 1 would be index 7, past the end.
  if (first < 0 || row < 0 || first + row >= static_cast<int>(_own.size())) return;
  const OwnLevel& own = _own[static_cast<std::size_t>(first + row)];
  if (!own.problem.empty()) return;
  engine::World& world = GetWorld();
  // The choice is set before the scene is loaded, and "CurrentLevel" keeps the number it had.
  LevelChoice::Of(world).mapFile = LevelChoice::MapFile{kOwnLevelsFolder, own.name};
  SetActive(world.Resolve(loading), true);
  world.LoadScene(scenes::kGameScene);
}

void LevelPanel::LoadLevelInfo() {
  engine::World& world = GetWorld();
  const int first = FirstOwn();
  if (engine::Label* label = world.Resolve(header)) label->text = first >= 0 ? "MY LEVELS" : "SELECT LEVEL";
  ShowOwnLevels(first);
  const engine::SettingsStore& settings = world.GetSettings();
  const int unlocked = settings.GetInt(kLevelKey);
  for (std::size_t k = 0; k < _itemList.size(); ++k) {
    engine::GameObject* item = world.Resolve(_itemList[k]);
    if (!item) continue;
    const int level = kPageSize * panelIndex + static_cast<int>(k) + 1;
    // On a page of own maps this hides the whole grid, since both kinds of page share one panel.
    item->SetActive(first < 0 && level <= levelCount);
    const bool open = level <= unlocked;
    engine::GameObject* number = item->FindChild("Text");
    engine::GameObject* star = item->FindChild("Star");
    if (auto* button = item->GetComponent<engine::Button>()) button->sprite = open ? openBg : lockBg;
    SetActive(number, open);
    if (auto* label = number ? number->GetComponent<engine::Label>() : nullptr) label->text = std::to_string(level);
    // A locked level counts as unrated even when the store holds stars for it.
    const int rating = open ? settings.GetInt("Star" + std::to_string(level)) : 0;
    SetActive(star, rating >= 1);
    // Ratings start at 1 and the sprites at index 0, so rating 2 takes starBg[1]. The test for at
    // least 1 keeps the index from going below 0.
    if (auto* image = star ? star->GetComponent<engine::Image>() : nullptr; image && rating >= 1) {
      // The game stores 1 to 3; a hand-edited larger value shows three stars.
      image->sprite = starBg[static_cast<std::size_t>(std::min(rating, 3) - 1)];
    }
  }
}

void LevelPanel::ShowOwnLevels(int first) {
  engine::World& world = GetWorld();
  if (engine::Label* hint = world.Resolve(ownHint)) {
    const std::filesystem::path* folder = world.GetResources().Mounted(kOwnLevelsFolder);
    hint->Owner().SetActive(first >= 0 && _own.empty() && folder);
    if (folder) {
      hint->text = "PUT TILED MAPS (.TMX) OF YOUR OWN IN\n" +
                   engine::WrapText(engine::Printable(folder->string()), 2 * kProblemWidth, 3);
    }
  }
  for (std::size_t row = 0; row < ownRows.size(); ++row) {
    engine::GameObject* item = world.Resolve(ownRows[row]);
    if (!item) continue;
    // On a page of the game's levels first is -1, so row 1 would come to index 0, a valid map.
    // That is why the next line tests first itself and not only the index.
    const int index = first + static_cast<int>(row);
    const bool shown = first >= 0 && index < static_cast<int>(_own.size());
    item->SetActive(shown);
    if (!shown) continue;
    const OwnLevel& own = _own[static_cast<std::size_t>(index)];
    if (auto* button = item->GetComponent<engine::Button>()) button->interactable = own.problem.empty();
    const auto set = [item](const char* child, const std::string& text) {
      engine::GameObject* object = item->FindChild(child);
      if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->text = text;
    };
    set("Name", engine::WrapText(engine::Printable(own.name), kProblemWidth, 1));
    set("Problem", engine::WrapText(engine::Printable(own.problem), kProblemWidth, 1));
  }
}
