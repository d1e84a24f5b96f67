#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Sprite.hpp"

namespace engine {

/// A burst of particles that plays once when started and then removes its object. Particles
/// are a pure function of the effect's seed and age, so they cost the simulation nothing and
/// never touch the world's random source.
class ParticleEffect final : public Component {
 public:
  int count = 8;
  float duration = 0.6f;   // seconds; the object is destroyed after it
  float speed = 4.0f;      // world units per second, initial
  float gravity = -12.0f;  // world units per second squared
  float spreadDegrees = 360.0f;
  float size = 0.15f;  // world units
  Color color = Color::White();
  Sprite sprite;  // empty: a square dot
  std::uint32_t seed = 1;

  struct Particle {
    Vec2 position;
    float alpha;
  };
  /// Calls fn for every particle at the effect's current age.
  void ForEachParticle(const std::function<void(const Particle&)>& fn) const;
  float Age() const { return _age; }

  void OnStart() override;
  void OnFrame() override;

 private:
  float _age = 0.0f;
};

}  // namespace engine
