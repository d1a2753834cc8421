/*
 * Enters the label in its world's DrawableRegistry on enable and withdraws it on disable if the
 * registry is found.
 */
#include "engine/render/TextLabel3D.h"

#include "engine/core/World.h"
#include "engine/render/DrawableRegistry.h"

namespace engine {

void TextLabel3D::OnEnable() { world().Service<DrawableRegistry>().Add(*this); }

void TextLabel3D::OnDisable() {
  if (auto* drawables = world().FindService<DrawableRegistry>()) drawables->Remove(*this);
}

}  // namespace engine
