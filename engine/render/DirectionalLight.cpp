/*
 * Puts the light on the world's drawable list while it is enabled and takes it off again
 * afterwards.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/World.h"
#include "engine/render/DrawableRegistry.h"

namespace engine {

void DirectionalLight::OnEnable() { world().Service<DrawableRegistry>().Add(*this); }

void DirectionalLight::OnDisable() {
  if (auto* drawables = world().FindService<DrawableRegistry>()) drawables->Remove(*this);
}

}  // namespace engine
