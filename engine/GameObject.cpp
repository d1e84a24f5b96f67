/*
 * Carries changes to an object through to its components and the world. A change of activity goes
 * from SetActive down the tree in RefreshHierarchy, and RefreshComponents hands each component to
 * the world. Until the object is born, neither a change of activity nor an added component sets
 * off a refresh.
 */
#include "engine/GameObject.hpp"

#include <algorithm>

#include "engine/Config.hpp"
#include "engine/World.hpp"

namespace engine {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : _world(world), _id(id), _name(std::move(name)), _tag(&world.TagNamed("Untagged")) {}

void GameObject::SetTag(std::string_view tag) { _tag = &_world.TagNamed(tag); }

// Components go first: their destructors may still look at the transform.
GameObject::~GameObject() { _components.clear(); }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount || layer == _layer) return;
  _layer = layer;
  _transform.Changed();
}

bool GameObject::IsActiveInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->Parent()) {
    if (!t->Owner()._activeSelf) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Read before the flag flips: afterwards the old state could no longer be worked out.
  const bool wasActive = IsActiveInHierarchy();
  _activeSelf = active;
  RefreshHierarchy(wasActive);
}

// Under an inactive parent the flag changes nothing, so the walk ends at once. A child whose own
// flag is set was exactly as active as its parent, so the same wasActive holds for it; one whose
// flag is off stays inactive with its whole subtree.
void GameObject::RefreshHierarchy(bool wasActive) {
  if (!_born || wasActive == IsActiveInHierarchy()) return;
  RefreshComponents();
  for (Transform* child : _transform.Children()) {
    GameObject& c = child->Owner();
    if (c._activeSelf) c.RefreshHierarchy(wasActive);
  }
}

void GameObject::RefreshComponents() {
  const bool active = IsActiveInHierarchy();
  // Index loop: a hook may add components to this object.
  for (std::size_t i = 0; i < _components.size(); ++i) _world.RefreshComponent(*_components[i]);
  if (!active) {
    for (const auto& c : _components) _world._routines.StopOwnedBy(c.get());
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->_owner = this;
  component->_serial = _world.NextSerial();
  Component& c = *component;
  // The key needs the owner and serial set above. Pushing straight after NextSerial keeps _made in
  // the ascending order CatchUp searches by.
  _world._made.push_back({World::KeyOf(c), &c});
  // A big level's objects are all made in one frame: the listings take them in as they come.
  if (_world._made.size() > World::kMadeToCatchUp) _world.TrimMade();
  _components.push_back(std::move(component));
  _world.GetPhysics().NoteComponentsChanged(*this);
  // Last, so that hooks run from here find the component already on its object.
  if (_born) _world.RefreshComponent(c);
}

bool GameObject::Owns(const Component* component, std::uint64_t serial) const {
  return component && std::any_of(_components.begin(), _components.end(),
                                  [&](const auto& c) { return c.get() == component && c->_serial == serial; });
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const Transform* child : _transform.Children()) {
    if (child->Owner().Name() == name) return &child->Owner();
  }
  return nullptr;
}

GameObject* GameObject::FirstChild() const {
  return _transform.Children().empty() ? nullptr : &_transform.Children().front()->Owner();
}

}  // namespace engine
