/*
 * Builds the whole options screen as one tree of objects, hidden at the end, and hands back the
 * OptionsPanel component that runs it. That component is created first because the builders after
 * it store widget pointers and object ids in it, while their buttons call back into its methods.
 * Most value texts start empty, since the component and not the layout holds what they show.
 * Layers are stacked by drawing order: dimming mask, pages, erase confirmation, then key capture
 * on top. Browser pages get neither the full screen row nor the controls page.
 */
#include "game/scenes/OptionsScene.hpp"

#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Ui.hpp"
#include "engine/World.hpp"
#include "game/core/UiBuilders.hpp"
#include "game/menu/ActionBindings.hpp"
#include "game/menu/OptionsPanel.hpp"

namespace scenes {
namespace {

using ui::AddFocus;
using ui::AddImage;
using ui::AddLabel;
using ui::AddTextButton;
using ui::Call;
using Slot = engine::InputBindings::Slot;

// The layout on the 1280 x 720 canvas: one frame for every page.
constexpr engine::UiRect kFrame{140, 8, 1000, 704};
constexpr engine::UiRect kTitle{140, 24, 1000, 64};
constexpr float kCaptionSize = 48.0f;
constexpr float kSmallSize = 24.0f;

// The main page: a caption on the left, the control on the right, one row each, every button
// as big as a fingertip on a small phone (88 units are 44 CSS pixels on a 640 x 360 screen).
constexpr float kRowTop = 100.0f;
// Rows are 88 high with a gap of 4, so five of them span 100 to 556 and end just above the bottom
// buttons at 568. A sixth row would run into those buttons.
constexpr float kRowPitch = 92.0f;
constexpr float kRowHeight = 88.0f;
constexpr float kCaptionLeft = 200.0f;
constexpr float kMinusLeft = 664.0f;
constexpr float kStepButton = 88.0f;
constexpr float kValueWidth = 160.0f;
constexpr float kBottomTop = 568.0f;
constexpr float kBottomGap = 20.0f;

// The controls page: the action, then its two keys and its button.
constexpr float kCellTop = 116.0f;
constexpr float kCellPitch = 36.0f;
constexpr float kCellHeight = 32.0f;
constexpr float kCellWidth = 210.0f;
constexpr float kCellLeft[] = {440.0f, 660.0f, 880.0f};
// Room for 14 actions: 116 + 14 * 36 = 620. The clash line and the bottom buttons hang from this
// value and end at 708, inside the frame's lower edge at 712. Raising the row count means
// shrinking the pitch too.
constexpr float kCellsEnd = kCellTop + 14 * kCellPitch;

// The frame is drawn at `order` + 1 and the title at + 2, leaving `order` itself to the screen's
// mask. Unlike the covers, a page is not switched off here; it is hidden at first only through its
// root.
engine::GameObject& AddPage(engine::World& world, engine::GameObject& root, const char* name, const char* title,
                            int order) {
  engine::GameObject& page = world.CreateObject(name, &root);
  AddImage(world, page, "Frame", kFrame, ui::PanelPicture(), order + 1).slice = ui::kPanelSlice;
  AddLabel(world, page, "Title", kTitle, title, kCaptionSize, order + 2).color = ui::kTitleColor;
  return page;
}

// "CAPTION  [-] value [+]" on one row; returns the value's label.
engine::Label& AddStepper(engine::World& world, engine::GameObject& page, OptionsPanel& panel, const char* caption,
                          int row, void (OptionsPanel::*down)(), void (OptionsPanel::*up)(), int order) {
  // Row 2, for example, starts at 100 + 2 * 92 = 284. The control spans 664 to 1000: minus button
  // to 752, value to 912, plus button to the end.
  const float y = kRowTop + kRowPitch * static_cast<float>(row);
  AddLabel(world, page, caption, {kCaptionLeft, y, 460, kRowHeight}, caption, kCaptionSize, order + 2,
           engine::Label::Align::Left);
  AddTextButton(world, page, "Down", {kMinusLeft, y, kStepButton, kRowHeight}, "-", kCaptionSize, order + 2)
      .AddClickHandler(Call(world, panel, down));
  engine::Label& value = AddLabel(world, page, "Value", {kMinusLeft + kStepButton, y, kValueWidth, kRowHeight}, "",
                                  kCaptionSize, order + 2);
  AddTextButton(world, page, "Up", {kMinusLeft + kStepButton + kValueWidth, y, kStepButton, kRowHeight}, "+",
                kCaptionSize, order + 2)
      .AddClickHandler(Call(world, panel, up));
  return value;
}

// A browser page's size and full screen are the page's, and a phone has no keys to choose: there
// the page offers the volumes, the touch controls and erasing.
void AddMainPage(engine::World& world, engine::GameObject& root, OptionsPanel& panel, int order) {
  // Must agree with the test in AddOptionsPanel that builds the controls page, or the CONTROLS
  // button would open a page that does not exist.
  const bool windowAndKeys = !world.InBrowserPage();
  engine::GameObject& page = AddPage(world, root, "MainPage", "OPTIONS", order);
  int row = 0;
  panel.musicText =
      &AddStepper(world, page, panel, "MUSIC", row++, &OptionsPanel::MusicDown, &OptionsPanel::MusicUp, order);
  panel.effectsText =
      &AddStepper(world, page, panel, "EFFECTS", row++, &OptionsPanel::EffectsDown, &OptionsPanel::EffectsUp, order);

  // Skipping this row moves the later ones up, because `row` advances only inside the block: TOUCH
  // SIZE lands on row 3 (y 376) with it and on row 2 (y 284) without.
  if (windowAndKeys) {
    const float y = kRowTop + kRowPitch * static_cast<float>(row++);
    AddLabel(world, page, "FULL SCREEN", {kCaptionLeft, y, 460, kRowHeight}, "FULL SCREEN", kCaptionSize, order + 2,
             engine::Label::Align::Left);
    engine::Button& full = AddTextButton(world, page, "Fullscreen",
                                         {kMinusLeft, y, 2 * kStepButton + kValueWidth, kRowHeight}, "", kCaptionSize,
                                         order + 2);
    full.AddClickHandler(Call(world, panel, &OptionsPanel::ToggleFullscreen));
    // The changing text is a label of its own on the button's object, one order above it, so that
    // the panel can rewrite it; the button's own caption stays empty.
    panel.fullscreenText = &AddLabel(world, full.Owner(), "State", full.rect, "", kCaptionSize, order + 3);
  }

  panel.touchSizeText = &AddStepper(world, page, panel, "TOUCH SIZE", row++, &OptionsPanel::TouchSizeDown,
                                    &OptionsPanel::TouchSizeUp, order);
  panel.touchOpacityText = &AddStepper(world, page, panel, "TOUCH OPACITY", row++, &OptionsPanel::TouchOpacityDown,
                                       &OptionsPanel::TouchOpacityUp, order);

  // CONTROLS (where there are keys), ERASE and BACK, centred.
  constexpr float kControlsWidth = 320.0f;
  constexpr float kEraseWidth = 360.0f;
  constexpr float kBackWidth = 200.0f;
  // The widths must be listed in the order the buttons are placed below, since `next` walks
  // through the results. All three take 320 + 360 + 200 + 2 * 20 = 920 of the frame's 1000 units.
  const std::vector<float> lefts = ui::CentredRow(
      windowAndKeys ? std::vector<float>{kControlsWidth, kEraseWidth, kBackWidth} : std::vector<float>{kEraseWidth, kBackWidth},
      kBottomGap);
  std::size_t next = 0;
  engine::Button* first = nullptr;
  if (windowAndKeys) {
    first = &AddTextButton(world, page, "Controls", {lefts[next++], kBottomTop, kControlsWidth, 88}, "CONTROLS",
                           kCaptionSize, order + 2);
    first->AddClickHandler(Call(world, panel, &OptionsPanel::ShowControls));
  }
  const float eraseLeft = lefts[next++];
  engine::Button& erase =
      AddTextButton(world, page, "Erase", {eraseLeft, kBottomTop, kEraseWidth, 88}, "ERASE", kCaptionSize, order + 2);
  erase.AddClickHandler(Call(world, panel, &OptionsPanel::AskErase));
  AddTextButton(world, page, "Back", {lefts[next], kBottomTop, kBackWidth, 88}, "BACK", kCaptionSize, order + 2)
      .AddClickHandler(Call(world, panel, &OptionsPanel::Close));
  AddLabel(world, page, "EraseHint", {eraseLeft, kBottomTop + 92, kEraseWidth, 32}, "ALL PROGRESS", kSmallSize,
           order + 2);
  // Without a CONTROLS button, `first` is still null and the focus starts on ERASE.
  AddFocus(page, order + 1).firstSelected = first ? first : &erase;
  panel.mainPage = page.Id();
}

// Adds one row per bound action and three cells per row, in the order the input bindings list
// them. The headers, the cells' left edges and the slots are parallel arrays, so a change to one
// column has to be made in all three.
void AddControlsPage(engine::World& world, engine::GameObject& root, OptionsPanel& panel, int order) {
  engine::GameObject& page = AddPage(world, root, "ControlsPage", "CONTROLS", order);
  const char* headers[] = {"KEY", "KEY", "BUTTON"};
  for (int column = 0; column < 3; ++column) {
    AddLabel(world, page, "Header", {kCellLeft[column], kCellTop - 28, kCellWidth, 24}, headers[column], kSmallSize,
             order + 2);
  }
  engine::Button* first = nullptr;
  const auto& actionList = world.GetInput().Bindings().Actions();
  for (std::size_t row = 0; row < actionList.size(); ++row) {
    const std::string& action = actionList[row].name;
    const float y = kCellTop + kCellPitch * static_cast<float>(row);
    AddLabel(world, page, "Action", {180, y, 280, kCellHeight}, std::string(actions::Caption(action)), kSmallSize,
             order + 2, engine::Label::Align::Left);
    const Slot slots[] = {Slot::Key1, Slot::Key2, Slot::Button};
    for (int column = 0; column < 3; ++column) {
      const engine::UiRect rect{kCellLeft[column], y, kCellWidth, kCellHeight};
      engine::Button& cell = AddTextButton(world, page, "Cell", rect, "", kSmallSize, order + 2);
      // Taken before the push below, so it is the position this cell is about to get. With `cells`
      // empty at the start, row 2, column 1 gets 2 * 3 + 1 = 7. Reordering `cells` later would
      // make clicks capture for the wrong binding.
      const std::size_t index = panel.cells.size();
      // Holds a reference that is resolved at each click instead of a bare pointer, so a click
      // after the panel is gone does nothing.
      cell.AddClickHandler([&world, ref = engine::Ref<OptionsPanel>(&panel), index] {
        if (OptionsPanel* target = world.Resolve(ref)) target->StartCapture(index);
      });
      engine::Label& text = AddLabel(world, cell.Owner(), "Text", rect, "", kSmallSize, order + 3);
      panel.cells.push_back({action, slots[column], &cell, &text});
      if (!first) first = &cell;
    }
  }
  engine::Label& clash = AddLabel(world, page, "Clash", {180, kCellsEnd + 2, 920, 28}, "", kSmallSize, order + 2);
  clash.color = panel.clashColor;
  panel.clashText = &clash;
  AddTextButton(world, page, "Defaults", {180, kCellsEnd + 36, 320, 52}, "DEFAULTS", kCaptionSize, order + 2)
      .AddClickHandler(Call(world, panel, &OptionsPanel::ResetBindings));
  AddTextButton(world, page, "Back", {890, kCellsEnd + 36, 200, 52}, "BACK", kCaptionSize, order + 2)
      .AddClickHandler(Call(world, panel, &OptionsPanel::ShowMain));
  // Stays null if there are no actions, as the first cell is what sets it.
  AddFocus(page, order + 1).firstSelected = first;
  panel.controlsPage = page.Id();
}

// A small framed cover over the pages, with a mask that shields them from pointers.
engine::GameObject& AddCover(engine::World& world, engine::GameObject& root, const char* name, const char* title,
                             int order) {
  // A cover spans the whole canvas with its mask but frames only the middle. It starts switched
  // off by itself, so showing the root does not bring it up.
  engine::GameObject& cover = world.CreateObject(name, &root);
  auto& mask = cover.AddComponent<engine::Panel>();
  mask.rect = {0, 0, 1280, 720};
  mask.order = order;
  AddImage(world, cover, "Frame", {240, 200, 800, 320}, ui::PanelPicture(), order + 1).slice = ui::kPanelSlice;
  AddLabel(world, cover, "Title", {240, 228, 800, 64}, title, kCaptionSize, order + 2).color = ui::kTitleColor;
  cover.SetActive(false);
  return cover;
}

// The question is left empty here because it depends on the cell being captured. The title is
// empty too, which leaves the question as the heading.
void AddCapture(engine::World& world, engine::GameObject& root, OptionsPanel& panel, int order) {
  engine::GameObject& cover = AddCover(world, root, "Capture", "", order);
  panel.captureText = &AddLabel(world, cover, "Ask", {240, 300, 800, 48}, "", kCaptionSize, order + 2);
  AddLabel(world, cover, "Hint", {240, 360, 800, 32}, "ESCAPE CANCELS, BACKSPACE CLEARS", kSmallSize, order + 2);
  // For a finger or the mouse; the keys and buttons are the capture's, so no focus reaches it.
  AddTextButton(world, cover, "Cancel", {520, 420, 240, 72}, "CANCEL", kCaptionSize, order + 2)
      .AddClickHandler(Call(world, panel, &OptionsPanel::CancelCapture));
  // A focus scope without buttons, above the pages': the menu keys move nothing behind it.
  AddFocus(world.CreateObject("Keys", &cover), order + 1);
  panel.capture = cover.Id();
}

void AddConfirm(engine::World& world, engine::GameObject& root, OptionsPanel& panel, int order) {
  engine::GameObject& cover = AddCover(world, root, "Confirm", "ERASE ALL PROGRESS?", order);
  AddLabel(world, cover, "Warning", {240, 304, 800, 32}, "LEVELS, STARS AND COINS ARE LOST", kSmallSize, order + 2);
  AddTextButton(world, cover, "Erase", {300, 400, 320, 88}, "ERASE", kCaptionSize, order + 2)
      .AddClickHandler(Call(world, panel, &OptionsPanel::Erase));
  engine::Button& keep =
      AddTextButton(world, cover, "Keep", {660, 400, 320, 88}, "KEEP", kCaptionSize, order + 2);
  keep.AddClickHandler(Call(world, panel, &OptionsPanel::KeepProgress));
  // The focus starts on KEEP, so a confirm press right after the cover opens does not erase
  // anything.
  AddFocus(cover, order + 1).firstSelected = &keep;
  panel.confirm = cover.Id();
}

}  // namespace

// The root has no parent, so the screen does not depend on the object that opens it. The returned
// reference belongs to the component on that root and is valid only as long as the root lives.
OptionsPanel& AddOptionsPanel(engine::World& world, int order) {
  engine::GameObject& root = world.CreateObject("OptionsPanel");
  auto& panel = root.AddComponent<OptionsPanel>();
  auto& mask = world.CreateObject("Mask", &root).AddComponent<engine::Panel>();
  mask.rect = {0, 0, 1280, 720};
  mask.color = {0.0f, 0.0f, 0.0f, 0.55f};
  mask.order = order;
  AddMainPage(world, root, panel, order);
  if (!world.InBrowserPage()) AddControlsPage(world, root, panel, order);
  // The gaps of 10 keep the layers apart, as a page uses orders up to `order` + 3 and a cover its
  // own base up to + 2. Opened at 60, the pages end at 63, the confirmation takes 70 to 72 and the
  // capture 80 to 82.
  AddConfirm(world, root, panel, order + 10);
  AddCapture(world, root, panel, order + 20);
  root.SetActive(false);
  return panel;
}

}  // namespace scenes
