#pragma once

#include <array>
#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Sprite.hpp"
#include "engine/Ui.hpp"

/// The level select: pages of twenty level buttons with locks and star ratings from the
/// settings store ("Level": the highest unlocked level; "Star" + n: the rating of level n),
/// and the start of a chosen level ("CurrentLevel", then the scene "Game").
///
/// Each item is a button object whose sprite is its background, with two children found by
/// name: "Text", a label with the level number, and "Star", an image with the rating.
class LevelPanel final : public engine::Component {
 public:
  /// Levels per page, whatever the length of `_itemList`: item k of page p is level 20p + k + 1.
  static constexpr int kPageSize = 20;

  /// The level buttons of one page, in reading order.
  std::vector<engine::ObjectId> _itemList;
  engine::Sprite lockBg;
  engine::Sprite openBg;
  /// The ratings of one, two and three stars.
  std::array<engine::Sprite, 3> starBg;
  /// Shown when a level is chosen.
  engine::ObjectId loading;
  /// Index of the last page.
  int maxPanelIndex = 0;
  /// The number of level maps: the buttons of levels past it are hidden and cannot start a
  /// level that has no map (the store's "Level" goes one past the last level once it is
  /// cleared).
  int levelCount = 0;
  /// Shows the page: "1/3".
  engine::Ref<engine::Label> pageText;

  /// The panel's first showing: a first launch unlocks level 1, then the page is dressed.
  void OnStart() override;
  void OnFrame() override;

  void NextPanel();
  void PrePanel();
  /// Item k passes k + 1: starts level `_index` + 20 * page when it is unlocked and has a
  /// map; otherwise nothing happens.
  void LoadLevel(int _index);

  /// The page shown, from 0.
  int PanelIndex() const { return panelIndex; }

 private:
  void LoadLevelInfo();

  int panelIndex = 0;
};
