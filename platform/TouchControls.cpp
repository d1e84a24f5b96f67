/*
 * Tracks which on-screen control each pointer holds and draws the controls. One table gives the
 * place and icon of each control, and both hit testing and drawing read it, so what is seen is
 * what can be touched. PointerDown, PointerMove and PointerUp keep a map from pointer to control;
 * Held, Horizontal and Draw derive their answers from that map.
 */
#include "platform/TouchControls.hpp"

#include "platform/DrawList.hpp"
#include "platform/UiDrawer.hpp"

namespace platform {
namespace {

using Control = TouchControls::Control;

struct ControlLook {
  Control control;
  engine::UiRect area;
  const char* icon;  // a 48 x 48 picture of the UI art
};

// Thumb-sized, in the bottom corners, clear of the HUD along the top edge.
constexpr std::array<ControlLook, TouchControls::kControlCount> kControls = {{
    {Control::Left, {24, 568, 128, 128}, "UI/touch_left.png"},
    {Control::Down, {160, 600, 104, 96}, "UI/touch_down.png"},
    {Control::Right, {272, 568, 128, 128}, "UI/touch_right.png"},
    {Control::Run, {852, 592, 116, 104}, "UI/touch_run.png"},
    {Control::Fire, {984, 592, 116, 104}, "UI/touch_fire.png"},
    {Control::Jump, {1120, 560, 136, 136}, "UI/touch_jump.png"},
}};

bool OnPad(Control c) { return c == Control::Left || c == Control::Right || c == Control::Down; }

constexpr engine::Color kIdle{0.08f, 0.08f, 0.12f, 0.30f};
constexpr engine::Color kPressed{0.95f, 0.95f, 1.0f, 0.45f};
constexpr engine::Color kIcon{1.0f, 1.0f, 1.0f, 0.85f};
constexpr float kIconSize = 80.0f;  // canvas units, the icons' pixels doubled but not more

}  // namespace

engine::UiRect TouchControls::Area(Control control) {
  for (const ControlLook& look : kControls) {
    if (look.control == control) return look.area;
  }
  return {};
}

// The areas do not overlap, so the order of the table does not affect the result.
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
    // A pointer that lands on nothing also loses any control left over from an earlier touch whose
    // lift was not reported.
    _pointers.erase(pointer);
  }
  return hit.has_value();
}

void TouchControls::PointerMove(std::int64_t pointer, engine::Vec2 canvas) {
  auto it = _pointers.find(pointer);
  if (it == _pointers.end() || !OnPad(it->second)) return;
  // In the gap between Left, which ends at x 152, and Down, which starts at 160, there is no hit
  // and the finger keeps Left.
  if (const auto hit = HitTest(canvas); hit && OnPad(*hit)) it->second = *hit;
}

void TouchControls::PointerUp(std::int64_t pointer) { _pointers.erase(pointer); }

// Looks through the pointers rather than a flag per control, so a control held by two fingers
// stays held until both have left it.
bool TouchControls::Held(Control control) const {
  for (const auto& [pointer, held] : _pointers) {
    if (held == control) return true;
  }
  return false;
}

float TouchControls::Horizontal() const {
  return (Held(Control::Right) ? 1.0f : 0.0f) - (Held(Control::Left) ? 1.0f : 0.0f);
}

void TouchControls::Draw(DrawList& list) const {
  static const engine::Sprite kNoSprite;
  // Draw lists point into the sprites they draw, so the icons' sprites must stay.
  static const std::array<engine::Sprite, kControlCount> kIcons = [] {
    std::array<engine::Sprite, kControlCount> icons;
    for (std::size_t i = 0; i < kControlCount; ++i) icons[i] = engine::Sprite{kControls[i].icon, 0, 0, 48, 48};
    return icons;
  }();
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const engine::UiRect& a = kControls[i].area;
    AddCanvasRect(list.overlay, list.letterbox, a, kNoSprite, Held(kControls[i].control) ? kPressed : kIdle);
    // Centres the icon: for Left, at x 24 and 128 wide, the icon starts at 24 + 0.5 * (128 - 80) =
    // 48.
    const engine::UiRect icon{a.x + 0.5f * (a.width - kIconSize), a.y + 0.5f * (a.height - kIconSize), kIconSize,
                              kIconSize};
    AddCanvasRect(list.overlay, list.letterbox, icon, kIcons[i], kIcon);
  }
}

}  // namespace platform
