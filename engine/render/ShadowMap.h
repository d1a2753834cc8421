#pragma once
// The sun's shadow map: one depth texture seen from the light, fitted around the part of
// the camera's view that lies within the shadow distance. The fit is the sphere around
// that slice of the view, its centre snapped to whole texels, so the map neither grows nor
// shimmers as the camera turns and moves.
#include <epoxy/gl.h>

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Camera;

namespace render_detail {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool Init(int size, std::string& error);
  int size() const { return size_; }
  GLuint texture() const { return depth_; }

  // World to the light's clip space, for the view of `camera` up to `distance` metres.
  static Mat4 Fit(const Camera& camera, Vec3 towardLight, float distance, int size);

  // Renders into the map until End, which restores the framebuffer and viewport it found.
  void Begin();
  void End();

 private:
  GLuint framebuffer_ = 0, depth_ = 0;
  int size_ = 0;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace render_detail
}  // namespace engine
