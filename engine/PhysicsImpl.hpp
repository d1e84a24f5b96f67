#pragma once

// The inside of the physics module, shared by its .cpp files only (it brings in Box2D). Nothing
// outside engine/Physics*.cpp includes this.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Physics.hpp"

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

/// Where a body sits: Box2D keeps position and angle; the rest of the world matrix's xy part
/// (scale, mirroring, shear) is baked into the shapes.
struct BodyPlacement {
  b2Vec2 position{0.0f, 0.0f};
  float angle = 0.0f;
  glm::mat2 shape{1.0f};
};

struct Physics::Impl {
  struct ColliderRecord {
    Collider* collider = nullptr;  // null: a free slot
    int body = -1;                 // while live
    std::vector<b2Fixture*> fixtures;
    bool live = false;   // enabled on an active object: has its shapes in Box2D
    bool moved = false;  // since the last trigger pass; such colliders look for contacts anew
    // Whether the object has a component that hears that contacts go on (OnTriggerStay), as of
    // `components` components, the last of serial `lastSerial`.
    bool heard = true;
    std::size_t components = 0;
    std::uint64_t lastSerial = 0;
  };
  struct BodyRecord {
    GameObject* object = nullptr;  // null: a free slot
    ObjectId id;
    b2Body* body = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<int> colliders;
    TransformSnapshot snapshot;
    BodyPlacement placement;
    int layer = 0;
  };
  struct Pair {
    std::uint64_t serialA;  // serialA < serialB
    std::uint64_t serialB;
    int a;
    int b;
    bool silent = false;  // neither object listens to a contact going on
    // A side that was not told the contact began (the other side, or its own, was on its way
    // out) is not told that it ends either.
    bool toldA = true;
    bool toldB = true;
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
    int32 proxy;
    int layer;
  };
  struct Fan {
    std::uint64_t version = ~0ull;  // the broadphase version they were gathered at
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
  void CreateFixtures(int collider);
  void DestroyFixtures(int collider);
  void RebuildBody(int body);
  void MarkMoved(int body);
  void MarkColliderMoved(int collider);
  bool SyncBody(int body);
  void SyncAll();
  void SyncSubtree(const GameObject& object);
  void EnsureSynced();
  void WriteBack();
  void Refilter(int body);
  Collider& ColliderOf(b2Fixture& fixture) const;
  bool MayMeet(const Collider& a, const Collider& b) const;

  // shapes by layer (Physics.cpp)
  void ListShapes(b2Fixture& fixture);
  void UnlistShapes(const b2Fixture& fixture);

  // ray casts (PhysicsQueries.cpp)
  template <class Query>
  bool CastAmongFew(Query& query, const b2RayCastInput& input, LayerMask mask);
  template <class Query>
  void CastRay(Query& query, const b2RayCastInput& input, LayerMask mask);
  bool FanCovers(const b2AABB& segment) const;
  void GatherFan(const b2AABB& segment);

  // trigger contacts (PhysicsTriggers.cpp)
  void FindContacts();
  bool Heard(int collider);
  bool Deliver(Contact kind, Collider& to, Collider& other);
  void Dispatch(const std::vector<Event>& events);
  void NoteUntold(const Collider& a, const Collider& b, bool toldA, bool toldB);
  void ForgetPairs(int collider, bool reportExits);

  Physics& physics;
  World& world;
  Filter filter{*this};
  b2World b2world{b2Vec2(0.0f, -9.81f)};
  std::vector<ColliderRecord> colliders;
  std::vector<int> freeColliders;
  std::vector<BodyRecord> bodies;
  std::vector<int> freeBodies;
  std::vector<int> bodyOfObject;    // by ObjectId::index; -1 when none
  std::vector<int> movers;          // bodies with a Rigidbody
  bool movesNoted = false;          // a hook has ended since the last sync: its moves count from now
  std::vector<ObjectId> changed;    // objects whose transform or layer changed since the last full sync
  std::vector<ObjectId> syncing;    // the list being worked through, kept for its capacity
  std::vector<int> movedColliders;  // those marked moved
  std::vector<Pair> pairs;          // the contacts of the last pass, sorted
  std::vector<Pair> nextPairs;
  std::vector<Event> events;
  Stamp synced;
  std::uint64_t steps = 0;
  // Counts every change of the shapes in the broadphase (moves, new and removed shapes, a step
  // of the loose bodies), so that a fan of cached shapes knows when it is out of date.
  std::uint64_t broadPhaseVersion = 0;
  Fan fan;
  // Each layer's shapes, so that a ray on layers with few of them (the player's) tests those one
  // by one instead of walking the tree of every shape.
  struct LayerShape {
    b2Fixture* fixture;
    int child;
  };
  std::array<std::vector<LayerShape>, kLayerCount> layerShapes;
};

/// The layer a fixture's collider sat on at the last sync. Kept in the fixture's filter word (our
/// contact filter replaces Box2D's, which would read it), so that queries skip other layers
/// without touching the collider.
inline int LayerOf(const b2Fixture& fixture) { return fixture.GetFilterData().categoryBits; }

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

/// Shapes closer than kContactOffset, measured on their true outlines (Box2D's polygon skin
/// left out).
bool ShapesTouch(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                 const b2Transform& xfB);

}  // namespace engine
