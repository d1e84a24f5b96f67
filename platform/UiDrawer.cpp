#include "platform/UiDrawer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/TouchControl.hpp"
#include "engine/World.hpp"
#include "platform/BitmapFont.hpp"
#include "platform/DrawList.hpp"

namespace platform {
namespace {

// Whole output pixels for a canvas rectangle, so borders stay crisp at any scale.
void Place(DrawQuad& q, const Letterbox& box, float x, float y, float width, float height) {
  const engine::Vec2 a = box.CanvasToOutput({x, y});
  const engine::Vec2 b = box.CanvasToOutput({x + width, y + height});
  q.x = std::round(a.x);
  q.y = std::round(a.y);
  q.width = std::round(b.x) - q.x;
  q.height = std::round(b.y) - q.y;
}

constexpr engine::Color kDimmed{0.55f, 0.55f, 0.55f, 0.8f};

void AddText(std::vector<DrawQuad>& out, const Letterbox& box, const BitmapFont& font, std::string_view text,
             const engine::UiRect& rect, float fontSize, engine::Color color, engine::Label::Align align) {
  if (fontSize <= 0.0f) return;
  const float scale = fontSize / static_cast<float>(font.CellHeight());
  const float advance = static_cast<float>(font.CellWidth()) * scale;
  const auto lineCount = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
  float top = rect.y + 0.5f * (rect.height - lineCount * fontSize);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const float width = advance * static_cast<float>(line.size());
    float left = rect.x;
    if (align == engine::Label::Align::Center) left += 0.5f * (rect.width - width);
    if (align == engine::Label::Align::Right) left += rect.width - width;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == ' ') continue;
      const auto cell = font.Glyph(line[i]);
      if (!cell) continue;
      DrawQuad q;
      q.sheet = font.Sheet();
      q.sourceX = cell->x;
      q.sourceY = cell->y;
      q.sourceWidth = cell->width;
      q.sourceHeight = cell->height;
      Place(q, box, left + advance * static_cast<float>(i), top, advance, fontSize);
      q.color = color;
      out.push_back(q);
    }
    top += fontSize;
    start = end + 1;
  }
}

}  // namespace

void AddCanvasRect(std::vector<DrawQuad>& out, const Letterbox& box, const engine::UiRect& rect,
                   const engine::Sprite& sprite, engine::Color color) {
  DrawQuad q;
  if (!sprite.IsEmpty()) {
    q.sheet = sprite.sheet;
    q.sourceX = sprite.x;
    q.sourceY = sprite.y;
    q.sourceWidth = sprite.width;
    q.sourceHeight = sprite.height;
  }
  Place(q, box, rect.x, rect.y, rect.width, rect.height);
  q.color = color;
  if (q.width > 0.0f && q.height > 0.0f) out.push_back(q);
}

void DrawUi(engine::World& world, const BitmapFont* font, DrawList& list) {
  std::vector<const engine::UiWidget*> widgets;
  world.ForEachActive<engine::UiWidget>([&](const engine::UiWidget& w) { widgets.push_back(&w); });
  std::stable_sort(widgets.begin(), widgets.end(),
                   [](const engine::UiWidget* a, const engine::UiWidget* b) { return a->order < b->order; });
  static const engine::Sprite kNoSprite;
  for (const engine::UiWidget* w : widgets) {
    if (const auto* panel = dynamic_cast<const engine::Panel*>(w)) {
      AddCanvasRect(list.overlay, list.letterbox, w->rect, kNoSprite, panel->color);
    } else if (const auto* image = dynamic_cast<const engine::Image*>(w)) {
      AddCanvasRect(list.overlay, list.letterbox, w->rect, image->sprite, image->color);
    } else if (const auto* button = dynamic_cast<const engine::Button*>(w)) {
      const engine::Color color = button->interactable ? button->color : button->color * kDimmed;
      AddCanvasRect(list.overlay, list.letterbox, w->rect, button->sprite, color);
    } else if (const auto* control = dynamic_cast<const engine::TouchControl*>(w)) {
      AddCanvasRect(list.overlay, list.letterbox, w->rect, control->sprite, control->CurrentColor());
    } else if (const auto* label = dynamic_cast<const engine::Label*>(w); label && font) {
      AddText(list.overlay, list.letterbox, *font, label->text, w->rect, label->fontSize, label->color, label->align);
    }
  }
}

}  // namespace platform
