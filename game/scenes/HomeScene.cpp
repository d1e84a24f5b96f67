#include "game/scenes/HomeScene.hpp"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteAtlas.hpp"
#include "engine/Ui.hpp"
#include "engine/UiFocus.hpp"
#include "engine/World.hpp"
#include "game/ads/AdmobAdManager.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/menu/HomeManager.hpp"
#include "game/menu/LevelPanel.hpp"

namespace scenes {
namespace {

// The layout on the 1280 x 720 canvas. UI pictures are drawn at two canvas units per file pixel
// (four per art pixel) and text at whole multiples of the font's 24-pixel cells, so both stay
// crisp at the canvas size.
constexpr float kPictureScale = 2.0f;
constexpr engine::Color kTitleColor{1.0f, 0.85f, 0.29f, 1.0f};
constexpr engine::Color kShadowColor{0.10f, 0.08f, 0.14f, 0.75f};
constexpr engine::Color kOnColor{0.64f, 0.88f, 0.30f, 1.0f};
constexpr engine::UiRect kPlayRect{440, 300, 400, 128};
constexpr engine::UiRect kSoundRect{40, 600, 360, 88};
constexpr engine::UiRect kQuitRect{880, 600, 360, 88};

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
constexpr engine::UiRect kBackRect{180, 28, 200, 64};
constexpr engine::UiRect kPreviousRect{188, 324, 96, 96};
constexpr engine::UiRect kNextRect{996, 324, 96, 96};
constexpr engine::UiRect kPageTextRect{540, 644, 200, 48};

// Drawing orders: the screen, then the panel over it, then the loading cover.
constexpr int kScreenOrder = 0;
constexpr int kPanelOrder = 10;
constexpr int kLoadingOrder = 30;

engine::Sprite UiPicture(const char* name, int width, int height) {
  return engine::Sprite{std::string("UI/") + name + ".png", 0, 0, width, height};
}

// The frames of UI/ui.txt that the home screen uses.
const engine::Sprite kButton = UiPicture("button", 32, 32);
constexpr engine::NineSlice kButtonSlice{10, 10, 10, 10, kPictureScale};
const engine::Sprite kPanel = UiPicture("panel", 48, 48);
constexpr engine::NineSlice kPanelSlice{16, 16, 16, 16, kPictureScale};
const engine::Sprite kFocus = UiPicture("focus", 32, 32);
constexpr engine::NineSlice kFocusSlice{8, 8, 8, 8, kPictureScale};

// Calls `operation` of the component when a button is clicked, if it is still there.
template <class T>
engine::Button::Handler Call(engine::World& world, T& component, void (T::*operation)()) {
  return [&world, ref = engine::Ref<T>(&component), operation] {
    if (T* target = world.Resolve(ref)) (target->*operation)();
  };
}

engine::Label& AddLabel(engine::World& world, engine::GameObject& parent, const char* name, engine::UiRect rect,
                        std::string text, float fontSize, int order,
                        engine::Label::Align align = engine::Label::Align::Center) {
  auto& label = world.CreateObject(name, &parent).AddComponent<engine::Label>();
  label.rect = rect;
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.order = order;
  label.align = align;
  return label;
}

engine::Image& AddImage(engine::World& world, engine::GameObject& parent, const char* name, engine::UiRect rect,
                        engine::Sprite sprite, int order) {
  auto& image = world.CreateObject(name, &parent).AddComponent<engine::Image>();
  image.rect = rect;
  image.sprite = std::move(sprite);
  image.order = order;
  return image;
}

engine::Button& AddButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                          engine::UiRect rect, engine::Sprite sprite, int order) {
  auto& button = world.CreateObject(name, &parent).AddComponent<engine::Button>();
  button.rect = rect;
  button.sprite = std::move(sprite);
  button.order = order;
  return button;
}

// A framed button with a caption on it.
engine::Button& AddTextButton(engine::World& world, engine::GameObject& parent, const char* name, engine::UiRect rect,
                              const char* caption, float fontSize, int order) {
  engine::Button& button = AddButton(world, parent, name, rect, kButton, order);
  button.slice = kButtonSlice;
  if (*caption) AddLabel(world, button.Owner(), "Caption", rect, caption, fontSize, order + 1);
  return button;
}

engine::UiFocus& AddFocus(engine::GameObject& scope, int order) {
  auto& focus = scope.AddComponent<engine::UiFocus>();
  focus.order = order;
  focus.highlight = kFocus;
  focus.highlightSlice = kFocusSlice;
  focus.margin = 12.0f;
  return focus;
}

// A still from the sprite sheets standing on the title screen, when the sheets are there.
void AddFigure(engine::World& world, engine::GameObject& parent, const engine::SpriteAtlas* atlas, const char* frame,
               engine::Vec2 bottomCentre, float scale) {
  const engine::Sprite* sprite = atlas ? atlas->FindFrame(frame) : nullptr;
  if (!sprite) return;
  const float width = static_cast<float>(sprite->width) * scale;
  const float height = static_cast<float>(sprite->height) * scale;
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
  const auto* atlas = std::get_if<engine::SpriteAtlas>(&loaded);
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

  engine::Button& sound = AddTextButton(world, screen, "Sound", kSoundRect, "", 48.0f, kScreenOrder + 2);
  sound.AddClickHandler(Call(world, home, &HomeManager::ToggleSound));
  AddLabel(world, sound.Owner(), "Caption", {kSoundRect.x + 32, kSoundRect.y, 192, kSoundRect.height}, "SOUND", 48.0f,
           kScreenOrder + 3, engine::Label::Align::Left);
  engine::Label& soundText =
      AddLabel(world, sound.Owner(), "State", {kSoundRect.x + 200, kSoundRect.y, 128, kSoundRect.height}, "ON", 48.0f,
               kScreenOrder + 3, engine::Label::Align::Right);
  soundText.color = kOnColor;
  home.soundText = &soundText;

  engine::Button& quit = AddTextButton(world, screen, "Quit", kQuitRect, "QUIT", 48.0f, kScreenOrder + 2);
  quit.AddClickHandler(Call(world, home, &HomeManager::QuitGame));

  AddFocus(screen, kScreenOrder).firstSelected = &play;
}

void BuildLevelPanel(engine::World& world, engine::GameObject& root, HomeManager& home, int levelCount) {
  auto& panel = root.AddComponent<LevelPanel>();
  panel.lockBg = UiPicture("level_button_locked", 48, 48);
  panel.openBg = UiPicture("level_button", 48, 48);
  panel.starBg = {UiPicture("stars_1", 96, 32), UiPicture("stars_2", 96, 32), UiPicture("stars_3", 96, 32)};
  panel.maxPanelIndex = levelCount > 0 ? (levelCount - 1) / LevelPanel::kPageSize : 0;
  panel.levelCount = levelCount;

  // The dimmed screen behind catches every touch that misses the panel.
  auto& mask = world.CreateObject("Mask", &root).AddComponent<engine::Panel>();
  mask.rect = {0, 0, 1280, 720};
  mask.color = {0.0f, 0.0f, 0.0f, 0.55f};
  mask.order = kPanelOrder;
  AddImage(world, root, "Frame", kPanelRect, kPanel, kPanelOrder + 1).slice = kPanelSlice;
  AddLabel(world, root, "Header", kHeaderRect, "SELECT LEVEL", 48.0f, kPanelOrder + 2).color = kTitleColor;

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

  AddButton(world, root, "Previous", kPreviousRect, UiPicture("arrow_left", 48, 48), kPanelOrder + 2)
      .AddClickHandler(Call(world, panel, &LevelPanel::PrePanel));
  AddButton(world, root, "Next", kNextRect, UiPicture("arrow_right", 48, 48), kPanelOrder + 2)
      .AddClickHandler(Call(world, panel, &LevelPanel::NextPanel));
  panel.pageText = &AddLabel(world, root, "Page", kPageTextRect, "", 48.0f, kPanelOrder + 2);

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
  int count = 0;
  while (count < kMostLevels && resources.Has("Level" + std::to_string(count + 1))) ++count;
  return count;
}

void BuildHome(engine::World& world) {
  AudioManager::Create(world);
  AdmobAdManager::Create(world);
  auto& home = world.CreateObject("HomeManager").AddComponent<HomeManager>();
  BuildScreen(world, world.CreateObject("HomeScreen"), home);
  BuildLevelPanel(world, world.CreateObject("LevelPanel"), home, CountLevelMaps(world.GetResources()));
}

}  // namespace scenes
