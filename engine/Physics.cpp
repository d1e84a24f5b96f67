#include "engine/Physics.hpp"

namespace engine {

RaycastHit Physics::RayCast(Vec2, Vec2, float, LayerMask) const { return {}; }

void Physics::Step(float) {}

}  // namespace engine
