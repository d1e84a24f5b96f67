// Trigger contacts of the physics module: which colliders overlap after a step, and the enter,
// stay and exit calls that follow from the last step's set.

#include "engine/PhysicsImpl.hpp"

#include <algorithm>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"

namespace engine {
namespace {

// Collects the colliders touching one shape of a collider that moved since the last pass.
class ContactQuery final {
 public:
  ContactQuery(Physics::Impl& impl, int self, int shape) : _impl(impl), _self(self), _shape(shape) {}

  bool QueryCallback(int32 proxyId) {
    const int shape = ShapeOfProxy(_impl.tree, proxyId);
    const int otherSlot = _impl.shapes[static_cast<std::size_t>(shape)].collider;
    if (otherSlot == _self) return true;
    Collider& a = *_impl.colliders[static_cast<std::size_t>(_self)].collider;
    Collider& b = *_impl.colliders[static_cast<std::size_t>(otherSlot)].collider;
    if ((!a.IsTrigger() && !b.IsTrigger()) || b.IsDestroying() || !_impl.MayMeet(a, b)) return true;
    if (!ShapesTouch(_impl.GeometryOf(_shape), _impl.TransformOf(_shape), _impl.GeometryOf(shape),
                     _impl.TransformOf(shape))) {
      return true;
    }
    // Pairs found twice (from both sides, or through several shapes) are merged later.
    const bool silent = !_impl.Heard(_self) && !_impl.Heard(otherSlot);
    if (a.Serial() < b.Serial()) {
      _impl.nextPairs.push_back({a.Serial(), b.Serial(), _self, otherSlot, silent});
    } else {
      _impl.nextPairs.push_back({b.Serial(), a.Serial(), otherSlot, _self, silent});
    }
    return true;
  }

 private:
  Physics::Impl& _impl;
  int _self;
  int _shape;
};

}  // namespace

bool Physics::Impl::Heard(int slot) {
  ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
  // New components go last with a new serial: the count and the last serial tell any change.
  const auto& components = record.collider->Owner().Components();
  const std::uint64_t last = components.empty() ? 0 : components.back()->Serial();
  if (components.size() != record.components || last != record.lastSerial) {
    record.components = components.size();
    record.lastSerial = last;
    record.heard = std::any_of(components.begin(), components.end(),
                               [](const auto& c) { return (c->_hooks & Component::kTriggerStayHook) != 0; });
  }
  return record.heard;
}

void Physics::Impl::FindContacts() {
  const auto usable = [this](int slot) {
    const ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
    return record.live && !record.collider->IsDestroying();
  };
  // Pairs of colliders that stayed where they were keep their contact without a new test; this
  // keeps a level of thousands of resting triggers cheap.
  nextPairs.clear();
  for (Pair p : pairs) {
    const bool still =
        !colliders[static_cast<std::size_t>(p.a)].moved && !colliders[static_cast<std::size_t>(p.b)].moved;
    if (!still || !usable(p.a) || !usable(p.b)) continue;
    p.silent = !Heard(p.a) && !Heard(p.b);  // a listener may have been added since
    nextPairs.push_back(p);
  }
  const auto carried = static_cast<std::ptrdiff_t>(nextPairs.size());
  // In any order: the pairs are sorted next.
  for (const int slot : movedColliders) {
    const ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
    if (!record.collider || !record.moved || !usable(slot)) continue;
    for (const int shape : record.shapes) {
      b2AABB box = shapes[static_cast<std::size_t>(shape)].box;
      box.lowerBound -= b2Vec2(kContactOffset, kContactOffset);
      box.upperBound += b2Vec2(kContactOffset, kContactOffset);
      ContactQuery query(*this, slot, shape);
      tree.Query(&query, box);
    }
  }
  std::sort(nextPairs.begin() + carried, nextPairs.end());
  std::inplace_merge(nextPairs.begin(), nextPairs.begin() + carried, nextPairs.end());
  nextPairs.erase(std::unique(nextPairs.begin(), nextPairs.end()), nextPairs.end());

  events.clear();
  const auto event = [this](Contact kind, const Pair& p) {
    events.push_back({kind, colliders[static_cast<std::size_t>(p.a)].collider,
                      colliders[static_cast<std::size_t>(p.b)].collider, p.toldA, p.toldB});
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < pairs.size() || j < nextPairs.size()) {
    if (j == nextPairs.size() || (i < pairs.size() && pairs[i] < nextPairs[j])) {
      event(Contact::Exit, pairs[i++]);
    } else if (i == pairs.size() || nextPairs[j] < pairs[i]) {
      event(Contact::Enter, nextPairs[j++]);
    } else {
      nextPairs[j].toldA = pairs[i].toldA;
      nextPairs[j].toldB = pairs[i].toldB;
      // A resting pair of objects made of colliders only (level geometry touching level
      // geometry) has no one to tell that it still touches.
      if (!nextPairs[j].silent) event(Contact::Stay, nextPairs[j]);
      ++i;
      ++j;
    }
  }
  pairs.swap(nextPairs);
  for (const int slot : movedColliders) colliders[static_cast<std::size_t>(slot)].moved = false;
  movedColliders.clear();
  // The calls may move, enable, disable or spawn colliders: that is for the next pass.
  const std::vector<Event> due = std::exchange(events, {});
  Dispatch(due);
}

bool Physics::Impl::Deliver(Contact kind, Collider& to, Collider& other) {
  // Nothing begins or goes on with a collider on its way out, on either side, even when an
  // earlier call of the same pass destroyed it: a block broken by one call is not bumped by
  // the next. An end still reaches an object that stays, so that each begin it heard is closed.
  const auto silenced = [&] {
    return to.Owner().IsDestroying() || (kind != Contact::Exit && (to.IsDestroying() || other.IsDestroying()));
  };
  if (silenced()) return false;
  GameObject& object = to.Owner();
  const std::uint8_t hook = kind == Contact::Enter  ? Component::kTriggerEnterHook
                            : kind == Contact::Stay ? Component::kTriggerStayHook
                                                    : Component::kTriggerExitHook;
  // Index loop: a call may add components to the object.
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    Component& component = *object.Components()[i];
    if ((component._hooks & hook) == 0) continue;
    if (silenced()) break;
    if (!component.IsActiveAndEnabled()) continue;
    switch (kind) {
      case Contact::Enter:
        component.OnTriggerEnter(other);
        break;
      case Contact::Stay:
        component.OnTriggerStay(other);
        break;
      case Contact::Exit:
        component.OnTriggerExit(other);
        break;
    }
  }
  return true;
}

void Physics::Impl::Dispatch(const std::vector<Event>& due) {
  for (const Event& e : due) {
    const bool toldA = e.toA && Deliver(e.kind, *e.a, *e.b);
    const bool toldB = e.toB && Deliver(e.kind, *e.b, *e.a);
    if (e.kind == Contact::Enter && !(toldA && toldB)) NoteUntold(*e.a, *e.b, toldA, toldB);
  }
}

void Physics::Impl::NoteUntold(const Collider& a, const Collider& b, bool toldA, bool toldB) {
  const Pair key{a.Serial(), b.Serial(), -1, -1};
  const auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
  if (it == pairs.end() || !(*it == key)) return;
  it->toldA = toldA;
  it->toldB = toldB;
}

void Physics::Impl::ForgetPairs(int slot, bool reportExits) {
  std::vector<Event> exits;
  std::erase_if(pairs, [&](const Pair& p) {
    if (p.a != slot && p.b != slot) return false;
    if (reportExits) {
      exits.push_back({Contact::Exit, colliders[static_cast<std::size_t>(p.a)].collider,
                       colliders[static_cast<std::size_t>(p.b)].collider, p.toldA, p.toldB});
    }
    return true;
  });
  Dispatch(exits);
}

}  // namespace engine
