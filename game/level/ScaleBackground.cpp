/*
 * Scales a sprite once, at start, to the view of the object tagged "MainCamera"; without that
 * camera or a sprite the scale is left alone.
 */
#include "game/level/ScaleBackground.hpp"

#include "engine/Camera.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"

void ScaleBackground::OnStart() {
  engine::GameObject* main = GetWorld().FindWithTag("MainCamera");
  const auto* camera = main ? main->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return;
  Fit(camera->orthographicSize, engine::Camera::PixelWidth(), engine::Camera::PixelHeight());
}

void ScaleBackground::Fit(float orthographicSize, float screenWidth, float screenHeight) {
  const auto* renderer = Owner().GetComponent<engine::SpriteRenderer>();
  if (!renderer || renderer->sprite.IsEmpty()) return;
  // Back to scale 1 before measuring, so a repeated fit does not build on the last one.
  GetTransform().SetLocalScale(engine::Vec3(1.0f));
  const engine::Vec2 size = renderer->WorldSize();
  // Size 5 on a 1600 x 800 screen is a view 20 wide; a sprite 4 wide gets 20 / 4 + 0.1 = 5.1.
  const float x = (2.0f * orthographicSize / screenHeight) * screenWidth / size.x + delta;
  const float y = 2.0f * orthographicSize / size.y + delta;
  GetTransform().SetLocalScale({x, y, 1.0f});
}
