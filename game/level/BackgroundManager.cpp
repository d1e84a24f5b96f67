/*
 * Sets the pictures of the two background layers from two events: levelBuilt picks a style by the
 * tileset's name, and playerChangedArea swaps the bonus picture in or out. The style stays in
 * currentStyle, so coming back from the bonus area only has to show it again. Whether the level
 * has a sea is kept too, as it decides which bonus picture is used.
 */
#include "game/level/BackgroundManager.hpp"

#include <optional>
#include <string_view>

#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"

namespace {

using Style = BackgroundManager::BACKGROUND_STYLE;

constexpr int kBonusWithSeaPicture = 3;
constexpr int kBonusPicture = 4;

struct StyleEntry {
  std::string_view image;
  Style style;
};
// Compared exactly, case and ".png" included.
constexpr StyleEntry kStyleByTileset[] = {
    {"Tileset_1.png", Style::DESERT1},
    {"Tileset_2.png", Style::RAIN_FOREST},
    {"Tileset_3.png", Style::WILLWEST},
    {"Tileset_5.png", Style::CASTLE},
};

// The picture index is not the enum's value: CASTLE is 0 in the enum but picture 5, so casting the
// style would show another picture. With nullopt, ShowStyle touches neither layer.
std::optional<int> PictureOf(Style style) {
  switch (style) {
    case Style::DESERT1:
      return 0;
    case Style::RAIN_FOREST:
      return 1;
    case Style::WILLWEST:
      return 2;
    case Style::CASTLE:
      return 5;
    case Style::CAVE:
    case Style::UNDER:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void BackgroundManager::OnCreate() {
  if (GameManager* registry = GameManager::Of(GetWorld())) {
    registry->events.levelBuilt.Listen(*this, &BackgroundManager::SetInitialBackground);
    registry->events.playerChangedArea.Listen(*this, &BackgroundManager::ShowArea);
  }
}

void BackgroundManager::OnStart() { GameManager::Register(GetWorld(), &GameManager::_background, *this); }

void BackgroundManager::OnDestroy() { GameManager::Unregister(GetWorld(), &GameManager::_background, *this); }

void BackgroundManager::SetInitialBackground(const LevelBuilt& built) {
  // Taken before the tileset is looked up, so a level whose tileset matches no entry still gets
  // the right bonus picture.
  _isSea = built.isSea;
  for (const StyleEntry& entry : kStyleByTileset) {
    if (entry.image == built.tileset) {
      currentStyle = entry.style;
      ShowStyle();
      return;
    }
  }
}

void BackgroundManager::ShowArea(bool bonusArea) {
  if (bonusArea) {
    ChangeBackground();
  } else {
    RevertBackground();
  }
}

void BackgroundManager::ChangeBackground() {
  if (_isSea) {
    // With a sea only layer 0 changes; layer 1 keeps the picture it had.
    Show(0, layer1List[kBonusWithSeaPicture]);
  } else {
    Show(0, layer1List[kBonusPicture]);
    Show(1, layer1List[kBonusPicture]);
  }
}

void BackgroundManager::RevertBackground() { ShowStyle(); }

void BackgroundManager::ShowStyle() {
  if (const auto picture = PictureOf(currentStyle)) {
    Show(0, layer1List[static_cast<std::size_t>(*picture)]);
    Show(1, layer2List[static_cast<std::size_t>(*picture)]);
  }
}

void BackgroundManager::Show(int layer, const engine::Sprite& picture) {
  if (auto* renderer = GetWorld().Resolve(layerBg[static_cast<std::size_t>(layer)])) renderer->sprite = picture;
}
