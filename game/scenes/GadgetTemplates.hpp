#pragma once

// The level's gadgets: the trampoline, the sea with its splash, checkpoints, and the finish (the
// flag pole with the castle and its gate behind it), with their tuned values in one place.
//
// Each template's object sits where the level builder spawns it, at the top-left corner of the
// map object's tile; gadgets stand on the ground below that tile.

namespace engine {
class World;
}

namespace scenes {

/// World units, seconds, units per second.
namespace gadget_tuning {
/// How high the trampoline throws, above its top. The view shows eleven tiles above the
/// ground and the camera never rises, so the component's default of 40 would throw the player
/// out of sight for seconds. Six is twice a jump, and keeps even the big form's head below the
/// HUD's row at the top of the view for a trampoline on the ground.
inline constexpr float kTrampolineBoost = 6.0f;
/// The trampoline's spring top, above the ground it stands on.
inline constexpr float kTrampolineHeight = 0.8125f;

/// The sea's upward push on leaving it.
inline constexpr float kWaterExitForce = 8.0f;

/// The flag pole: ten tiles high on the ground of the finish object's tile; its trigger covers
/// the whole pole. The flag starts under the pole's ball and ends at its foot.
inline constexpr int kPoleTiles = 10;
inline constexpr float kPoleTriggerWidth = 0.5f;
inline constexpr float kFlagStartHeight = 9.2f;
/// The castle stands this far right of the pole, its middle on the gate, which the player walks
/// into: the gate's trigger is narrower than the doorway, so the player is well inside.
inline constexpr float kCastleOffset = 6.0f;
/// The castle's picture is this many tiles wide (and high), about its gate.
inline constexpr int kCastleTiles = 5;
inline constexpr float kGateTriggerWidth = 0.5f;
inline constexpr float kGateHeight = 2.0f;
}  // namespace gadget_tuning

/// Registers "TrampOline", "Water", "WaterSplash", "CheckPoint" and "Finish".
void RegisterGadgetTemplates(engine::World& world);

}  // namespace scenes
