/*
 * Puts the built level's title on a closed curtain, then opens it by coroutine. The title comes by
 * event and the timing from OnStart, so neither waits for the other. Disable starts one MoveObject
 * per half and lets them run side by side while it counts down to hiding the overlay.
 */
#include "game/core/OpenGame.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/World.hpp"
#include "game/core/GameManager.hpp"

namespace {
constexpr double kTitleSeconds = 2.0;  // the closed curtain with the title
constexpr double kOpenSeconds = 0.5;   // from the start of the slide to the overlay's end
// How far each half slides; the canvas's y grows downwards, so the top half goes to -y.
constexpr float kSlide = 500.0f;
}  // namespace

void OpenGame::OnCreate() {
  GetWorld().MakeSingle(*this);
  if (GameManager* registry = GameManager::Of(GetWorld())) {
    registry->events.levelBuilt.Listen(*this, &OpenGame::ShowTitle);
  }
}

void OpenGame::OnStart() { StartRoutine(Disable()); }

void OpenGame::ShowTitle(const LevelBuilt& built) {
  if (engine::Label* title = GetWorld().Resolve(levelText)) title->text = built.title + " READY!!!";
  if (engine::Label* name = GetWorld().Resolve(nameText)) name->text = built.name;
}

bool OpenGame::Covering(const engine::World& world) {
  const OpenGame* intro = world.Single<OpenGame>();
  return intro && intro->IsActiveAndEnabled();
}

engine::Routine OpenGame::Disable() {
  co_await engine::WaitSeconds{kTitleSeconds};
  // Each half starts from where the scene placed it, so only y changes: a bottom half at y 360
  // ends at 860, a top half at 0 ends at -500.
  for (const auto& [half, by] : {std::pair{_top, -kSlide}, std::pair{_bottom, kSlide}}) {
    if (const engine::UiWidget* widget = GetWorld().Resolve(half)) {
      const engine::Vec2 at{widget->rect.x, widget->rect.y};
      StartRoutine(MoveObject(half, at, {at.x, at.y + by}));
    }
  }
  // Counted from the start of the slides, not their end; with a `_time` above 0.5 the halves would
  // still be moving when the overlay goes.
  co_await engine::WaitSeconds{kOpenSeconds};
  Owner().SetActive(false);
}

engine::Routine OpenGame::MoveObject(engine::Ref<engine::UiWidget> thisTransform, engine::Vec2 startPos,
                                     engine::Vec2 endPos) {
  float i = 0.0f;
  const float rate = 1.0f / _time;
  while (i < 1.0f) {
    // A paused frame adds 0 and the loop just holds. The last step may pass 1, which the clamp
    // below cuts back to the exact end.
    i += GetWorld().GetTime().DeltaTime() * rate;
    if (engine::UiWidget* widget = GetWorld().Resolve(thisTransform)) {
      const engine::Vec2 at = startPos + (endPos - startPos) * std::clamp(i, 0.0f, 1.0f);
      widget->rect.x = at.x;
      widget->rect.y = at.y;
    }
    co_await engine::NextFrame{};
  }
}
