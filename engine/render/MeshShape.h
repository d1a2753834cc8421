#pragma once
// The simple meshes the renderer draws. Each is centred on its object's origin:
// Box, Sphere and Cylinder fill the unit cube, the Capsule is 1 wide and 2 tall,
// the Plane is 1x1 in x and z, facing +y.
#include <optional>
#include <string_view>

namespace engine {

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Plane };
inline constexpr int kMeshShapeCount = 5;

const char* MeshShapeName(MeshShape shape);
std::optional<MeshShape> MeshShapeFromName(std::string_view name);

}  // namespace engine
