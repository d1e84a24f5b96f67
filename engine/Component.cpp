/*
 * Gives components access to their object and world, and forwards enabling, frame hooks and timed
 * work to the world. Routines and delayed calls share the world's one routine list, with this
 * component as their owner.
 */
#include "engine/Component.hpp"

#include "engine/GameObject.hpp"
#include "engine/World.hpp"

namespace engine {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

World& Component::GetWorld() const { return _owner->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Before the object is born only the flag is stored.
  if (_owner->_born) GetWorld().RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return _active && !IsDestroying(); }

bool Component::IsDestroying() const { return _destroying || _owner->IsDestroying(); }

// Returns 0 when nothing was started. The object must be active, but the component's own enabled
// state is not asked.
std::uint64_t Component::StartRoutine(Routine routine) {
  if (!_owner->IsActiveInHierarchy() || _owner->IsDestroying()) return 0;
  World& world = GetWorld();
  return world._routines.Start(std::move(routine), this, {}, world.Clock());
}

void Component::StopRoutine(std::uint64_t id) { GetWorld()._routines.Stop(id); }

void Component::StopAllRoutines() { GetWorld()._routines.StopOwnedBy(this); }

void Component::PauseFrameHooks() { GetWorld().PauseHooks(*this); }

void Component::ResumeFrameHooks() { GetWorld().ResumeHooks(*this); }

namespace {
// Takes `operation` by value so that it lives in the coroutine's frame across the wait.
Routine CallAfter(double seconds, std::function<void()> operation) {
  co_await WaitSeconds{seconds};
  operation();
}
}  // namespace

// An empty `operation` is refused here, since calling it later would throw. The name is what
// CancelInvoke and IsInvoking search by.
void Component::Invoke(std::string name, double seconds, std::function<void()> operation) {
  if (!_owner->IsActiveInHierarchy() || _owner->IsDestroying() || !operation) return;
  World& world = GetWorld();
  world._routines.Start(CallAfter(seconds, std::move(operation)), this, std::move(name), world.Clock());
}

void Component::CancelInvoke(std::string_view name) { GetWorld()._routines.StopNamed(this, name); }

bool Component::IsInvoking(std::string_view name) const { return GetWorld()._routines.IsRunningNamed(this, name); }

}  // namespace engine
