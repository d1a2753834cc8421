#pragma once
// A mesh resource: which simple shape, and its placement inside the object. Stored as a
// small JSON file: {"shape": "Cylinder", "size": [1, 2, 1], "offset": [0, 1, 0]}.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ResourceResult.h"

namespace engine {

struct Mesh {
  MeshShape shape = MeshShape::Box;
  Vec3 size{1, 1, 1};
  Vec3 offset{0, 0, 0};

  // Loads from the packaged resources; a missing or malformed file fails and is logged.
  static ResourceResult<Mesh> Load(const std::string& path);
  static ResourceResult<Mesh> Parse(const std::string& text);
};

}  // namespace engine
