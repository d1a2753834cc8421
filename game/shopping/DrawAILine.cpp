#include "game/shopping/DrawAILine.h"

#include "engine/core/World.h"

namespace {
constexpr float kLineWidth = 0.12f;
}

void DrawAILine::OnFirstFrame() {
  AILinePoint = &sceneObject();
  auto* line = sceneObject().GetComponent<engine::LineRenderer>();
  if (!line) line = sceneObject().AddComponent<engine::LineRenderer>();
  line->color = engine::Color::Red();
  line->width = kLineWidth;
  line->useWorldSpace = true;
  line_ = line;
}

void DrawAILine::Draw() {
  auto* self = AILinePoint.get();
  auto* line = line_.get();
  if (!self || !line) return;
  line->positions.clear();
  if (!shown.In(world()) || self->childCount() < 2) return;
  // One polyline through the children in order: the segments from each child to the one before.
  for (std::size_t i = 0; i < self->childCount(); ++i) line->positions.push_back(self->child(i)->transform().position());
}
