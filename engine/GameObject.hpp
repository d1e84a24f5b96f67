#pragma once

// A scene object: name, tag, layer, active flag, a transform and an ordered list of components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Transform.hpp"

namespace engine {

class World;

/// Made and owned by a World (World::CreateObject, World::Spawn); never by the caller.
class GameObject final {
 public:
  GameObject(World& world, ObjectId id, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& GetWorld() const { return _world; }
  ObjectId Id() const { return _id; }
  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return *_tag; }
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return *_tag == tag; }
  /// Physics layer, 0..31; other values are ignored.
  int Layer() const { return _layer; }
  void SetLayer(int layer);

  bool IsActiveSelf() const { return _activeSelf; }
  /// Active itself and every parent active.
  bool IsActiveInHierarchy() const;
  /// Activating runs OnEnable (and a pending OnCreate) on the components that become active;
  /// deactivating runs OnDisable and stops every routine and delayed call of the object and of
  /// the children it deactivates.
  void SetActive(bool active);
  /// Destroy has been asked for; the object gets no more hooks.
  bool IsDestroying() const { return _destroying; }

  /// Adds a component built from `args`. On a live object its OnCreate and OnEnable run now.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_hooks = Component::HooksOf<T>();
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  /// The first component that is a T or implements T; nullptr when none. Components waiting
  /// for destruction are skipped.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (c->_destroying) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
      if (c->_destroying) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
  }

  /// Depth-first over this object and its descendants; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Transform* child : _transform.Children()) {
      if (T* t = child->Owner().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  /// Enables or disables every component that is a T.
  template <class T>
  void SetComponentsEnabled(bool enabled) {
    for (T* t : GetComponents<T>()) static_cast<Component*>(t)->SetEnabled(enabled);
  }

  /// True while `component` (compared by address, then serial) belongs to this object.
  bool Owns(const Component* component, std::uint64_t serial) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  /// The first direct child with that name, or nullptr.
  GameObject* FindChild(std::string_view name) const;
  GameObject* FirstChild() const;

 private:
  friend class World;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  /// Brings components in line with the object's activity: creates, enables or disables them.
  void RefreshComponents();
  void RefreshHierarchy(bool wasActive);

  World& _world;
  ObjectId _id;
  std::uint64_t _serial = 0;  // creation order among objects and components
  std::string _name;
  const std::string* _tag;  // the world's one copy: a level has many objects and few tags
  int _layer = 0;
  bool _activeSelf = true;
  bool _born = false;
  bool _destroying = false;
  bool _keepAcrossScenes = false;
  bool _freed = false;  // hooks done, slot released; deleted when the world compacts
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
};

/// A reference to a component that reads as empty once that component or its object is gone.
/// Anything that can be destroyed while others refer to it is held by a Ref, never by a raw
/// pointer; resolve it each time it is used.
template <class T>
class Ref final {
 public:
  Ref() = default;
  Ref(T* component) {  // NOLINT: implicit on purpose, like a pointer
    if (!component) return;
    const Component* base = component;
    _object = base->Owner().Id();
    _component = component;
    _serial = base->Serial();
  }

  /// The component, or nullptr once it or its object has been destroyed.
  T* Get(const World& world) const;
  ObjectId Object() const { return _object; }
  /// Whether the handle was given a component, even one that has since gone; Get tells
  /// whether it is still there.
  bool IsSet() const { return _component != nullptr; }
  void Reset() { *this = Ref(); }

 private:
  ObjectId _object;
  T* _component = nullptr;
  std::uint64_t _serial = 0;
};

}  // namespace engine
