#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// A handle to a scene object: a slot index and the slot's generation when the object was made.
/// It never dangles: once the object is destroyed, World::Resolve returns nullptr for it, even
/// if the slot has been reused.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation: a default id resolves to nothing

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine
