#include "game/scenes/HudScene.hpp"

#include <cstddef>
#include <string>

#include "engine/GameObject.hpp"
#include "engine/ScreenAnchor.hpp"
#include "engine/Ui.hpp"
#include "engine/World.hpp"
#include "game/core/OpenGame.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UiBuilders.hpp"
#include "game/menu/OptionsPanel.hpp"
#include "game/scenes/OptionsScene.hpp"

namespace scenes {
namespace {

using ui::AddButton;
using ui::AddImage;
using ui::AddLabel;
using ui::AddTextButton;
using ui::Call;

// Drawing orders: the HUD over the touch controls, the intro over the HUD, the shading mask
// and its panels over everything (a pause during the intro shows above the curtain).
constexpr int kHudOrder = 20;
constexpr int kIntroOrder = 40;
constexpr int kMaskOrder = 50;
constexpr int kPanelOrder = 51;
constexpr int kOptionsOrder = 60;

// The top edge: three heart slots, the coin total, the countdown, the pause button. Icons
// are 32 file pixels, drawn at the UI's two canvas units per file pixel.
constexpr float kIcon = 64.0f;
constexpr float kTop = 16.0f;
constexpr float kHeartLeft = 20.0f;
constexpr float kHeartPitch = 68.0f;
constexpr engine::UiRect kCoinIcon{240, kTop, kIcon, kIcon};
constexpr engine::UiRect kCoinText{312, kTop, 192, kIcon};
constexpr engine::UiRect kClockIcon{560, kTop, kIcon, kIcon};
constexpr engine::UiRect kTimerText{632, kTop, 160, kIcon};
// The pause button keeps to the corner of the screen's safe area, out of notches and rounded
// corners, and is big enough for a fingertip: 44 CSS pixels on the smallest phone screens
// (640 x 360), where the canvas unit is half a CSS pixel.
constexpr float kPauseSize = 88.0f;
constexpr engine::Vec2 kPauseMargin{20.0f, kTop};

constexpr float kCaptionSize = 48.0f;
constexpr float kHeaderSize = 72.0f;
constexpr float kNameSize = 40.0f;  // a level's name under the intro's title
constexpr float kButtonWidth = 480.0f;
constexpr float kButtonHeight = 88.0f;
// The distance between the tops of stacked buttons, so it must stay above the button height; the
// gap here is 12.
constexpr float kButtonPitch = 100.0f;

constexpr engine::Color kMaskColor{0.0f, 0.0f, 0.0f, 0.55f};
// The panel frame, darkened: the curtain halves.
constexpr engine::Color kCurtainColor{0.22f, 0.22f, 0.48f, 1.0f};

engine::Sprite Icon(const char* name) { return ui::Picture(name, 32, 32); }

// A framed button of the width of every panel button, centred on the canvas, its top at `y`.
engine::Button& AddPanelButton(engine::World& world, engine::GameObject& panel, const char* name, float y,
                               const char* caption) {
  // 640 is the canvas middle, so a button spans 400 to 880. Its order keeps it above the panel's
  // frame and title.
  return AddTextButton(world, panel, name, {640.0f - 0.5f * kButtonWidth, y, kButtonWidth, kButtonHeight}, caption,
                       kCaptionSize, kPanelOrder + 2);
}

// A modal panel, hidden: a frame centred on the canvas, `height` high from `top`, with a title
// and the keyboard and controller focus over its buttons.
engine::GameObject& AddPanel(engine::World& world, engine::GameObject& hud, const char* name, float width, float top,
                             float height, const char* title) {
  // The panel is a child of the HUD and a sibling of the mask, so showing a panel does not by
  // itself show the mask; the two are switched separately.
  engine::GameObject& panel = world.CreateObject(name, &hud);
  AddImage(world, panel, "Frame", {640.0f - 0.5f * width, top, width, height}, ui::PanelPicture(), kPanelOrder).slice =
      ui::kPanelSlice;
  AddLabel(world, panel, "Title", {640.0f - 0.5f * width, top + 28.0f, width, 80.0f}, title, kHeaderSize,
           kPanelOrder + 1)
      .color = ui::kTitleColor;
  ui::AddFocus(panel, kPanelOrder);
  // Hidden before it is returned, so callers add their buttons and texts to a panel that is
  // already inactive.
  panel.SetActive(false);
  return panel;
}

void AddTopBar(engine::World& world, engine::GameObject& hud, UIManager& manager) {
  for (std::size_t i = 0; i < manager.heart.size(); ++i) {
    const engine::UiRect slot{kHeartLeft + kHeartPitch * static_cast<float>(i), kTop, kIcon, kIcon};
    engine::Image& empty = AddImage(world, hud, "HeartSlot", slot, Icon("heart_empty"), kHudOrder);
    manager.heart[i] = AddImage(world, empty.Owner(), "Heart", slot, Icon("heart_full"), kHudOrder + 1).Owner().Id();
  }
  AddImage(world, hud, "CoinIcon", kCoinIcon, Icon("coin"), kHudOrder);
  manager.coinValueText =
      &AddLabel(world, hud, "Coins", kCoinText, "0", kCaptionSize, kHudOrder, engine::Label::Align::Left);
  AddImage(world, hud, "ClockIcon", kClockIcon, Icon("clock"), kHudOrder);
  manager.timerText = &AddLabel(world, hud, "Timer", kTimerText, std::to_string(static_cast<int>(manager.timeMax)),
                                kCaptionSize, kHudOrder, engine::Label::Align::Left);
  engine::Button& pause = AddButton(world, hud, "Pause", {}, Icon("pause"), kHudOrder);
  pause.AddClickHandler(Call(world, manager, &UIManager::Pause));
  auto& anchor = pause.Owner().AddComponent<engine::ScreenAnchor>();
  anchor.corner = engine::ScreenAnchor::Corner::TopRight;
  anchor.margin = kPauseMargin;
  anchor.size = {kPauseSize, kPauseSize};
}

void AddPausePanel(engine::World& world, engine::GameObject& hud, UIManager& manager) {
  engine::GameObject& panel = AddPanel(world, hud, "PausePanel", 520, 90, 540, "PAUSED");
  AddPanelButton(world, panel, "Resume", 210, "RESUME").AddClickHandler(Call(world, manager, &UIManager::Resume));
  AddPanelButton(world, panel, "Replay", 210 + kButtonPitch, "REPLAY")
      .AddClickHandler(Call(world, manager, &UIManager::Replay));
  AddPanelButton(world, panel, "Options", 210 + 2 * kButtonPitch, "OPTIONS")
      .AddClickHandler(Call(world, manager, &UIManager::ShowOptions));
  AddPanelButton(world, panel, "QuitToHome", 210 + 3 * kButtonPitch, "HOME")
      .AddClickHandler(Call(world, manager, &UIManager::QuitToHome));
  manager.pausePanel = panel.Id();
  manager.optionsPanel = &AddOptionsPanel(world, kOptionsOrder);
}

void AddRetrievePanel(engine::World& world, engine::GameObject& hud, UIManager& manager) {
  engine::GameObject& panel = AddPanel(world, hud, "RetrievePanel", 640, 110, 500, "CONTINUE?");
  AddLabel(world, panel, "Message", {320, 214, 640, 48}, "WATCH A VIDEO FOR ONE MORE HEART", 24.0f, kPanelOrder + 1);
  AddImage(world, panel, "Heart", {560, 264, kIcon, kIcon}, Icon("heart_full"), kPanelOrder + 1);
  AddLabel(world, panel, "Plus", {632, 264, 96, kIcon}, "+1", kCaptionSize, kPanelOrder + 1,
           engine::Label::Align::Left);
  // Created without a caption, because the icon and the separate label below take its place. Both
  // are children of the button, so they are shown and hidden with it.
  engine::Button& watch = AddPanelButton(world, panel, "Retrieve", 360, "");
  watch.AddClickHandler(Call(world, manager, &UIManager::Retrieve));
  // The play icon and the caption, centred together: 64 + 8 + 11 letters of 32.
  AddImage(world, watch.Owner(), "Icon", {428, 372, kIcon, kIcon}, Icon("play"), kPanelOrder + 3);
  AddLabel(world, watch.Owner(), "Caption", {500, 360, 352, kButtonHeight}, "WATCH VIDEO", kCaptionSize,
           kPanelOrder + 3, engine::Label::Align::Left);
  // Declining leads on to the game over panel instead of merely closing this one.
  AddPanelButton(world, panel, "Decline", 360 + kButtonPitch, "NO THANKS")
      .AddClickHandler(Call(world, manager, &UIManager::ShowGameOver));
  // The manager keeps the button itself as well as the panel's id, so it can reach the button
  // apart from the panel.
  manager.watchAdButton = &watch;
  manager.retrievePanel = panel.Id();
}

void AddGameOverPanel(engine::World& world, engine::GameObject& hud, UIManager& manager) {
  engine::GameObject& panel = AddPanel(world, hud, "GameOverPanel", 560, 160, 364, "GAME OVER");
  AddPanelButton(world, panel, "Replay", 300, "REPLAY").AddClickHandler(Call(world, manager, &UIManager::Replay));
  AddPanelButton(world, panel, "Back", 300 + kButtonPitch, "HOME")
      .AddClickHandler(Call(world, manager, &UIManager::Back));
  manager.gameOverPanel = panel.Id();
}

// Needs starSpr filled beforehand, because the stars image starts out with its first picture.
void AddLevelClearPanel(engine::World& world, engine::GameObject& hud, UIManager& manager) {
  engine::GameObject& panel = AddPanel(world, hud, "LevelClearPanel", 640, 100, 520, "LEVEL CLEAR");
  // The ratings are 96 x 32 file pixels, shown three times over.
  manager.starImg = &AddImage(world, panel, "Stars", {496, 200, 288, 96}, manager.starSpr[0], kPanelOrder + 1);
  AddImage(world, panel, "CoinIcon", {544, 308, kIcon, kIcon}, Icon("coin"), kPanelOrder + 1);
  manager.coinResultValue = &AddLabel(world, panel, "Coins", {616, 308, 192, kIcon}, "0", kCaptionSize, kPanelOrder + 1,
                                      engine::Label::Align::Left);
  AddPanelButton(world, panel, "NextLevel", 400, "NEXT LEVEL")
      .AddClickHandler(Call(world, manager, &UIManager::NextLevel));
  AddPanelButton(world, panel, "Back", 400 + kButtonPitch, "HOME")
      .AddClickHandler(Call(world, manager, &UIManager::Back));
  manager.levelClearPanel = panel.Id();
}

}  // namespace

// The order of steps matters: the manager's values are set before the builders that read them,
// timeMax for the top bar and starSpr for the level clear panel.
void AddHud(engine::World& world) {
  engine::GameObject& hud = world.CreateObject("HUD");
  auto& manager = hud.AddComponent<UIManager>();
  manager.timeMax = hud_tuning::kTimeMax;
  manager.starSpr = {ui::Picture("stars_1", 96, 32), ui::Picture("stars_2", 96, 32), ui::Picture("stars_3", 96, 32)};
  AddTopBar(world, hud, manager);

  // The mask catches every touch that misses a panel, so nothing behind it can be pressed.
  engine::GameObject& mask = world.CreateObject("MaskPanel", &hud);
  auto& shade = mask.AddComponent<engine::Panel>();
  // Covers the whole canvas; a smaller rectangle would let touches through at the edges.
  shade.rect = {0, 0, 1280, 720};
  shade.color = kMaskColor;
  shade.order = kMaskOrder;
  mask.SetActive(false);
  manager.maskPanel = mask.Id();

  AddPausePanel(world, hud, manager);
  AddRetrievePanel(world, hud, manager);
  AddGameOverPanel(world, hud, manager);
  AddLevelClearPanel(world, hud, manager);
}

void AddIntro(engine::World& world) {
  engine::GameObject& intro = world.CreateObject("OpenGame");
  auto& open = intro.AddComponent<OpenGame>();
  open._time = hud_tuning::kCurtainTime;
  for (int half = 0; half < 2; ++half) {
    engine::Image& curtain =
        AddImage(world, intro, half == 0 ? "Top" : "Bottom", {0, 360.0f * static_cast<float>(half), 1280, 360},
                 ui::PanelPicture(), kIntroOrder);
    curtain.slice = ui::kPanelSlice;
    curtain.color = kCurtainColor;
    (half == 0 ? open._top : open._bottom) = &curtain;
  }
  engine::Label& title = AddLabel(world, intro, "Title", {0, 312, 1280, 96}, "", kHeaderSize, kIntroOrder + 1);
  title.color = ui::kTitleColor;
  open.levelText = &title;
  open.nameText = &AddLabel(world, intro, "Name", {0, 408, 1280, 64}, "", kNameSize, kIntroOrder + 1);
}

}  // namespace scenes
