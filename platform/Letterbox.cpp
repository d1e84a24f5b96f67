#include "platform/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
  const long long w = std::max(outputWidth, 1);
  const long long h = std::max(outputHeight, 1);
  // Whichever side runs out first sets the scale; the other gets the bars.
  // Whole numbers throughout, rounding halves up, so every size fits the same way everywhere.
  const long long vw = engine::kViewWidth;
  const long long vh = engine::kViewHeight;
  Letterbox box;
  if (w * vh <= h * vw) {
    box.width = w;
    box.height = std::max(1, static_cast<int>((w * vh + vw / 2) / vw));
  } else {
    box.height = h;
    box.width = std::max(1, static_cast<int>((h * vw + vh / 2) / vh));
  }
  box.width = static_cast<int>(std::min<long long>(box.width, w));
  box.height = static_cast<int>(std::min<long long>(box.height, h));
  box.x = static_cast<int>((w - box.width) / 2);
  box.y = static_cast<int>((h - box.height) / 2);
  return box;
}

engine::Vec2 Letterbox::CanvasToOutput(engine::Vec2 canvas) const {
  return engine::Vec2(static_cast<float>(x), static_cast<float>(y)) + canvas * Scale();
}

engine::Vec2 Letterbox::OutputToCanvas(engine::Vec2 output) const {
  return (output - engine::Vec2(static_cast<float>(x), static_cast<float>(y))) / Scale();
}

engine::UiScreen Letterbox::ScreenOf(engine::Vec2 outputSize, const SafeInsets& insets) const {
  const engine::Vec2 topLeft = OutputToCanvas({0.0f, 0.0f});
  const engine::Vec2 size = outputSize / Scale();
  engine::UiScreen screen;
  screen.area = {topLeft.x, topLeft.y, size.x, size.y};
  // In canvas units, each at most the whole side (NaN fails every comparison: none).
  const auto inset = [this](float pixels, float side) { return pixels > 0.0f ? std::min(pixels / Scale(), side) : 0.0f; };
  const float left = inset(insets.left, size.x), right = inset(insets.right, size.x);
  const float top = inset(insets.top, size.y), bottom = inset(insets.bottom, size.y);
  screen.safe = {topLeft.x + left, topLeft.y + top, std::max(0.0f, size.x - left - right),
                 std::max(0.0f, size.y - top - bottom)};
  return screen;
}

WorldPicture WorldPicture::For(engine::Vec2 viewSize, const Letterbox& box) {
  const double art = static_cast<double>(viewSize.y) * kArtDetailPerUnit;
  const double aspect = static_cast<double>(viewSize.x) / viewSize.y;
  if (!(art > 0.0 && std::isfinite(art) && aspect > 0.0 && std::isfinite(aspect))) return {};
  // Art finer than the box cannot be drawn evenly; it is drawn at the box's own size.
  const double height = art >= box.height ? box.height : art * std::floor(box.height / art);
  WorldPicture picture;
  picture.height = std::max(1, static_cast<int>(std::lround(height)));
  picture.width = std::max(1, static_cast<int>(std::lround(picture.height * aspect)));
  return picture;
}

}  // namespace platform
