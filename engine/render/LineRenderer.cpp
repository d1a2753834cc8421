/*
 * Edits a line's points within their current count, supplies them in world space, and lists the
 * line for drawing while it is enabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/DrawableRegistry.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index >= 0 && index < positionCount()) positions[index] = position;
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  // The result is a copy, so changing it does not move the line.
  if (useWorldSpace) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  for (const auto& p : positions) out.push_back(transform().TransformPoint(p));
  return out;
}

void LineRenderer::OnEnable() { world().Service<DrawableRegistry>().Add(*this); }

void LineRenderer::OnDisable() {
  if (auto* drawables = world().FindService<DrawableRegistry>()) drawables->Remove(*this);
}

}  // namespace engine
