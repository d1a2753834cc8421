#pragma once
// Triangle meshes of the simple shapes, with outward normals (see MeshShape.h for sizes).
// Triangles wind so that cross(b - a, c - a) points outwards; the renderer culls by it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshShape.h"

namespace engine {

struct ShapeGeometry {
  struct Vertex {
    Vec3 position;
    Vec3 normal;
  };
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles

  static ShapeGeometry Build(MeshShape shape);
};

}  // namespace engine
