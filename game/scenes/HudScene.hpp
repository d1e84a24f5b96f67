#pragma once

// The level scene's interface: the HUD along the top edge (hearts, coins, the countdown, the
// pause button), the modal panels of the level flow over a shading mask, and the level intro.

namespace engine {
class World;
}  // namespace engine

namespace scenes {

namespace hud_tuning {
/// The time budget of every level, seconds: a quarter of it used keeps three stars.
inline constexpr float kTimeMax = 200.0f;
/// Seconds a half of the intro's curtain takes to slide open.
inline constexpr float kCurtainTime = 0.4f;
}  // namespace hud_tuning

/// Builds the HUD object (UIManager) with its widgets and panels.
void AddHud(engine::World& world);
/// Builds the level intro (OpenGame): the curtain and the title.
void AddIntro(engine::World& world);

}  // namespace scenes
