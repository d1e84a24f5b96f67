#pragma once

// The pieces every menu and panel of the game is built from, on the 1280 x 720 canvas, in the
// game's own art: framed panels, framed buttons with captions, labels in the bitmap font and the
// keyboard and controller highlight.

#include <string>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Sprite.hpp"
#include "engine/Ui.hpp"
#include "engine/UiFocus.hpp"
#include "engine/World.hpp"

namespace engine {
class GameObject;
}  // namespace engine

namespace ui {

// UI pictures are drawn at two canvas units per file pixel (four per art pixel) and text at
// whole multiples of the font's 24-pixel cells, so both stay crisp at the canvas size.
inline constexpr float kPictureScale = 2.0f;
inline constexpr engine::Color kTitleColor{1.0f, 0.85f, 0.29f, 1.0f};
inline constexpr engine::Color kShadowColor{0.10f, 0.08f, 0.14f, 0.75f};

/// A picture of UI/ui.txt: "UI/<name>.png", `width` x `height` file pixels.
engine::Sprite Picture(const char* name, int width, int height);

/// The framed panel and the framed button, in nine pieces.
engine::Sprite PanelPicture();
inline constexpr engine::NineSlice kPanelSlice{16, 16, 16, 16, kPictureScale};
engine::Sprite ButtonPicture();
inline constexpr engine::NineSlice kButtonSlice{10, 10, 10, 10, kPictureScale};

/// Calls `operation` of the component when a button is clicked, if it is still there.
template <class T>
engine::Button::Handler Call(engine::World& world, T& component, void (T::*operation)()) {
  return [&world, ref = engine::Ref<T>(&component), operation] {
    if (T* target = world.Resolve(ref)) (target->*operation)();
  };
}

engine::Label& AddLabel(engine::World& world, engine::GameObject& parent, const char* name, engine::UiRect rect,
                        std::string text, float fontSize, int order,
                        engine::Label::Align align = engine::Label::Align::Center);
engine::Image& AddImage(engine::World& world, engine::GameObject& parent, const char* name, engine::UiRect rect,
                        engine::Sprite sprite, int order);
engine::Button& AddButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                          engine::UiRect rect, engine::Sprite sprite, int order);
/// A framed button with a caption on it (none when `caption` is empty).
engine::Button& AddTextButton(engine::World& world, engine::GameObject& parent, const char* name, engine::UiRect rect,
                              const char* caption, float fontSize, int order);
/// The left edges of a row of buttons of these widths, `gap` apart, centred on the canvas: a
/// row laid out for the buttons that show.
std::vector<float> CentredRow(const std::vector<float>& widths, float gap);

/// Keyboard and controller focus over every button under `scope`, with the game's highlight.
engine::UiFocus& AddFocus(engine::GameObject& scope, int order);

}  // namespace ui
