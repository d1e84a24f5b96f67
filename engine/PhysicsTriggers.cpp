// Trigger contacts of the physics module: which colliders overlap after a step, and the enter,
// stay and exit calls that follow from the last step's set.
//
// A contact is kept only while one of its objects listens (has a component with a trigger hook):
// one nobody can hear makes no calls, so level geometry touching level geometry costs nothing.
// Each pass looks again only at the contacts of the colliders that moved (or changed otherwise)
// since the last one: a collider whose object listens looks among all shapes, one whose object
// does not only among the listeners' shapes. Resting contacts cost a pass nothing unless someone
// hears them go on (OnTriggerStay).

#include "engine/PhysicsImpl.hpp"

#include <algorithm>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"

namespace engine {
namespace {

// Collects the colliders touching one shape of a collider that moved since the last pass.
class ContactQuery final {
 public:
  ContactQuery(Physics::Impl& impl, const b2DynamicTree& tree, int self, int shape)
      : _impl(impl), _tree(tree), _self(self), _shape(shape) {}

  bool QueryCallback(int32 proxyId) {
    const int shape = ShapeOfProxy(_tree, proxyId);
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
      _impl.found.push_back({a.Serial(), b.Serial(), _self, otherSlot, silent});
    } else {
      _impl.found.push_back({b.Serial(), a.Serial(), otherSlot, _self, silent});
    }
    return true;
  }

 private:
  Physics::Impl& _impl;
  const b2DynamicTree& _tree;
  int _self;
  int _shape;
};

bool BySerials(const Physics::Impl::Event& x, const Physics::Impl::Event& y) {
  return x.a->Serial() != y.a->Serial() ? x.a->Serial() < y.a->Serial() : x.b->Serial() < y.b->Serial();
}

}  // namespace

void Physics::Impl::RefreshHearing(int slot) {
  ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
  // New components go last with a new serial: the count and the last serial tell any change.
  const auto& components = record.collider->Owner().Components();
  const std::uint64_t last = components.empty() ? 0 : components.back()->Serial();
  if (components.size() == record.components && last == record.lastSerial) return;
  record.components = components.size();
  record.lastSerial = last;
  std::uint8_t hooks = 0;
  for (const auto& c : components) hooks |= c->_hooks;
  record.heard = (hooks & Component::kTriggerStayHook) != 0;
  const bool listens = (hooks & Component::kTriggerHooks) != 0;
  if (listens == record.listens) return;
  record.listens = listens;
  for (const int index : record.shapes) {
    ShapeRecord& shape = shapes[static_cast<std::size_t>(index)];
    if (listens) {
      shape.listenerProxy = listeners.CreateProxy(shape.box, tree.GetUserData(shape.proxy));
    } else {
      listeners.DestroyProxy(std::exchange(shape.listenerProxy, -1));
    }
  }
}

bool Physics::Impl::Heard(int slot) {
  RefreshHearing(slot);
  return colliders[static_cast<std::size_t>(slot)].heard;
}

bool Physics::Impl::Listens(int slot) {
  RefreshHearing(slot);
  return colliders[static_cast<std::size_t>(slot)].listens;
}

int Physics::Impl::FindPair(int a, int b) const {
  const std::vector<int>& left = colliders[static_cast<std::size_t>(a)].pairs;
  const std::vector<int>& right = colliders[static_cast<std::size_t>(b)].pairs;
  const int other = left.size() <= right.size() ? b : a;
  for (const int p : left.size() <= right.size() ? left : right) {
    const Pair& pair = pairs[static_cast<std::size_t>(p)];
    if (pair.a == other || pair.b == other) return p;
  }
  return -1;
}

void Physics::Impl::AddPair(const Pair& pair) {
  int slot;
  if (!freePairs.empty()) {
    slot = freePairs.back();
    freePairs.pop_back();
    pairs[static_cast<std::size_t>(slot)] = pair;
  } else {
    slot = static_cast<int>(pairs.size());
    pairs.push_back(pair);
  }
  colliders[static_cast<std::size_t>(pair.a)].pairs.push_back(slot);
  colliders[static_cast<std::size_t>(pair.b)].pairs.push_back(slot);
  SetSilent(slot, pair.silent);
}

void Physics::Impl::RemovePair(int slot) {
  Pair& pair = pairs[static_cast<std::size_t>(slot)];
  for (const int side : {pair.a, pair.b}) {
    std::vector<int>& list = colliders[static_cast<std::size_t>(side)].pairs;
    *std::find(list.begin(), list.end(), slot) = list.back();
    list.pop_back();
  }
  SetSilent(slot, true);
  pair.a = pair.b = -1;
  freePairs.push_back(slot);
}

void Physics::Impl::SetSilent(int slot, bool silent) {
  Pair& pair = pairs[static_cast<std::size_t>(slot)];
  const bool listed = pair.loudAt != Pair::kUnlisted;
  pair.silent = silent;
  if (silent == !listed) return;
  if (!silent) {
    pair.loudAt = loudPairs.size();
    loudPairs.push_back(slot);
    return;
  }
  pairs[static_cast<std::size_t>(loudPairs.back())].loudAt = pair.loudAt;
  loudPairs[pair.loudAt] = loudPairs.back();
  loudPairs.pop_back();
  pair.loudAt = Pair::kUnlisted;
}

Physics::Impl::Event Physics::Impl::EventOf(Contact kind, const Pair& pair) const {
  return {kind, colliders[static_cast<std::size_t>(pair.a)].collider,
          colliders[static_cast<std::size_t>(pair.b)].collider, pair.toldA, pair.toldB};
}

void Physics::Impl::FindContacts() {
  const auto usable = [this](int slot) {
    const ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
    return record.live && !record.collider->IsDestroying();
  };
  ++pass;
  // The contacts of the colliders that changed are looked at again; every other one stays as it
  // is, without a test.
  reviewed.clear();
  for (const int slot : movedColliders) {
    const ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
    if (!record.collider || !record.moved) continue;
    for (const int p : record.pairs) {
      if (std::exchange(pairs[static_cast<std::size_t>(p)].reviewed, pass) != pass) reviewed.push_back(p);
    }
  }
  found.clear();
  for (const int slot : movedColliders) {
    ColliderRecord& record = colliders[static_cast<std::size_t>(slot)];
    if (!record.collider || !std::exchange(record.moved, false) || !usable(slot)) continue;
    const b2DynamicTree& among = Listens(slot) ? tree : listeners;
    for (const int shape : record.shapes) {
      b2AABB box = shapes[static_cast<std::size_t>(shape)].box;
      box.lowerBound -= b2Vec2(kContactOffset, kContactOffset);
      box.upperBound += b2Vec2(kContactOffset, kContactOffset);
      ContactQuery query(*this, among, slot, shape);
      among.Query(&query, box);
    }
  }
  movedColliders.clear();
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());

  // One call per contact and pass, in the order of the two colliders' serials.
  events.clear();
  for (const Pair& f : found) {
    const int p = FindPair(f.a, f.b);
    if (p < 0) {
      Pair fresh = f;
      fresh.seen = pass;
      AddPair(fresh);
      events.push_back(EventOf(Contact::Enter, fresh));
      continue;
    }
    Pair& pair = pairs[static_cast<std::size_t>(p)];
    pair.seen = pass;
    SetSilent(p, f.silent);
    if (!f.silent) events.push_back(EventOf(Contact::Stay, pair));
  }
  for (const int p : reviewed) {
    const Pair& pair = pairs[static_cast<std::size_t>(p)];
    if (pair.seen == pass) continue;
    events.push_back(EventOf(Contact::Exit, pair));
    RemovePair(p);
  }
  for (const int p : loudPairs) {
    const Pair& pair = pairs[static_cast<std::size_t>(p)];
    if (pair.seen != pass) events.push_back(EventOf(Contact::Stay, pair));
  }
  std::sort(events.begin(), events.end(), BySerials);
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
  if (a._slot < 0 || b._slot < 0) return;
  const int p = FindPair(a._slot, b._slot);
  if (p < 0) return;
  pairs[static_cast<std::size_t>(p)].toldA = toldA;
  pairs[static_cast<std::size_t>(p)].toldB = toldB;
}

void Physics::Impl::ForgetPairs(int slot, bool reportExits) {
  std::vector<Event> exits;
  while (!colliders[static_cast<std::size_t>(slot)].pairs.empty()) {
    const int p = colliders[static_cast<std::size_t>(slot)].pairs.back();
    if (reportExits) exits.push_back(EventOf(Contact::Exit, pairs[static_cast<std::size_t>(p)]));
    RemovePair(p);
  }
  std::sort(exits.begin(), exits.end(), BySerials);
  Dispatch(exits);
}

}  // namespace engine
