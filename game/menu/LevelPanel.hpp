#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Sprite.hpp"
#include "engine/Ui.hpp"
#include "game/menu/OwnLevels.hpp"

/// The level select: pages of twenty level buttons with locks and star ratings from the
/// settings store ("Level": the highest unlocked level; "Star" + n: the rating of level n),
/// and the start of a chosen level ("CurrentLevel", then the scene "Game"). The highlighted
/// level's name (its map's "name") shows under the buttons.
///
/// Each item is a button object whose sprite is its background, with two children found by
/// name: "Text", a label with the level number, and "Star", an image with the rating.
///
/// After the pages of the game's levels come those of the player's own (OwnLevels), when the
/// run has a folder for them: a list of rows, each a button with two labels found by name,
/// "Name" and "Problem" (why a level that does not read cannot be played; such a row cannot
/// be pressed).
class LevelPanel final : public engine::Component {
 public:
  /// Levels per page, whatever the length of `_itemList`: item k of page p is level 20p + k + 1.
  static constexpr int kPageSize = 20;
  /// What fits in a row's "Problem" label, in characters.
  static constexpr std::size_t kProblemWidth = 42;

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
  /// The name the highlighted level's map gives it (nothing for a locked level, or one whose
  /// map gives none).
  engine::Ref<engine::Label> levelName;
  /// "SELECT LEVEL", or "MY LEVELS" over the player's own.
  engine::Ref<engine::Label> header;
  /// The rows of a page of the player's own levels; none when the run has no folder for them.
  std::vector<engine::ObjectId> ownRows;
  /// Says where to put levels of one's own while there are none.
  engine::Ref<engine::Label> ownHint;

  /// The panel's first showing: a first launch unlocks level 1, then the page is dressed.
  void OnStart() override;
  void OnFrame() override;

  void NextPanel();
  void PrePanel();
  /// Item k passes k + 1: starts level `_index` + 20 * page when it is unlocked and has a
  /// map; otherwise nothing happens.
  void LoadLevel(int _index);
  /// Row k of a page of the player's own levels: starts that map when it reads.
  void LoadOwnLevel(int row);

  /// The page shown, from 0.
  int PanelIndex() const { return panelIndex; }

 private:
  void LoadLevelInfo();
  /// The pages of the player's own levels after the game's; 0 without a folder for them.
  int OwnPages() const;
  /// The first level on the page shown among the player's own, or -1 on a page of the game's.
  int FirstOwn() const;
  void ShowOwnLevels(int first);

  /// The name to show for the highlighted button of a page of the game's levels.
  std::string HighlightedName();

  int panelIndex = 0;
  std::vector<OwnLevel> _own;
  /// The levels' names, read from their maps when first highlighted.
  std::map<int, std::string> _names;
};
