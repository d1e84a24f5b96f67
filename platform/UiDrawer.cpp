/*
 * Lays the UI out as textured or coloured quads at the end of the draw list's overlay. DrawUi
 * sorts the widgets and hands each to the helper for its kind; the helpers and DrawNotice work in
 * canvas units and go through Place, which turns a canvas rectangle into whole output pixels.
 * Quads are drawn in the order they are added, so whatever is appended later lies on top.
 */
#include "platform/UiDrawer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Config.hpp"
#include "engine/TextFields.hpp"
#include "engine/TouchControl.hpp"
#include "engine/UiFocus.hpp"
#include "engine/World.hpp"
#include "platform/BitmapFont.hpp"
#include "platform/DrawList.hpp"

namespace platform {
namespace {

// Whole output pixels for a canvas rectangle, so borders stay crisp at any scale.
void Place(DrawQuad& q, const Letterbox& box, float x, float y, float width, float height) {
  // Rounds both edges instead of the size, so neighbours stay joined. At 1.5 output pixels per
  // canvas unit with no offset, the spans 1 to 2 and 2 to 3 become 2 to 3 and 3 to 5: the sizes
  // differ by a pixel, yet there is no gap. A very thin rectangle can end up 0 wide.
  const engine::Vec2 a = box.CanvasToOutput({x, y});
  const engine::Vec2 b = box.CanvasToOutput({x + width, y + height});
  q.x = std::round(a.x);
  q.y = std::round(a.y);
  q.width = std::round(b.x) - q.x;
  q.height = std::round(b.y) - q.y;
}

constexpr engine::Color kDimmed{0.55f, 0.55f, 0.55f, 0.8f};

// Lays text out on a fixed grid, one cell for each char, with the lines centred vertically as a
// block. A font cell of 8 x 16 at size 24 has scale 1.5 and advance 12.
void AddText(std::vector<DrawQuad>& out, const Letterbox& box, const BitmapFont& font, std::string_view text,
             const engine::UiRect& rect, float fontSize, engine::Color color, engine::Label::Align align) {
  if (fontSize <= 0.0f) return;
  const float scale = fontSize / static_cast<float>(font.CellHeight());
  const float advance = static_cast<float>(font.CellWidth()) * scale;
  const auto lineCount = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
  // Three lines of 24 in a rectangle 100 high start (100 - 72) / 2 = 14 below its top; a taller
  // block sticks out equally above and below.
  float top = rect.y + 0.5f * (rect.height - lineCount * fontSize);
  std::size_t start = 0;
  // The <= lets a final empty line through; after the last line start becomes size + 1, which ends
  // the loop.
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
      // A character without a glyph leaves a blank cell, as positions come from i.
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

void AddNineSlice(std::vector<DrawQuad>& out, const Letterbox& box, const engine::UiRect& rect,
                  const engine::Sprite& sprite, const engine::NineSlice& slice, engine::Color color) {
  // Source and canvas edges of the three columns and rows; borders wider than the rectangle
  // are squeezed to fit.
  const auto edges = [](int origin, int size, int low, int high) {
    return std::array<int, 4>{origin, origin + low, origin + size - high, origin + size};
  };
  // With scale 2, borders of 8 take 16 each: a width of 100 gives edges at 0, 16, 84 and 100. A
  // width of 24 allows only 12 for each, so the middle column is 0 wide and is dropped below.
  const auto canvas = [&slice](float origin, float size, int low, int high) {
    const float lowSize = std::min(static_cast<float>(low) * slice.scale, 0.5f * size);
    const float highSize = std::min(static_cast<float>(high) * slice.scale, 0.5f * size);
    return std::array<float, 4>{origin, origin + lowSize, origin + size - highSize, origin + size};
  };
  const std::array<int, 4> sx = edges(sprite.x, sprite.width, slice.left, slice.right);
  const std::array<int, 4> sy = edges(sprite.y, sprite.height, slice.top, slice.bottom);
  const std::array<float, 4> cx = canvas(rect.x, rect.width, slice.left, slice.right);
  const std::array<float, 4> cy = canvas(rect.y, rect.height, slice.top, slice.bottom);
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      DrawQuad q;
      q.sheet = sprite.sheet;
      q.sourceX = sx[column];
      q.sourceY = sy[row];
      q.sourceWidth = sx[column + 1] - sx[column];
      q.sourceHeight = sy[row + 1] - sy[row];
      Place(q, box, cx[column], cy[row], cx[column + 1] - cx[column], cy[row + 1] - cy[row]);
      q.color = color;
      if (q.sourceWidth > 0 && q.sourceHeight > 0 && q.width > 0.0f && q.height > 0.0f) out.push_back(q);
    }
  }
}

void AddPicture(std::vector<DrawQuad>& out, const Letterbox& box, const engine::UiRect& rect,
                const engine::Sprite& sprite, const engine::NineSlice& slice, engine::Color color) {
  if (sprite.IsEmpty() || slice.IsEmpty()) {
    AddCanvasRect(out, box, rect, sprite, color);
  } else {
    AddNineSlice(out, box, rect, sprite, slice, color);
  }
}

// The current menu scope's highlight, around its button.
void AddFocus(engine::World& world, DrawList& list) {
  const engine::UiFocus* focus = engine::UiFocus::Current(world);
  const engine::Button* button = focus ? focus->Focused() : nullptr;
  if (!button) return;
  const float m = focus->margin;
  // Grows by the margin on each side: 100 x 40 with a margin of 4 becomes 108 x 48.
  const engine::UiRect around{button->rect.x - m, button->rect.y - m, button->rect.width + 2 * m,
                              button->rect.height + 2 * m};
  AddPicture(list.overlay, list.letterbox, around, focus->highlight, focus->highlightSlice, focus->highlightColor);
}

}  // namespace

void AddCanvasRect(std::vector<DrawQuad>& out, const Letterbox& box, const engine::UiRect& rect,
                   const engine::Sprite& sprite, engine::Color color) {
  DrawQuad q;
  // Without a sprite the quad names no sheet, and the renderer fills it with the plain colour.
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

void DrawUi(engine::World& world, const BitmapFont* font, DrawList& list, bool touchControls) {
  std::vector<const engine::UiWidget*> widgets;
  world.ForEachActive<engine::UiWidget>([&](const engine::UiWidget& w) { widgets.push_back(&w); });
  // Stable, so widgets of equal order keep the order in which the world gave them.
  std::stable_sort(widgets.begin(), widgets.end(),
                   [](const engine::UiWidget* a, const engine::UiWidget* b) { return a->order < b->order; });
  static const engine::Sprite kNoSprite;
  for (const engine::UiWidget* w : widgets) {
    // An index, because one widget may add many quads and the vector can move as it grows; the
    // loop at the end marks exactly those quads with the widget's onScreen.
    const std::size_t first = list.overlay.size();
    bool onScreen = w->onScreen;
    if (const auto* panel = dynamic_cast<const engine::Panel*>(w)) {
      // A shade over the whole canvas darkens the controls on the bars too.
      const engine::UiRect area = engine::ScreenArea(*w, world.GetScreen());
      onScreen = true;
      AddCanvasRect(list.overlay, list.letterbox, area, kNoSprite, panel->color);
    } else if (const auto* image = dynamic_cast<const engine::Image*>(w)) {
      AddPicture(list.overlay, list.letterbox, w->rect, image->sprite, image->slice, image->color);
    } else if (const auto* button = dynamic_cast<const engine::Button*>(w)) {
      const engine::Color color = button->interactable ? button->color : button->color * kDimmed;
      AddPicture(list.overlay, list.letterbox, w->rect, button->sprite, button->slice, color);
    } else if (const auto* control = dynamic_cast<const engine::TouchControl*>(w)) {
      if (touchControls) AddCanvasRect(list.overlay, list.letterbox, w->rect, control->sprite, control->CurrentColor());
    } else if (const auto* label = dynamic_cast<const engine::Label*>(w); label && font) {
      AddText(list.overlay, list.letterbox, *font, label->text, w->rect, label->fontSize, label->color, label->align);
    }
    for (std::size_t i = first; i < list.overlay.size(); ++i) list.overlay[i].onScreen = onScreen;
  }
  // Last, so that the highlight lies over the widgets.
  AddFocus(world, list);
}

namespace {
// The notice: below the HUD, in lines of the font's smallest crisp size.
constexpr auto kCanvasWidth = static_cast<float>(engine::kViewWidth);
constexpr float kNoticeTop = 104.0f;
constexpr float kNoticeFontSize = 24.0f;
constexpr float kNoticeMargin = 16.0f;
constexpr std::size_t kNoticeLines = 3;
constexpr engine::Color kNoticeShade{0.0f, 0.0f, 0.0f, 0.8f};
constexpr engine::Color kNoticeColor{1.0f, 0.75f, 0.3f, 1.0f};
}  // namespace

void DrawNotice(const BitmapFont* font, std::string_view text, DrawList& list) {
  if (!font || text.empty()) return;
  const float advance = static_cast<float>(font->CellWidth()) * kNoticeFontSize / static_cast<float>(font->CellHeight());
  // At least one character per line, however wide the font. On a canvas 1280 wide with an advance
  // of 12, (1280 - 32) / 12 gives 104.
  const auto perLine = static_cast<std::size_t>(std::max(1.0f, (kCanvasWidth - 2.0f * kNoticeMargin) / advance));
  const std::string lines = engine::WrapText(text, perLine, kNoticeLines);
  const auto count = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n') + 1);
  // Two lines give 48 + 16 = 64. The text gets the same top and height, so AddText's centring
  // leaves 8 above and below.
  const float height = kNoticeFontSize * static_cast<float>(count) + kNoticeMargin;
  static const engine::Sprite kNoSprite;
  // Added before the text, which the shade would otherwise darken.
  AddCanvasRect(list.overlay, list.letterbox, {0.0f, kNoticeTop, kCanvasWidth, height}, kNoSprite, kNoticeShade);
  AddText(list.overlay, list.letterbox, *font, lines,
          {kNoticeMargin, kNoticeTop, kCanvasWidth - 2.0f * kNoticeMargin, height}, kNoticeFontSize, kNoticeColor,
          engine::Label::Align::Left);
}

}  // namespace platform
