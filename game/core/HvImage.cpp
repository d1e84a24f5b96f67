/*
 * Flickers a renderer's material colour in a timed routine that remembers the colour it found and
 * restores it at the start of each cycle.
 */
#include "game/core/HvImage.hpp"

#include "engine/Renderer.hpp"
#include "engine/World.hpp"

engine::Routine HvImage::Flicker(engine::Renderer& renderer, engine::Color flickerColor, float flickerSpeed,
                                 float flickerDuration) {
  // The renderer may be destroyed while the routine waits; look it up again after every wait.
  const engine::Ref<engine::Renderer> target(&renderer);
  engine::World& world = renderer.GetWorld();
  const engine::Color initialColor = renderer.material.ColorOr(engine::Color::White());
  const double endTime = world.GetTime().Now() + flickerDuration;
  for (;;) {
    engine::Renderer* r = world.Resolve(target);
    if (!r) co_return;
    r->material.SetColor(initialColor);
    // Tested only while the first colour shows, so the last cycle runs to its end: phases of 0.1 s
    // and a duration of 0.25 s finish at about 0.4 s.
    if (endTime <= world.GetTime().Now()) co_return;
    co_await engine::WaitSeconds{flickerSpeed};
    if ((r = world.Resolve(target)) == nullptr) co_return;
    r->material.SetColor(flickerColor);
    co_await engine::WaitSeconds{flickerSpeed};
  }
}
