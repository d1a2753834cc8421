#pragma once
// The sun's shadow map: one depth texture seen from the light, fitted around the part of
// the camera's view that lies within the shadow distance: the box around that slice of the
// view in the light's space, sized in whole metres and placed on whole texels, so that
// while the camera only moves the map keeps its scale and its edges do not crawl.
#include "engine/render/GlApi.h"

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

  // World to the light's clip space, for the view of `camera` up to `distance` metres and
  // `margin` metres more on every side; `texelMetres` is the size of a texel on the ground.
  static Mat4 Fit(const Camera& camera, Vec3 towardLight, float distance, int size, float& texelMetres,
                  float margin = 0.0f);
  // Whether a map fitted earlier still holds the whole view of `camera` up to `distance`.
  static bool Covers(const Mat4& lightViewProj, const Camera& camera, float distance);

  // What Begin draws into: the whole map from clear, the still layer (kept aside), or the
  // map over a copy of the still layer.
  enum class Layer { All, Still, OverStill };
  // Renders into the map (or its still layer) until End, which restores the framebuffer
  // and viewport it found.
  void Begin(Layer layer = Layer::All);
  void End();

 private:
  GLuint framebuffer_ = 0, depth_ = 0, stillFramebuffer_ = 0, stillDepth_ = 0;
  int size_ = 0;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace render_detail
}  // namespace engine
