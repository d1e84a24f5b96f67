#pragma once

// The look of a template: a sprite renderer and an animator whose states play the clips of the
// game's art manifest. Every template family builds its looks with this, so that a clip missing
// from the art shows nothing rather than failing the level.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animator.hpp"

namespace engine {
class GameObject;
class SpriteAtlas;
class World;
}  // namespace engine

namespace scenes {

/// The art manifest of the world's assets, read once per template registration and shared by
/// the templates that capture it; nullptr when the assets have none (tests without art).
using SharedAtlas = std::shared_ptr<const engine::SpriteAtlas>;
SharedAtlas LoadAtlas(const engine::World& world);

/// The clip of that name, or an empty clip of that name when the art has none.
engine::AnimationClip ClipOf(const engine::SpriteAtlas* atlas, const std::string& name);

/// The still frame of that name, or an empty sprite when the art has none.
engine::Sprite FrameOf(const engine::SpriteAtlas* atlas, std::string_view name);

/// One state of a look: the animator moves to it, from any state, when every condition holds.
/// The conditions of a look's states must exclude each other (as "Die" and "Not Die" do);
/// where two could hold at once the animator would switch between them every frame.
struct LookState {
  std::string clip;
  std::vector<engine::Animator::Condition> when;
};

/// Adds a sprite renderer (drawn at `sortingOrder`, showing the first frame of the first
/// state's clip) and an animator with one state per entry, named after its clip, the first one
/// the entry state. Every bool and float the conditions name is declared on the animator.
engine::Animator& AddLook(engine::GameObject& object, const engine::SpriteAtlas* atlas, int sortingOrder,
                          const std::vector<LookState>& states);

/// Conditions on a bool, for the states' tables.
engine::Animator::Condition Is(const char* parameter);
engine::Animator::Condition Not(const char* parameter);

}  // namespace scenes
