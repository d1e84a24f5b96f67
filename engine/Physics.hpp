#pragma once

// The world's 2D physics: named layers and the switch per layer pair, ray casts and overlap
// tests, trigger contacts, and the loose bodies (dynamics). Colliders (engine/Collider.hpp) and
// bodies (engine/Rigidbody.hpp) join it by themselves when enabled. Box2D does the geometry;
// none of its types shows outside the engine's .cpp files.
//
// Rules the game can count on:
// - Rays and overlap tests hit triggers too. They see colliders where their transforms (parents
//   included) stood when the current physics step or frame began, and, within a step, where the
//   physics-step hooks that have run so far moved anything (a hook's own object or another). Outside
//   a frame they see every transform as it stands; SyncTransforms() catches up at any time.
// - A ray that starts inside a collider (deeper than kInsideMargin) hits it at distance 0, at its
//   origin: the walking bodies' rules count on it (Box2D's own casts do not report such a ray, so
//   they find fewer hits). Of colliders met at the same distance (a seam between two boxes, an
//   origin inside two), the one made first is the hit, whichever way the ray is answered.
// - Rays find shapes that have not moved since they were made (a level's geometry, coins,
//   blocks) in a grid, cell by cell, and the others in a tree; once moved, a shape is in the tree.
// - After each step, trigger contacts are reported for every pair of overlapping colliders of
//   which at least one is a trigger, with or without bodies, unless their layers are switched
//   off against each other. Colliders of one object, or of an object and its descendants, never
//   pair. Enter comes in the first step of an overlap, Stay in each later one, Exit in the first
//   step without it, or at once when a collider is destroyed. Every active component of both
//   objects hears them; objects waiting for destruction hear nothing. No Enter or Stay is about a
//   collider waiting for destruction, even one destroyed by an earlier call of the same step;
//   an object hears the Exit of each contact whose Enter it heard, and only of those.
// - A contact is kept only while one of its objects listens (has a component with a trigger
//   hook): level geometry touching level geometry costs nothing, however much of it overlaps. An
//   object that gains its first listener hears its current contacts begin at the next step.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Config.hpp"
#include "engine/Math.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
class World;

/// Shapes closer than this (world units) touch: trigger contacts and overlap tests count them.
constexpr float kContactOffset = 0.01f;
/// A ray starts inside a collider when its origin lies deeper than this (world units) inside
/// the shape. Origins on the outline count as outside, so a body standing flush against a wall
/// does not find the wall "inside" its rays whatever the rounding of its position.
constexpr float kInsideMargin = 1.0e-3f;
/// Rays longer than this are cut to it.
constexpr float kMaxRayDistance = 1.0e5f;

/// A set of physics layers, one bit per layer 0..31.
struct LayerMask {
  std::uint32_t bits = 0;

  /// The mask of one layer; empty for a number outside 0..31.
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1u << layer} : LayerMask{};
  }
  static constexpr LayerMask All() { return {~0u}; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (bits >> layer & 1u) != 0; }
  constexpr bool IsEmpty() const { return bits == 0; }
  /// These layers less those of `other`.
  constexpr LayerMask Without(LayerMask other) const { return {bits & ~other.bits}; }
  friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
  friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.bits & b.bits}; }
  constexpr LayerMask& operator|=(LayerMask other) {
    bits |= other.bits;
    return *this;
  }
  friend bool operator==(LayerMask, LayerMask) = default;
};

/// The first thing a ray met. `collider` is null when it met nothing (point and normal are then
/// zero); a ray that starts inside a collider hits it at distance 0, at its origin, with the
/// normal facing back along the ray. `fraction` is distance / the ray's length.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point{0.0f};
  Vec2 normal{0.0f};
  float distance = 0.0f;
  float fraction = 0.0f;
  explicit operator bool() const { return collider != nullptr; }
};

/// Owned by the World. Main thread only, like the rest of the engine.
class Physics final {
 public:
  explicit Physics(World& world);
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;
  ~Physics();

  // --- layers ---------------------------------------------------------------------------
  /// Names layer 0..31 (other numbers are ignored). The engine names none itself.
  void SetLayerName(int layer, std::string name);
  /// The layer's name; empty for an unnamed layer or a number outside 0..31.
  const std::string& LayerName(int layer) const;
  /// The number of the layer with that name; -1 when no layer has it (or it is empty).
  int LayerIndex(std::string_view name) const;
  /// The layers with those names; unknown names add nothing.
  LayerMask MaskFromNames(std::initializer_list<std::string_view> names) const;

  /// Switches contacts between layers a and b off (`ignore`) or on again: loose bodies pass
  /// through each other and no trigger contact is reported (current ones end with Exit at the
  /// next step). Rays are not affected: they have their own masks. All pairs start on.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool IsLayerCollisionIgnored(int a, int b) const;

  // --- queries --------------------------------------------------------------------------
  /// Closest hit of the ray from `origin` along `direction` (any length, normalised here) up to
  /// `distance` world units (0..kMaxRayDistance), against colliders on the layers in `mask`,
  /// triggers included. A zero direction or a distance that is not a number hits nothing; a
  /// distance of 0 only tests whether the origin lies inside a collider.
  RaycastHit RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;

  /// The collider on a layer of `mask` (triggers included) that touches the circle, or nullptr;
  /// of several, the one made first.
  Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask) const;

  /// The colliders on the layers of `mask` (triggers included) whose shapes reach into the box
  /// deeper than kInsideMargin, first made first. Touching its outline is not reaching in, and
  /// edges and chains have no inside of their own: only their lines count.
  std::vector<Collider*> OverlapBox(const Bounds& box, LayerMask mask) const;
  /// How far the box must move along `direction` (right, left, up or down: the axis of its larger
  /// component) until no collider on the layers of `mask` reaches into it as OverlapBox counts:
  /// 0 when none does where it is, infinity when it is not clear within `reach` (or the
  /// direction is zero).
  float BoxClearance(const Bounds& box, Vec2 direction, float reach, LayerMask mask) const;

  /// Trigger contacts kept now: those of which at least one side's object listens (has a
  /// component with a trigger hook). For tests and benchmarks.
  std::size_t ContactCount() const;

  // --- loose bodies ---------------------------------------------------------------------
  /// World units per second squared, for dynamic bodies (default (0, -9.81)).
  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  // --- the world's use ------------------------------------------------------------------
  /// Physics steps completed so far: during the hooks of a step, the number of steps before it.
  std::uint64_t StepsTaken() const;
  /// One fixed step of `seconds` (> 0): brings colliders up to their transforms, moves the loose
  /// bodies, then reports trigger enter / stay / exit.
  void Step(float seconds);
  /// A physics-step hook has moved things (the world says so after each): what has changed is
  /// brought up to date before the next query of the step.
  void NoteMoves();
  /// Brings every collider up to its transform now. Queries do this by themselves outside a
  /// frame and at the first query of each physics step and frame; within a step they also see
  /// what each finished physics-step hook moved. Moves made elsewhere during a frame (inside the
  /// hook that casts, a frame hook, a trigger callback, a routine) are seen from the next step;
  /// code that needs them sooner calls this.
  void SyncTransforms();

  /// The module's inside, defined in engine/PhysicsImpl.hpp for the module's own files.
  struct Impl;

 private:
  friend class Collider;
  friend class GameObject;
  friend class Rigidbody;
  friend class Transform;
  friend class World;

  /// The object's transform or layer has changed since the last full sync (its transform says
  /// so once until then).
  void NoteChanged(const GameObject& object);
  static void ForgetChange(Transform& transform);
  /// The object has gained or lost a component: whether its colliders are heard may change.
  void NoteComponentsChanged(const GameObject& object);
  /// The object, or one collider, is to be destroyed: its contacts end at the next pass.
  void NoteDestroying(const GameObject& object);
  void NoteDestroying(const Collider& collider);

  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Forget(Collider& collider, bool reportExits);
  void Rebuild(Collider& collider);

  void Attach(Rigidbody& body);
  void Detach(Rigidbody& body);
  void ApplySettings(Rigidbody& body);
  Vec2 Velocity(const Rigidbody& body) const;
  float AngularVelocity(const Rigidbody& body) const;
  float Mass(const Rigidbody& body) const;
  void Push(Rigidbody& body, Vec2 amount, bool impulse);

  World& _world;
  std::unique_ptr<Impl> _impl;
  std::array<std::string, kLayerCount> _layerNames;
  std::array<std::uint32_t, kLayerCount> _collidesWith;  // bit b of entry a: layers a and b meet
};

}  // namespace engine
