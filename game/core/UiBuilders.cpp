/*
 * Builds menu widgets in code, each as a component on a new child object of the given parent. The
 * returned references point at components that live on the world's objects, so callers can go on
 * setting fields but own nothing. Text buttons are composed from the plain button and the label.
 */
#include "game/core/UiBuilders.hpp"

#include <utility>

#include "engine/GameObject.hpp"

namespace ui {

engine::Sprite Picture(const char* name, int width, int height) {
  // The source area starts at the file's top left corner, so width and height must match the
  // picture: "panel" with 48, 48 takes a 48 x 48 area of UI/panel.png.
  return engine::Sprite{std::string("UI/") + name + ".png", 0, 0, width, height};
}

engine::Sprite PanelPicture() { return Picture("panel", 48, 48); }
engine::Sprite ButtonPicture() { return Picture("button", 32, 32); }

engine::Label& AddLabel(engine::World& world, engine::GameObject& parent, const char* name, engine::UiRect rect,
                        std::string text, float fontSize, int order, engine::Label::Align align) {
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

engine::Button& AddTextButton(engine::World& world, engine::GameObject& parent, const char* name, engine::UiRect rect,
                              const char* caption, float fontSize, int order) {
  engine::Button& button = AddButton(world, parent, name, rect, ButtonPicture(), order);
  button.slice = kButtonSlice;
  // The caption takes the button's own rect, so its alignment works within the frame, and the next
  // order up, so it is drawn over it. As a child of the button it is hidden along with it.
  if (*caption) AddLabel(world, button.Owner(), "Caption", rect, caption, fontSize, order + 1);
  return button;
}

std::vector<float> CentredRow(const std::vector<float>& widths, float gap) {
  // The empty case is split off because size() - 1 would wrap around on an unsigned zero.
  float total = widths.empty() ? 0.0f : gap * static_cast<float>(widths.size() - 1);
  for (const float width : widths) total += width;
  std::vector<float> lefts;
  // 640 is the middle of the 1280-wide canvas. Widths 200 and 100 with a gap of 20 total 320, so
  // the lefts are 480 and 700 and the row ends at 800.
  float x = 640.0f - 0.5f * total;
  for (const float width : widths) {
    lefts.push_back(x);
    x += width + gap;
  }
  return lefts;
}

engine::UiFocus& AddFocus(engine::GameObject& scope, int order) {
  auto& focus = scope.AddComponent<engine::UiFocus>();
  focus.order = order;
  focus.highlight = Picture("focus", 32, 32);
  focus.highlightSlice = {8, 8, 8, 8, kPictureScale};
  focus.margin = 12.0f;
  return focus;
}

}  // namespace ui
