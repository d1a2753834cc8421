/*
 * Converts shapes to and from their names through one table.
 */
#include "engine/render/MeshShape.h"

#include <array>

namespace engine {

namespace {
// Must follow the order of the MeshShape enumerators, since both lookups cast between index and
// enum.
constexpr std::array<const char*, kMeshShapeCount> kNames{"Box", "Cylinder", "Sphere", "Capsule", "Plane"};
}

const char* MeshShapeName(MeshShape shape) { return kNames[static_cast<int>(shape)]; }

std::optional<MeshShape> MeshShapeFromName(std::string_view name) {
  for (int i = 0; i < kMeshShapeCount; ++i)
    if (name == kNames[i]) return static_cast<MeshShape>(i);
  return std::nullopt;
}

}  // namespace engine
