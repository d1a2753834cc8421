/*
 * Ages and moves the particles, removes the expired ones and then emits new ones, all in Simulate,
 * which OnUpdate runs with the world's delta time. Fractions of a particle carry over between
 * calls in emitDebt_.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/DrawableRegistry.h"

namespace engine {

void ParticleEffect::Clear() {
  particles_->clear();
  emitDebt_ = 0;
}

// Xorshift step: a nonzero state never turns into zero, so the sequence cannot get stuck. The low
// 24 bits fit a float exactly.
float ParticleEffect::NextRandom() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return (seed_ & 0xffffff) / static_cast<float>(0xffffff);
}

// Shrinks linearly: age 0.3 of lifetime 0.6 with startSize 0.15 gives 0.075.
float ParticleEffect::SizeOf(const Particle& p) const {
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return startSize * (1.0f - t);
}

void ParticleEffect::Simulate(float seconds) {
  if (seconds <= 0) return;
  auto& list = *particles_;
  for (auto& p : list) {
    p.age += seconds;
    p.velocity.y += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(list, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting || !(rate > 0)) {
    emitDebt_ = 0;
    return;
  }
  // At rate 20, steps of 0.016 s add 0.32 each, so the first particle comes on the fourth and 0.28
  // stays owed.
  emitDebt_ += rate * seconds;
  // Taken whole: counting a huge debt down by ones never ends (above 2^24 a float no
  // longer changes by 1). What finds no room is dropped, not saved up.
  const float due = std::floor(emitDebt_);
  emitDebt_ = std::isfinite(due) ? emitDebt_ - due : 0.0f;
  const int room = std::max(0, maxParticles - static_cast<int>(list.size()));
  // Limiting by room before the cast keeps the value within int range, even for an infinite due.
  const int count = static_cast<int>(std::fmin(due, static_cast<float>(room)));
  Vec3 origin = attached() ? transform().position() : Vec3{0, 0, 0};
  for (int i = 0; i < count; ++i) {
    float angle = NextRandom() * 6.2831853f;
    float side = spread * NextRandom();
    // The fixed y of 1 means normalize never gets a zero vector.
    Vec3 direction = glm::normalize(Vec3{std::cos(angle) * side, 1.0f, std::sin(angle) * side});
    list.push_back(Particle{origin, direction * speed, 0.0f, lifetime * (0.7f + 0.3f * NextRandom())});
  }
}

void ParticleEffect::OnUpdate() { Simulate(world().clock().deltaTime()); }

void ParticleEffect::OnEnable() { world().Service<DrawableRegistry>().Add(*this); }

void ParticleEffect::OnDisable() {
  if (auto* drawables = world().FindService<DrawableRegistry>()) drawables->Remove(*this);
  Clear();
}

}  // namespace engine
