#include "platform/TouchControls.hpp"

#include "platform/DrawList.hpp"
#include "platform/UiDrawer.hpp"

namespace platform {
namespace {

using Control = TouchControls::Control;

struct ControlLook {
  Control control;
  engine::UiRect area;
  const char* label;
};

// Thumb-sized, in the bottom corners, clear of the HUD along the top edge.
constexpr std::array<ControlLook, TouchControls::kControlCount> kControls = {{
    {Control::Left, {24, 568, 128, 128}, "<"},
    {Control::Down, {160, 600, 104, 96}, "v"},
    {Control::Right, {272, 568, 128, 128}, ">"},
    {Control::Run, {852, 592, 116, 104}, "RUN"},
    {Control::Fire, {984, 592, 116, 104}, "FIRE"},
    {Control::Jump, {1120, 560, 136, 136}, "JUMP"},
}};

bool OnPad(Control c) { return c == Control::Left || c == Control::Right || c == Control::Down; }

constexpr engine::Color kIdle{0.08f, 0.08f, 0.12f, 0.35f};
constexpr engine::Color kPressed{0.95f, 0.95f, 1.0f, 0.55f};
constexpr engine::Color kLabel{1.0f, 1.0f, 1.0f, 0.8f};

}  // namespace

engine::UiRect TouchControls::Area(Control control) {
  for (const ControlLook& look : kControls) {
    if (look.control == control) return look.area;
  }
  return {};
}

std::optional<Control> TouchControls::HitTest(engine::Vec2 canvas) {
  for (const ControlLook& look : kControls) {
    if (look.area.Contains(canvas)) return look.control;
  }
  return std::nullopt;
}

bool TouchControls::PointerDown(std::int64_t pointer, engine::Vec2 canvas) {
  const auto hit = HitTest(canvas);
  if (hit) {
    _pointers[pointer] = *hit;
  } else {
    _pointers.erase(pointer);
  }
  return hit.has_value();
}

void TouchControls::PointerMove(std::int64_t pointer, engine::Vec2 canvas) {
  auto it = _pointers.find(pointer);
  if (it == _pointers.end() || !OnPad(it->second)) return;
  if (const auto hit = HitTest(canvas); hit && OnPad(*hit)) it->second = *hit;
}

void TouchControls::PointerUp(std::int64_t pointer) { _pointers.erase(pointer); }

bool TouchControls::Held(Control control) const {
  for (const auto& [pointer, held] : _pointers) {
    if (held == control) return true;
  }
  return false;
}

float TouchControls::Horizontal() const {
  return (Held(Control::Right) ? 1.0f : 0.0f) - (Held(Control::Left) ? 1.0f : 0.0f);
}

void TouchControls::Draw(DrawList& list, const BitmapFont* font) const {
  static const engine::Sprite kNoSprite;
  for (const ControlLook& look : kControls) {
    AddCanvasRect(list.overlay, list.letterbox, look.area, kNoSprite, Held(look.control) ? kPressed : kIdle);
    if (font) {
      AddText(list.overlay, list.letterbox, *font, look.label, look.area, 24.0f, kLabel, engine::Label::Align::Center);
    }
  }
}

}  // namespace platform
