#pragma once
// Internal to engine/physics: one Bullet shape for every collider of the same kind, size
// and scale. Shapes never change once made, so sharing them gives the same simulation,
// and the narrow phase reads a few shapes instead of one per collider.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/physics/ShapeDesc.h"

class btCollisionShape;

namespace engine::detail {

class ShapeCache {
 public:
  // The shape for a description (its centre aside) at a scale.
  std::shared_ptr<btCollisionShape> Get(const ShapeDesc& desc, const Vec3& scale);

 private:
  struct Key {
    std::uint32_t bits[10];  // kind, axis, size, radius, height, scale: exact floats
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, std::weak_ptr<btCollisionShape>, KeyHash> shapes_;
  std::size_t pruneAt_ = 64;
};

}  // namespace engine::detail
