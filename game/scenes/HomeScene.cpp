#include "game/scenes/HomeScene.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteAtlas.hpp"
#include "engine/Ui.hpp"
#include "engine/UiFocus.hpp"
#include "engine/World.hpp"
#include "game/ads/AdmobAdManager.hpp"
#include "game/level/LevelChoice.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/menu/HomeManager.hpp"
#include "game/menu/LevelPanel.hpp"
#include "game/menu/OwnLevels.hpp"
#include "game/core/UiBuilders.hpp"
#include "game/scenes/OptionsScene.hpp"

namespace scenes {
namespace {

using ui::AddButton;
using ui::AddFocus;
using ui::AddImage;
using ui::AddLabel;
using ui::AddTextButton;
using ui::Call;
using ui::kShadowColor;
using ui::kTitleColor;

// The layout on the 1280 x 720 canvas.
constexpr engine::Color kOnColor{0.64f, 0.88f, 0.30f, 1.0f};
constexpr engine::UiRect kPlayRect{440, 300, 400, 128};
// The bottom row: SOUND, OPTIONS and, where the game can end, QUIT, centred.
constexpr float kRowTop = 600.0f;
constexpr float kRowButtonWidth = 360.0f;
constexpr float kRowButtonHeight = 88.0f;
constexpr float kRowGap = 60.0f;
constexpr engine::UiRect kNoticeRect{80, 440, 1120, 152};  // six lines of 66 characters, under PLAY

// The level select: a framed panel over a dimmed screen, five columns of four rows, the
// ratings under the buttons, the page arrows either side.
constexpr engine::UiRect kPanelRect{140, 8, 1000, 704};
constexpr float kItemSize = 96.0f;
constexpr float kItemPitchX = 128.0f;
constexpr float kItemPitchY = 136.0f;  // a button and its rating
constexpr float kGridLeft = 640.0f - 2.0f * kItemPitchX - 0.5f * kItemSize;
constexpr float kGridTop = 104.0f;
constexpr int kColumns = 5;
constexpr engine::UiRect kHeaderRect{kPanelRect.x, 28, kPanelRect.width, 64};
constexpr engine::UiRect kBackRect{180, 12, 200, 88};  // 44 CSS pixels high on a 640 x 360 phone
constexpr engine::UiRect kPreviousRect{188, 324, 96, 96};
constexpr engine::UiRect kNextRect{996, 324, 96, 96};
constexpr engine::UiRect kPageTextRect{540, 644, 200, 48};
constexpr engine::UiRect kLevelNameRect{190, 650, 340, 40};  // the highlighted level's name
// The player's own levels: rows between the page arrows, a name and what is wrong on each, as
// tall as a touch target has to be.
constexpr int kOwnRows = 5;
constexpr float kOwnRowLeft = 300.0f;
constexpr float kOwnRowTop = 112.0f;
constexpr float kOwnRowWidth = 680.0f;
constexpr float kOwnRowHeight = 88.0f;
constexpr float kOwnRowPitch = 96.0f;
constexpr engine::Color kProblemColor{1.0f, 0.55f, 0.45f, 1.0f};

// Drawing orders: the screen, then the panel over it, then the loading cover.
constexpr int kScreenOrder = 0;
constexpr int kPanelOrder = 10;
constexpr int kLoadingOrder = 30;
constexpr int kOptionsOrder = 40;

// A still from the sprite sheets standing on the title screen, when the sheets are there.
void AddFigure(engine::World& world, engine::GameObject& parent, const engine::SpriteAtlas* atlas, const char* frame,
               engine::Vec2 bottomCentre, float scale) {
  const engine::Sprite* sprite = atlas ? atlas->FindFrame(frame) : nullptr;
  // A missing sheet or frame only leaves the figure out; the screen works without it.
  if (!sprite) return;
  const float width = static_cast<float>(sprite->width) * scale;
  const float height = static_cast<float>(sprite->height) * scale;
  // The rectangle starts at its top left with y growing downwards, so the height is taken off to
  // stand the figure on the given point. A 16 x 32 frame at scale 3 on (230, 540) would start at
  // (206, 444). The order lies between the backgrounds and the title.
  AddImage(world, parent, frame, {bottomCentre.x - 0.5f * width, bottomCentre.y - height, width, height}, *sprite,
           kScreenOrder - 5);
}

void BuildScreen(engine::World& world, engine::GameObject& screen, HomeManager& home) {
  // The desert far and near, doubled from their 640 x 360 to fill the canvas.
  for (int layer = 0; layer < 2; ++layer) {
    const std::string sheet = "Backgrounds/bg0_layer" + std::to_string(layer) + ".png";
    AddImage(world, screen, "Background", {0, 0, 1280, 720}, engine::Sprite{sheet, 0, 0, 640, 360},
             kScreenOrder - 10 + layer);
  }
  const auto loaded = engine::SpriteAtlas::Load(world.GetResources());
  const engine::SpriteAtlas* atlas = loaded ? &*loaded : nullptr;
  AddFigure(world, screen, atlas, "player_big_jump", {230, 540}, 3.0f);
  AddFigure(world, screen, atlas, "beetle_walk_0", {1060, 588}, 3.0f);
  AddFigure(world, screen, atlas, "coin_0", {230, 330}, 2.0f);
  AddFigure(world, screen, atlas, "coin_1", {1060, 400}, 2.0f);

  // The title, with a drop shadow.
  constexpr engine::UiRect kTitle{0, 64, 1280, 144};
  AddLabel(world, screen, "TitleShadow", {kTitle.x + 8, kTitle.y + 8, kTitle.width, kTitle.height}, "CASTLE DASH",
           120.0f, kScreenOrder)
      .color = kShadowColor;
  AddLabel(world, screen, "Title", kTitle, "CASTLE DASH", 120.0f, kScreenOrder + 1).color = kTitleColor;
  AddLabel(world, screen, "Tagline", {0, 208, 1280, 48}, "RUN, JUMP AND REACH THE GATE IN TIME", 24.0f,
           kScreenOrder + 1);

  engine::Button& play = AddTextButton(world, screen, "Play", kPlayRect, "PLAY", 72.0f, kScreenOrder + 2);
  play.AddClickHandler(Call(world, home, &HomeManager::ShowLevelPanel));

  // A browser page has no end: there, no QUIT.
  const bool quits = !world.InBrowserPage();
  const std::vector<float> row = ui::CentredRow(
      std::vector<float>(quits ? 3 : 2, kRowButtonWidth), kRowGap);
  const auto rowRect = [&row](std::size_t k) { return engine::UiRect{row[k], kRowTop, kRowButtonWidth, kRowButtonHeight}; };

  const engine::UiRect soundRect = rowRect(0);
  engine::Button& sound = AddTextButton(world, screen, "Sound", soundRect, "", 48.0f, kScreenOrder + 2);
  sound.AddClickHandler(Call(world, home, &HomeManager::ToggleSound));
  AddLabel(world, sound.Owner(), "Caption", {soundRect.x + 32, soundRect.y, 192, soundRect.height}, "SOUND", 48.0f,
           kScreenOrder + 3, engine::Label::Align::Left);
  engine::Label& soundText =
      AddLabel(world, sound.Owner(), "State", {soundRect.x + 200, soundRect.y, 128, soundRect.height}, "ON", 48.0f,
               kScreenOrder + 3, engine::Label::Align::Right);
  soundText.color = kOnColor;
  home.soundText = &soundText;

  AddTextButton(world, screen, "Options", rowRect(1), "OPTIONS", 48.0f, kScreenOrder + 2)
      .AddClickHandler(Call(world, home, &HomeManager::ShowOptions));

  if (quits) {
    AddTextButton(world, screen, "Quit", rowRect(2), "QUIT", 48.0f, kScreenOrder + 2)
        .AddClickHandler(Call(world, home, &HomeManager::QuitGame));
  }

  // Over the figures, on a dark ground of its own; the home manager hides it when empty.
  engine::Label& notice = AddLabel(world, screen, "Notice", kNoticeRect, "", 22.0f, kScreenOrder + 3);
  auto& ground = notice.Owner().AddComponent<engine::Panel>();
  ground.rect = kNoticeRect;
  ground.color = {0.0f, 0.0f, 0.0f, 0.75f};
  ground.order = kScreenOrder + 2;
  home.notice = &notice;

  AddFocus(screen, kScreenOrder).firstSelected = &play;
}

// The rows of a page of the player's own levels, between the page arrows, and the hint that
// stands in for them while there are none.
void AddOwnLevelRows(engine::World& world, engine::GameObject& root, LevelPanel& panel) {
  for (int row = 0; row < kOwnRows; ++row) {
    const engine::UiRect rect{kOwnRowLeft, kOwnRowTop + kOwnRowPitch * static_cast<float>(row), kOwnRowWidth,
                              kOwnRowHeight};
    engine::Button& item =
        AddTextButton(world, root, ("Own" + std::to_string(row + 1)).c_str(), rect, "", 24.0f, kPanelOrder + 2);
    item.AddClickHandler([&world, ref = engine::Ref<LevelPanel>(&panel), row] {
      if (LevelPanel* target = world.Resolve(ref)) target->LoadOwnLevel(row);
    });
    const engine::UiRect line{rect.x + 16, rect.y + 16, rect.width - 32, 24};
    AddLabel(world, item.Owner(), "Name", line, "", 24.0f, kPanelOrder + 3, engine::Label::Align::Left);
    AddLabel(world, item.Owner(), "Problem", {line.x, line.y + 24, line.width, 24}, "", 24.0f, kPanelOrder + 3,
             engine::Label::Align::Left)
        .color = kProblemColor;
    panel.ownRows.push_back(item.Owner().Id());
    item.Owner().SetActive(false);
  }
  engine::Label& hint =
      AddLabel(world, root, "OwnHint", {kOwnRowLeft, kOwnRowTop, kOwnRowWidth, 240}, "", 24.0f, kPanelOrder + 2);
  panel.ownHint = &hint;
  hint.Owner().SetActive(false);
}

void BuildLevelPanel(engine::World& world, engine::GameObject& root, HomeManager& home, int levelCount) {
  auto& panel = root.AddComponent<LevelPanel>();
  panel.lockBg = ui::Picture("level_button_locked", 48, 48);
  panel.openBg = ui::Picture("level_button", 48, 48);
  panel.starBg = {ui::Picture("stars_1", 96, 32), ui::Picture("stars_2", 96, 32), ui::Picture("stars_3", 96, 32)};
  panel.maxPanelIndex = levelCount > 0 ? (levelCount - 1) / LevelPanel::kPageSize : 0;
  panel.levelCount = levelCount;

  // The dimmed screen behind catches every touch that misses the panel.
  auto& mask = world.CreateObject("Mask", &root).AddComponent<engine::Panel>();
  mask.rect = {0, 0, 1280, 720};
  mask.color = {0.0f, 0.0f, 0.0f, 0.55f};
  mask.order = kPanelOrder;
  AddImage(world, root, "Frame", kPanelRect, ui::PanelPicture(), kPanelOrder + 1).slice = ui::kPanelSlice;
  engine::Label& header = AddLabel(world, root, "Header", kHeaderRect, "SELECT LEVEL", 48.0f, kPanelOrder + 2);
  header.color = kTitleColor;
  panel.header = &header;

  engine::Button& back = AddTextButton(world, root, "Back", kBackRect, "BACK", 48.0f, kPanelOrder + 2);
  back.AddClickHandler(Call(world, home, &HomeManager::BackToHome));

  engine::Button* first = nullptr;
  for (int k = 0; k < LevelPanel::kPageSize; ++k) {
    const float x = kGridLeft + kItemPitchX * static_cast<float>(k % kColumns);
    const float y = kGridTop + kItemPitchY * static_cast<float>(k / kColumns);
    engine::Button& item = AddButton(world, root, "Level" + std::to_string(k + 1), {x, y, kItemSize, kItemSize},
                                     panel.lockBg, kPanelOrder + 2);
    item.AddClickHandler([&world, ref = engine::Ref<LevelPanel>(&panel), k] {
      if (LevelPanel* target = world.Resolve(ref)) target->LoadLevel(k + 1);
    });
    AddLabel(world, item.Owner(), "Text", {x, y - 4, kItemSize, kItemSize}, "", 48.0f, kPanelOrder + 3);
    AddImage(world, item.Owner(), "Star", {x, y + kItemSize, kItemSize, 32}, panel.starBg[0], kPanelOrder + 3);
    panel._itemList.push_back(item.Owner().Id());
    if (!first) first = &item;
  }

  AddButton(world, root, "Previous", kPreviousRect, ui::Picture("arrow_left", 48, 48), kPanelOrder + 2)
      .AddClickHandler(Call(world, panel, &LevelPanel::PrePanel));
  AddButton(world, root, "Next", kNextRect, ui::Picture("arrow_right", 48, 48), kPanelOrder + 2)
      .AddClickHandler(Call(world, panel, &LevelPanel::NextPanel));
  panel.pageText = &AddLabel(world, root, "Page", kPageTextRect, "", 48.0f, kPanelOrder + 2);
  panel.levelName =
      &AddLabel(world, root, "LevelName", kLevelNameRect, "", 32.0f, kPanelOrder + 2, engine::Label::Align::Left);
  if (world.GetResources().Mounted(kOwnLevelsFolder)) AddOwnLevelRows(world, root, panel);

  engine::GameObject& loading = world.CreateObject("Loading", &root);
  auto& cover = loading.AddComponent<engine::Panel>();
  cover.rect = {0, 0, 1280, 720};
  cover.color = {0.0f, 0.0f, 0.0f, 0.8f};
  cover.order = kLoadingOrder;
  AddLabel(world, loading, "Text", {0, 0, 1280, 720}, "LOADING...", 72.0f, kLoadingOrder + 1);
  loading.SetActive(false);
  panel.loading = loading.Id();

  AddFocus(root, kPanelOrder).firstSelected = first;
  home.levelPanel = root.Id();
  root.SetActive(false);
}

}  // namespace

int CountLevelMaps(const engine::Resources& resources) {
  constexpr int kMostLevels = 9999;  // as many as the command line can name
  // The highest level with a map: a missing one before it must not hide the ones after it.
  int count = 0;
  for (const std::string& name : resources.NamesStartingWith(LevelChoice::kMapResourcePrefix)) {
    if (const int level = LevelChoice::LevelOfMapName(name); level <= kMostLevels) count = std::max(count, level);
  }
  return count;
}

void BuildHome(engine::World& world) {
  AudioManager::Create(world);
  AdmobAdManager::Create(world);
  auto& home = world.CreateObject("HomeManager").AddComponent<HomeManager>();
  BuildScreen(world, world.CreateObject("HomeScreen"), home);
  BuildLevelPanel(world, world.CreateObject("LevelPanel"), home, CountLevelMaps(world.GetResources()));
  home.optionsPanel = &AddOptionsPanel(world, kOptionsOrder);
}

}  // namespace scenes
