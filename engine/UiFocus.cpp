/*
 * Moves a highlight among the buttons of a menu and clicks the highlighted one. OnFrame turns the
 * held menu keys into one direction, lets Move pick the next button and asks Focused which one to
 * click. The button list is gathered afresh from the object tree on each query, so buttons shown,
 * hidden or destroyed need no bookkeeping here.
 */
#include "engine/UiFocus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/Transform.hpp"
#include "engine/World.hpp"

namespace engine {
namespace {

bool Usable(const Button* button) { return button && button->interactable && button->IsActiveAndEnabled(); }

void Collect(const GameObject& object, std::vector<Button*>& out) {
  if (!object.IsActiveSelf() || object.IsDestroying()) return;
  for (Button* button : object.GetComponents<Button>()) {
    if (Usable(button)) out.push_back(button);
  }
  for (const Transform* child : object.GetTransform().Children()) Collect(child->Owner(), out);
}

Vec2 Centre(const UiRect& r) { return {r.x + 0.5f * r.width, r.y + 0.5f * r.height}; }

}  // namespace

UiFocus* UiFocus::Current(const World& world) {
  UiFocus* current = nullptr;
  world.ForEachActive<UiFocus>([&current](UiFocus& scope) {
    if (!current || scope.order >= current->order) current = &scope;
  });
  return current;
}

std::vector<Button*> UiFocus::Buttons() const {
  std::vector<Button*> buttons;
  if (IsActiveAndEnabled()) Collect(Owner(), buttons);
  return buttons;
}

Button* UiFocus::Focused() const {
  const std::vector<Button*> buttons = Buttons();
  const auto inScope = [&buttons](const Button* b) {
    return Usable(b) && std::find(buttons.begin(), buttons.end(), b) != buttons.end();
  };
  const World& world = Owner().GetWorld();
  // An unusable _focused is passed over but not cleared, so the highlight returns to that button
  // if it becomes usable again before another is focused.
  if (Button* focused = world.Resolve(_focused); inScope(focused)) return focused;
  if (Button* first = world.Resolve(firstSelected); inScope(first)) return first;
  return buttons.empty() ? nullptr : buttons.front();
}

void UiFocus::Move(Vec2 direction) {
  Button* from = Focused();
  if (!from || (direction.x == 0.0f && direction.y == 0.0f)) return;
  const Vec2 way = glm::normalize(direction);
  const Vec2 origin = Centre(from->rect);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Button* candidate : Buttons()) {
    const Vec2 offset = Centre(candidate->rect) - origin;
    const float ahead = glm::dot(offset, way);
    // Buttons behind, or less than one canvas unit ahead, are left out, so pressing up or down
    // does not reach a button level with this one.
    if (candidate == from || ahead < 1.0f) continue;
    const float aside = std::abs(offset.x * way.y - offset.y * way.x);
    // Sideways distance counts double, so the button straight ahead wins over a nearer one
    // off to the side.
    const float score = ahead + 2.0f * aside;
    // A button 100 units straight ahead scores 100 and beats one 60 ahead and 30 aside, which
    // scores 120. On a tie the one earlier in the scope's order stays.
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  if (best) _focused = best;
}

void UiFocus::OnFrame() {
  const bool current = Current(Owner().GetWorld()) == this;
  const std::uint64_t frame = Owner().GetWorld().GetTime().FrameCount();
  const bool acts = current && _currentInFrame + 1 == frame;
  if (current) _currentInFrame = frame;
  Input& input = Owner().GetWorld().GetInput();
  // The canvas is y down. Left and right win over up and down when both are held.
  const auto held = [&input](std::string_view key) { return input.GetButton(key) ? 1.0f : 0.0f; };
  const float horizontal = held(MenuKeys::kRight) - held(MenuKeys::kLeft);
  const float vertical = held(MenuKeys::kDown) - held(MenuKeys::kUp);
  const Vec2 direction = horizontal != 0.0f ? Vec2(horizontal, 0.0f) : Vec2(0.0f, vertical);
  const bool newDirection = direction != _heldDirection;
  // Stored even when the scope does not act, so a direction already held when this scope takes
  // over is not a new press and moves the highlight only after the full delay.
  _heldDirection = direction;
  if (!acts) {
    _repeatIn = kRepeatDelay;
    return;
  }
  if (direction != Vec2(0.0f, 0.0f)) {
    _repeatIn -= Owner().GetWorld().GetTime().UnscaledDeltaTime();
    if (newDirection) {
      Move(direction);
      _repeatIn = kRepeatDelay;
    } else if (_repeatIn <= 0.0f) {
      Move(direction);
      _repeatIn = kRepeatInterval;
    }
  }
  // Comes after the move, so Submit pressed together with a new direction clicks the newly
  // highlighted button.
  if (input.GetButtonDown(MenuKeys::kSubmit)) {
    if (Button* button = Focused()) button->Click();
  }
}

}  // namespace engine
