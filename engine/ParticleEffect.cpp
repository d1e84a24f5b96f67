/*
 * Works out a burst in closed form: starting resets the age and schedules the owner's destruction,
 * each frame adds its time, and the particles are derived from seed, index and age on request.
 */
#include "engine/ParticleEffect.hpp"

#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/World.hpp"

namespace engine {
namespace {

// A small integer hash turned into 0..1, so each particle's direction depends only on its index.
float Hash01(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  // Keeping 24 bits lets the float hold the value exactly, so the result stays below 1.
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void ParticleEffect::OnStart() {
  _age = 0.0f;
  GetWorld().Destroy(Owner(), duration);
}

void ParticleEffect::OnFrame() { _age += GetWorld().GetTime().DeltaTime(); }

void ParticleEffect::ForEachParticle(const std::function<void(const Particle&)>& fn) const {
  const Vec2 origin(GetTransform().Position());
  // Fades linearly: age 0.15 of 0.6 gives 0.75. A zero duration gives 0 instead of dividing.
  const float alpha = duration > 0.0f ? std::max(0.0f, 1.0f - _age / duration) : 0.0f;
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::uint32_t>(i);
    const float angle = glm::radians(90.0f + (Hash01(seed * 7919u + index) - 0.5f) * spreadDegrees);
    const float v = speed * (0.6f + 0.4f * Hash01(seed * 104729u + index));
    const Vec2 velocity(std::cos(angle) * v, std::sin(angle) * v);
    fn({origin + velocity * _age + Vec2(0.0f, 0.5f * gravity * _age * _age), alpha});
  }
}

}  // namespace engine
