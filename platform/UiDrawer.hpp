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
/// order (creation order among equals): panels as colour over their engine::ScreenArea,
/// images and buttons as their sprite (in nine pieces when they have a slice; a colour
/// rectangle without a sprite; a button that is not interactable is dimmed), on-screen touch
/// controls, when `touchControls`, as their sprite in their current colour, labels as text in
/// the font's cells, `fontSize` canvas units per line, aligned in their rectangle and centred
/// in it vertically. Without a font, labels are left out. Panels and the widgets placed from
/// the screen's edges reach onto the bars beside the view; the rest are clipped to it. Last,
/// on top, the highlight of the current menu focus (engine::UiFocus) around its button.
void DrawUi(engine::World& world, const BitmapFont* font, DrawList& list, bool touchControls);

/// Adds a notice of the front end's own over everything drawn so far: `text` on a dark strip
/// across the canvas below the HUD, broken into lines that fit (at most three; the rest is cut).
void DrawNotice(const BitmapFont* font, std::string_view text, DrawList& list);
/// Adds a rectangle of the canvas, drawn with `sprite` (a colour rectangle when it has none).
void AddCanvasRect(std::vector<DrawQuad>& out, const Letterbox& box, const engine::UiRect& rect,
                   const engine::Sprite& sprite, engine::Color color);

}  // namespace platform
