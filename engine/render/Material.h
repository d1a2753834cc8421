#pragma once
// A material resource: the colour a mesh is drawn in. Stored as a small JSON file:
// {"color": [1, 0.5, 0]} (0..1, alpha optional) or {"color": "#ff8000"}.
#include <string>

#include "engine/render/Color.h"
#include "engine/render/ResourceResult.h"

namespace engine {

struct Material {
  Color color = Color::White();

  static ResourceResult<Material> Load(const std::string& path);
  static ResourceResult<Material> Parse(const std::string& text);
};

}  // namespace engine
