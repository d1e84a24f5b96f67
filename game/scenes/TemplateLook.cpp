/*
 * Builds a template's look from the art atlas: a sprite renderer plus an animator wired from a
 * table of states. The lookups take a null atlas and hand back empty art, so a look has the same
 * states and parameters with or without pictures.
 */
#include "game/scenes/TemplateLook.hpp"

#include <algorithm>

#include "engine/GameObject.hpp"
#include "engine/Renderer.hpp"
#include "engine/SpriteAtlas.hpp"
#include "engine/World.hpp"

namespace scenes {

using Animator = engine::Animator;

SharedAtlas LoadAtlas(const engine::World& world) {
  auto loaded = engine::SpriteAtlas::Load(world.GetResources());
  if (!loaded) return nullptr;
  return std::make_shared<const engine::SpriteAtlas>(std::move(loaded).Value());
}

engine::AnimationClip ClipOf(const engine::SpriteAtlas* atlas, const std::string& name) {
  if (atlas) {
    if (const engine::AnimationClip* clip = atlas->FindClip(name)) return *clip;
  }
  engine::AnimationClip empty;
  empty.name = name;
  return empty;
}

engine::Sprite FrameOf(const engine::SpriteAtlas* atlas, std::string_view name) {
  const engine::Sprite* frame = atlas ? atlas->FindFrame(name) : nullptr;
  return frame ? *frame : engine::Sprite{};
}

Animator& AddLook(engine::GameObject& object, const engine::SpriteAtlas* atlas, int sortingOrder,
                  const std::vector<LookState>& states) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = sortingOrder;
  auto& animator = object.AddComponent<Animator>();
  for (const LookState& state : states) {
    for (const Animator::Condition& c : state.when) {
      // The parameter's type follows from the test: IsTrue and IsFalse make it a bool, every other
      // test a float.
      const bool isBool = c.test == Animator::Test::IsTrue || c.test == Animator::Test::IsFalse;
      const auto type = isBool ? Animator::ParameterType::Bool : Animator::ParameterType::Float;
      const auto& declared = animator.Parameters();
      const bool known = std::any_of(declared.begin(), declared.end(),
                                     [&](const Animator::Parameter& p) { return p.name == c.parameter; });
      // States share parameters: "Die" in both the walk and the dead state is declared at the
      // first and skipped at the second.
      if (!known) animator.AddParameter(c.parameter, type);
    }
    engine::AnimationClip clip = ClipOf(atlas, state.clip);
    // Copies the frame before the clip is moved into the animator below; an empty clip leaves the
    // renderer's sprite as it was.
    if (&state == &states.front() && !clip.frames.empty()) renderer.sprite = clip.frames.front();
    animator.AddState(state.clip, std::move(clip));
    // The empty source name stands for any state.
    animator.AddTransition({"", state.clip, state.when});
  }
  return animator;
}

Animator::Condition Is(const char* parameter) { return {parameter, Animator::Test::IsTrue, 0.0f}; }
Animator::Condition Not(const char* parameter) { return {parameter, Animator::Test::IsFalse, 0.0f}; }

}  // namespace scenes
