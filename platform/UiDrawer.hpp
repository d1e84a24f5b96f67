#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Ui.hpp"

namespace engine {
class World;
}

namespace platform {

class BitmapFont;
struct DrawList;
struct DrawQuad;
struct Letterbox;

/// Adds the active UI widgets to the overlay of `list`, from the canvas to the letterbox, by
/// order (creation order among equals): panels as colour, images and buttons as their sprite
/// (a colour rectangle without one; a button that is not interactable is dimmed), labels as
/// text. Without a font, labels are left out.
void DrawUi(engine::World& world, const BitmapFont* font, DrawList& list);

/// Adds `text` in `font`, `fontSize` canvas units per line, into `rect` of the canvas:
/// aligned left, centred or right, the lines centred vertically.
void AddText(std::vector<DrawQuad>& out, const Letterbox& box, const BitmapFont& font, std::string_view text,
             const engine::UiRect& rect, float fontSize, engine::Color color, engine::Label::Align align);

/// Adds a rectangle of the canvas, drawn with `sprite` (a colour rectangle when it has none).
void AddCanvasRect(std::vector<DrawQuad>& out, const Letterbox& box, const engine::UiRect& rect,
                   const engine::Sprite& sprite, engine::Color color);

}  // namespace platform
