/*
 * Hands out shared Bullet shapes, looked up by the exact bits of a description and scale. The map
 * holds weak pointers, so a shape lives only as long as its users keep it, and an expired slot is
 * refilled on the next request.
 */
#include "engine/physics/ShapeCache.h"

#include <btBulletCollisionCommon.h>

#include <cstring>

#include "engine/physics/ColliderShapes.h"

namespace engine::detail {

namespace {
std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
}  // namespace

std::size_t ShapeCache::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint32_t b : k.bits) h = (h ^ b) * 0x100000001b3ull;
  return static_cast<std::size_t>(h);
}

std::shared_ptr<btCollisionShape> ShapeCache::Get(const ShapeDesc& desc, const Vec3& scale) {
  const Key key{{static_cast<std::uint32_t>(desc.kind), static_cast<std::uint32_t>(desc.axis), Bits(desc.size.x),
                 Bits(desc.size.y), Bits(desc.size.z), Bits(desc.radius), Bits(desc.height), Bits(scale.x),
                 Bits(scale.y), Bits(scale.z)}};
  std::weak_ptr<btCollisionShape>& slot = shapes_[key];
  if (auto shape = slot.lock()) return shape;
  std::shared_ptr<btCollisionShape> shape = MakeShape(desc, scale);
  slot = shape;
  // Sizes that are no longer used leave room for new ones now and then.
  if (shapes_.size() >= pruneAt_) {
    std::erase_if(shapes_, [](const auto& entry) { return entry.second.expired(); });
    // Doubling the count spaces the sweeps out: 40 entries left set the next one at 80, and 10
    // left set it at 64.
    pruneAt_ = std::max<std::size_t>(64, shapes_.size() * 2);
  }
  return shape;
}

}  // namespace engine::detail
