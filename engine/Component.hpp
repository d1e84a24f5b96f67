#pragma once

// The base of every behaviour attached to a scene object.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <string>
#include <string_view>

#include "engine/ObjectId.hpp"
#include "engine/Routine.hpp"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

/// A component overrides the hooks it needs. For a new object the world calls, per component:
/// OnCreate, then OnEnable if the object is active; then, before the first frame in which the
/// object is active and the component enabled, OnStart. Each frame: OnPhysicsStep once per fixed
/// step, then OnFrame, then routines resume, then OnLateFrame. OnDisable runs when the component
/// or its object stops being active, OnDestroy when it is destroyed (at the end of a frame).
/// Trigger hooks run after the physics step that found the contact. An object waiting for
/// destruction gets no more hooks except OnDisable/OnDestroy.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  GameObject& Owner() { return *_owner; }
  const GameObject& Owner() const { return *_owner; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool IsEnabled() const { return _enabled; }
  /// Enables or disables this component; runs OnEnable/OnDisable when that changes whether it
  /// is active (enabled and its object active in the hierarchy).
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, not waiting for destruction.
  bool IsActiveAndEnabled() const;
  /// Destroy has been asked for this component or its object.
  bool IsDestroying() const;

  /// Starts a routine owned by this component: it runs now up to its first wait. A routine
  /// started on an inactive object does not run. Returns an id for StopRoutine (0 when the
  /// routine ended at once or did not start).
  std::uint64_t StartRoutine(Routine routine);
  void StopRoutine(std::uint64_t id);
  void StopAllRoutines();

  /// Calls `operation` after `seconds` of game time, under `name`; a delayed call stops like a
  /// routine when the object is deactivated or destroyed.
  void Invoke(std::string name, double seconds, std::function<void()> operation);
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  /// Distinguishes this component from any later one at the same address.
  std::uint64_t Serial() const { return _serial; }

 protected:
  /// While paused, the component gets none of its frame hooks (OnPhysicsStep, OnFrame,
  /// OnLateFrame) and costs the frame nothing; resumed, it gets them again from the next one due
  /// (this frame's, when its turn has not come yet). For components with nothing to do for a
  /// while, of which a level may have thousands.
  void PauseFrameHooks();
  void ResumeFrameHooks();
  bool FrameHooksPaused() const { return _hooksPaused; }

 private:
  friend class GameObject;
  friend class Physics;
  friend class World;

  // The frame and trigger hooks a component's class overrides, so that each hook is called only
  // on the components that have it: a level has hundreds of components and few of them act every
  // frame or hear of every contact.
  enum Hooks : std::uint8_t {
    kPhysicsStepHook = 1,
    kFrameHook = 2,
    kLateFrameHook = 4,
    kTriggerEnterHook = 8,
    kTriggerStayHook = 16,
    kTriggerExitHook = 32,
    kTriggerHooks = kTriggerEnterHook | kTriggerStayHook | kTriggerExitHook,
  };
  // A hook T (or a base between it and Component) declares has that class's member type; one
  // declared out of reach (protected) counts as declared.
  template <class Member>
  static constexpr bool IsInherited(Member) {
    return std::is_same_v<Member, void (Component::*)()> || std::is_same_v<Member, void (Component::*)(Collider&)>;
  }
  template <class T>
  static constexpr std::uint8_t HooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires IsInherited(&T::OnPhysicsStep); }) hooks |= kPhysicsStepHook;
    if constexpr (!requires { requires IsInherited(&T::OnFrame); }) hooks |= kFrameHook;
    if constexpr (!requires { requires IsInherited(&T::OnLateFrame); }) hooks |= kLateFrameHook;
    if constexpr (!requires { requires IsInherited(&T::OnTriggerEnter); }) hooks |= kTriggerEnterHook;
    if constexpr (!requires { requires IsInherited(&T::OnTriggerStay); }) hooks |= kTriggerStayHook;
    if constexpr (!requires { requires IsInherited(&T::OnTriggerExit); }) hooks |= kTriggerExitHook;
    return hooks;
  }

  GameObject* _owner = nullptr;
  std::uint64_t _serial = 0;
  std::uint8_t _hooks = 0;  // beside the flags: a level has many thousands of components
  bool _enabled = true;
  bool _created = false;
  bool _started = false;
  bool _active = false;  // OnEnable has run without a matching OnDisable
  bool _destroying = false;
  bool _hooksPaused = false;
};

}  // namespace engine
