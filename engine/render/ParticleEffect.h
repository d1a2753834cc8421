#pragma once
// A simple particle effect: small cubes emitted at the object's position that drift up
// and outwards, shrink and vanish. Emission can be switched on and off; particles already
// out live their life.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class ParticleEffect : public Component {
  ENGINE_COMPONENT(ParticleEffect)

 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
  };

  bool emitting = true;
  float rate = 20.0f;      // particles per second of scaled time
  float lifetime = 0.6f;   // seconds
  float speed = 1.0f;      // initial speed, world units per second
  float spread = 0.5f;     // 0 = straight up, 1 = up to sideways
  float startSize = 0.15f;
  float gravity = -1.0f;   // vertical acceleration
  Color color = Color::FromBytes(230, 230, 230);
  int maxParticles = 200;

  void SetEmission(bool on) { emitting = on; }
  bool isEmitting() const { return emitting; }
  void Play() { emitting = true; }
  void Stop() { emitting = false; }
  void Clear();

  // Advances the effect by `seconds`; called every frame with the scaled frame time.
  void Simulate(float seconds);
  const std::vector<Particle>& particles() const { return *particles_; }
  float SizeOf(const Particle& p) const;

  void OnUpdate() override;
  // Registered with the world's DrawableRegistry while enabled on an active object;
  // particles out when it is disabled are gone.
  void OnEnable() final;
  void OnDisable() final;

 private:
  float NextRandom();  // 0..1, own sequence so the game's random numbers stay untouched
  NotCopied<std::vector<Particle>> particles_;
  float emitDebt_ = 0;
  std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace engine
