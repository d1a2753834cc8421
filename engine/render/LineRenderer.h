#pragma once
// A polyline of constant width, drawn as a ribbon that faces the camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class LineRenderer : public Component {
  ENGINE_COMPONENT(LineRenderer)

 public:
  std::vector<Vec3> positions;
  Color color = Color::White();
  float width = 0.1f;  // world units
  // When false, positions are in the object's local space.
  bool useWorldSpace = true;

  // Registered with the world's DrawableRegistry while enabled on an active object.
  void OnEnable() final;
  void OnDisable() final;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(count > 0 ? count : 0); }
  void SetPosition(int index, const Vec3& position);  // ignored outside the current count
  void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
  std::vector<Vec3> WorldPositions() const;
};

}  // namespace engine
