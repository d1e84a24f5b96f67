#pragma once

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Ui.hpp"

struct LevelBuilt;

/// The level intro: a curtain of two halves over the level with the title "LEVEL n READY!!!"
/// and, under it, the name the level's map gives it.
/// After 2 seconds of game time the halves slide apart (the top one up, the bottom one down,
/// 500 canvas units each in `_time` seconds) and half a second later the overlay deactivates
/// itself for the rest of the scene. The level runs underneath all along; a pause holds it.
/// Until the overlay has gone the player takes no input: nobody can react to what it hides.
class OpenGame final : public engine::Component {
 public:
  /// Whether an intro's curtain still covers `world`'s level.
  static bool Covering(const engine::World& world);

  engine::Ref<engine::UiWidget> _top;
  engine::Ref<engine::UiWidget> _bottom;
  engine::Ref<engine::Label> levelText;
  /// The level's name, under the title (empty when its map gives none).
  engine::Ref<engine::Label> nameText;
  /// Seconds a curtain half takes to slide open.
  float _time = 0.5f;

  /// Becomes its world's intro; takes its title from the built level.
  void OnCreate() override;
  /// Starts the opening sequence.
  void OnStart() override;

  /// The opening sequence: wait, slide both halves, wait, deactivate.
  engine::Routine Disable();
  /// Slides `thisTransform` from `startPos` to `endPos` (its top left corner, canvas units)
  /// over `_time` seconds of game time, ending exactly at `endPos`.
  engine::Routine MoveObject(engine::Ref<engine::UiWidget> thisTransform, engine::Vec2 startPos, engine::Vec2 endPos);

 private:
  /// "<the level's title> READY!!!", and the level's name under it.
  void ShowTitle(const LevelBuilt& built);
};
