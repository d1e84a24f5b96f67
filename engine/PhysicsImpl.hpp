#pragma once

// The inside of the physics module, shared by its .cpp files only (it brings in Box2D). Nothing
// outside engine/Physics*.cpp includes this.
//
// Every collider's convex pieces live in the module's own tree of boxes (Box2D's b2DynamicTree),
// which serves rays, overlap tests and trigger contacts. Box2D's world is used for loose bodies
// only: it holds nothing until the first Rigidbody joins, and from then on a copy of every shape,
// so that the bodies it moves meet the rest. A level of thousands of resting colliders thus costs
// no Box2D work per step, and Box2D never pairs them among themselves.

#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Math.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Physics.hpp"
#include "engine/PhysicsGrid.hpp"

namespace engine {

class Transform;

/// The local position, rotation, scale and parent of a transform and of each of its ancestors,
/// to tell cheaply whether its world matrix may have changed since it was taken.
class TransformSnapshot final {
 public:
  bool Matches(const Transform& transform) const;
  void Take(const Transform& transform);

 private:
  struct Level {
    const Transform* transform;
    ObjectId object;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  std::vector<Level> _levels;
};

/// Where a body sits: position and angle (its transform); the rest of the world matrix's xy part
/// (scale, mirroring, shear) is baked into the shapes.
struct BodyPlacement {
  b2Vec2 position{0.0f, 0.0f};
  float angle = 0.0f;
  glm::mat2 shape{1.0f};
};

/// A growing array of records that never moves what it holds: blocks of 256, so that however
/// many there are, at most one block stands unused and growing copies nothing (nor needs the
/// room for two copies at once, as a vector does).
template <class T>
class Pool final {
 public:
  T& operator[](std::size_t i) { return _blocks[i >> kShift][i & kMask]; }
  const T& operator[](std::size_t i) const { return _blocks[i >> kShift][i & kMask]; }
  std::size_t size() const { return _size; }
  T& emplace_back() {
    if (_size == _blocks.size() << kShift) _blocks.push_back(std::make_unique<T[]>(std::size_t{1} << kShift));
    return (*this)[_size++];
  }
  void push_back(const T& value) { emplace_back() = value; }

 private:
  static constexpr std::size_t kShift = 8;
  static constexpr std::size_t kMask = (std::size_t{1} << kShift) - 1;
  std::vector<std::unique_ptr<T[]>> _blocks;
  std::size_t _size = 0;
};

/// A short list of record indices: up to kInPlace of them held in the list itself, more on the
/// heap. Most colliders are one shape and most bodies one collider, so that a level of thousands
/// of them allocates nothing for these lists.
class IndexList final {
 public:
  IndexList() = default;
  IndexList(IndexList&& other) noexcept { *this = std::move(other); }
  IndexList& operator=(IndexList&& other) noexcept {
    _size = std::exchange(other._size, 0);
    _capacity = std::exchange(other._capacity, kInPlace);
    _inPlace = other._inPlace;
    _heap = std::move(other._heap);
    return *this;
  }

  const int* begin() const { return Data(); }
  const int* end() const { return Data() + _size; }
  std::reverse_iterator<const int*> rbegin() const { return std::reverse_iterator<const int*>(end()); }
  std::reverse_iterator<const int*> rend() const { return std::reverse_iterator<const int*>(begin()); }
  std::size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  void clear() { _size = 0; }
  void push_back(int index) {
    if (_size == _capacity) {
      auto grown = std::make_unique<int[]>(std::size_t{_capacity} * 2);
      std::copy(begin(), end(), grown.get());
      _heap = std::move(grown);
      _capacity *= 2;
    }
    Data()[_size++] = index;
  }
  /// Removes every `index`, keeping the order of the rest.
  void Erase(int index) { _size = static_cast<std::uint32_t>(std::remove(Data(), Data() + _size, index) - Data()); }

 private:
  static constexpr std::uint32_t kInPlace = 2;
  int* Data() { return _capacity > kInPlace ? _heap.get() : _inPlace.data(); }
  const int* Data() const { return _capacity > kInPlace ? _heap.get() : _inPlace.data(); }
  std::uint32_t _size = 0;
  std::uint32_t _capacity = kInPlace;
  std::array<int, kInPlace> _inPlace{};
  std::unique_ptr<int[]> _heap;
};

/// The geometry of one convex piece, in its body's space.
using ShapeGeometry = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>;

struct Physics::Impl {
  struct ColliderRecord {
    Collider* collider = nullptr;  // null: a free slot
    int body = -1;                 // while live
    IndexList shapes;              // its pieces, in `shapes`
    std::vector<int> pairs;        // its contacts, in `pairs`
    bool live = false;             // enabled on an active object: has its shapes in the tree
    bool moved = false;            // since the last trigger pass; such colliders look for contacts anew
    // Whether the object has a component with a trigger hook (`listens`: its shapes are then in
    // `listeners` too) and one that hears that contacts go on (`heard`, OnTriggerStay), as of
    // `components` components, the last of serial `lastSerial`.
    bool listens = false;
    bool heard = false;
    std::size_t components = ~std::size_t{0};
    std::uint64_t lastSerial = 0;
  };
  struct BodyRecord {
    GameObject* object = nullptr;  // null: a free slot
    ObjectId id;
    b2Transform xf;          // of the placement
    b2Body* body = nullptr;  // its copy among the loose bodies, once they run
    Rigidbody* rigidbody = nullptr;
    IndexList colliders;
    TransformSnapshot snapshot;
    BodyPlacement placement;
    int layer = 0;
    bool moved = false;  // since its shapes were first made: they are no longer resting
  };
  /// One convex piece of a live collider.
  struct ShapeRecord {
    ShapeGeometry geometry;
    b2AABB box;                    // tight, where its body stands
    int collider = -1;             // -1: a free slot
    int body = -1;                 // its collider's
    int32 proxy = -1;              // in `tree`
    int32 listenerProxy = -1;      // in `listeners`, while its collider's object listens
    int32 movingProxy = -1;    // in `moving`, unless it rests in `resting`
    int layer = 0;                 // its collider's layer at the last sync
    b2Fixture* fixture = nullptr;  // its copy among the loose bodies, once they run
  };
  struct Pair {
    static constexpr std::size_t kUnlisted = ~std::size_t{0};
    std::uint64_t serialA;  // serialA < serialB
    std::uint64_t serialB;
    int a;
    int b;
    bool silent = false;  // neither object listens to a contact going on
    // A side that was not told the contact began (the other side, or its own, was on its way
    // out) is not told that it ends either.
    bool toldA = true;
    bool toldB = true;
    std::uint64_t reviewed = 0;      // the last pass that looked at it again
    std::uint64_t seen = 0;          // the last pass that found it
    std::size_t loudAt = kUnlisted;  // its place in `loudPairs` while someone hears it go on
    friend bool operator<(const Pair& x, const Pair& y) {
      return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
    }
    friend bool operator==(const Pair& x, const Pair& y) { return x.serialA == y.serialA && x.serialB == y.serialB; }
  };
  enum class Contact { Enter, Stay, Exit };
  struct Event {
    Contact kind;
    Collider* a;
    Collider* b;
    bool toA = true;
    bool toB = true;
  };
  struct Stamp {
    std::uint64_t frame = ~0ull;
    std::uint64_t steps = 0;
    bool inStep = false;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };

  // The shapes around the last rays of a fan (a body's side, below and above casts): the rays
  // that follow near it are tested against these alone instead of walking the tree again.
  struct FanShape {
    b2AABB box;  // the proxy's fat box, as the tree has it
    int shape;
    int layer;
  };
  struct Fan {
    std::uint64_t version = ~0ull;  // the tree version they were gathered at
    b2AABB box{};
    std::vector<FanShape> shapes;
    b2Vec2 lastOrigin{1e30f, 1e30f};
  };

  class Filter final : public b2ContactFilter {
   public:
    explicit Filter(Impl& impl) : _impl(impl) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

   private:
    Impl& _impl;
  };

  Impl(Physics& physics, World& world);
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // bodies and shapes (Physics.cpp)
  int BodyOf(const GameObject& object) const;
  int BodyFor(GameObject& object);
  void ReleaseIfUnused(int body);
  void CreateShapes(int collider);
  void DestroyShapes(int collider);
  void RebuildBody(int body);
  void MarkMoved(int body);
  void MarkColliderMoved(int collider);
  bool SyncBody(int body);
  void MoveShapes(int body);
  void StopResting(int shape);
  void SyncAll();
  void SyncSubtree(const GameObject& object);
  void EnsureSynced();
  void WriteBack();
  void Refilter(int body);
  void StartLooseBodies();
  void AddLooseBody(int body);
  void AddLooseShape(int shape);
  Collider& ColliderOf(int shape) const;
  const b2Shape& GeometryOf(int shape) const;
  const b2Transform& TransformOf(int shape) const;
  bool MayMeet(const Collider& a, const Collider& b) const;

  // shapes by layer (Physics.cpp)
  void ListShape(int shape);
  void UnlistShape(int shape);

  // ray casts (PhysicsQueries.cpp)
  template <class Query>
  bool CastAmongFew(Query& query, const b2RayCastInput& input, LayerMask mask);
  template <class Query>
  void CastRay(Query& query, const b2RayCastInput& input, LayerMask mask);
  bool FanCovers(const b2AABB& segment) const;
  void GatherFan(const b2AABB& segment);

  // trigger contacts (PhysicsTriggers.cpp)
  void FindContacts();
  void RefreshHearing(int collider);
  bool Heard(int collider);
  bool Listens(int collider);
  int FindPair(int a, int b) const;
  void AddPair(const Pair& pair);
  void RemovePair(int pair);
  void SetSilent(int pair, bool silent);
  Event EventOf(Contact kind, const Pair& pair) const;
  bool Deliver(Contact kind, Collider& to, Collider& other);
  void Dispatch(const std::vector<Event>& events);
  void NoteUntold(const Collider& a, const Collider& b, bool toldA, bool toldB);
  void ForgetPairs(int collider, bool reportExits);

  Physics& physics;
  World& world;
  Filter filter{*this};
  b2World b2world{b2Vec2(0.0f, -9.81f)};
  bool looseBodies = false;  // a Rigidbody has joined: Box2D's world holds a copy of every shape
  b2DynamicTree tree;        // every live shape, its index as user data
  // Where rays look: the shapes that have not moved since they were made, in a grid, and the
  // others in a tree of their own.
  RestingGrid resting;
  b2DynamicTree moving;
  std::array<std::uint32_t, kLayerCount> movingOnLayer{};  // the moving shapes on each layer
  LayerMask movingLayers;                                  // those layers that have any
  void CountMoving(int layer, int change);
  Pool<ColliderRecord> colliders;
  std::vector<int> freeColliders;
  Pool<BodyRecord> bodies;
  std::vector<int> freeBodies;
  Pool<ShapeRecord> shapes;
  std::vector<int> freeShapes;
  std::vector<int> bodyOfObject;    // by ObjectId::index; -1 when none
  std::vector<int> movers;          // bodies with a Rigidbody
  bool movesNoted = false;          // a hook has ended since the last sync: its moves count from now
  std::vector<ObjectId> changed;    // objects whose transform or layer changed since the last full sync
  std::vector<ObjectId> syncing;    // the list being worked through, kept for its capacity
  std::vector<int> movedColliders;  // those marked moved
  b2DynamicTree listeners;          // the shapes of colliders whose objects listen
  Pool<Pair> pairs;                 // the contacts of the last pass; free slots have a = -1
  std::vector<int> freePairs;
  std::vector<int> loudPairs;  // those someone hears go on
  std::uint64_t pass = 0;      // trigger passes so far
  std::vector<int> reviewed;   // a pass's work lists, kept for their capacity
  std::vector<Pair> found;
  std::vector<Event> events;
  Stamp synced;
  std::uint64_t steps = 0;
  // Counts every change of the shapes in the tree (moves, new and removed shapes, a step of the
  // loose bodies), so that a fan of cached shapes knows when it is out of date.
  std::uint64_t treeVersion = 0;
  Fan fan;
  // Each layer's shapes in the order they were listed, so that a ray on layers with few of them
  // (the player's) tests those one by one instead of walking the tree of every shape. A removed
  // shape leaves a hole (-1) until holes are as many as shapes, so that removal costs no search.
  struct LayerShapes {
    std::vector<int> listed;
    std::size_t count = 0;  // shapes, holes left out
  };
  std::array<LayerShapes, kLayerCount> layerShapes;
  std::vector<std::size_t> listedAt;  // by shape: its place in its layer's list
};

/// The index of the shape a tree proxy stands for.
inline int ShapeOfProxy(const b2DynamicTree& tree, int32 proxy) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(tree.GetUserData(proxy)));
}

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

/// Shapes closer than kContactOffset, measured on their true outlines (Box2D's polygon skin
/// left out).
bool ShapesTouch(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB);

}  // namespace engine
