#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::render_detail {

ShadowMap::~ShadowMap() {
  for (GLuint f : {framebuffer_, stillFramebuffer_})
    if (f) glDeleteFramebuffers(1, &f);
  for (GLuint t : {depth_, stillDepth_})
    if (t) glDeleteTextures(1, &t);
}

namespace {

bool DepthTarget(int size, GLuint& texture, GLuint& framebuffer) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering of a compared depth texture gives each tap a 2x2 blend for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return complete;
}

// The corners of the camera's view between its near plane and `distance`.
std::array<Vec3, 8> ViewSlice(const Camera& camera, float distance) {
  const float nearZ = std::max(camera.nearClipPlane, 0.01f);
  const float farZ = std::clamp(distance, nearZ + 0.1f, std::max(camera.farClipPlane, nearZ + 0.1f));
  const float tanHalf = camera.TanHalfFov();  // the lens as drawn, widened on narrow screens
  const float aspect = std::max(camera.aspect(), 0.01f);
  const auto& t = camera.transform();
  std::array<Vec3, 8> corners;
  int i = 0;
  for (float z : {nearZ, farZ})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        corners[i++] = t.position() + t.rotation() * Vec3(sx * z * tanHalf * aspect, sy * z * tanHalf, z);
  return corners;
}

}  // namespace

bool ShadowMap::Init(int size, std::string& error) {
  size_ = size;
  const bool complete = DepthTarget(size, depth_, framebuffer_) && DepthTarget(size, stillDepth_, stillFramebuffer_);
  if (!complete) error = "the shadow map's framebuffer is incomplete";
  return complete;
}

bool ShadowMap::Covers(const Mat4& lightViewProj, const Camera& camera, float distance) {
  for (const Vec3& corner : ViewSlice(camera, distance)) {
    const glm::vec4 p = lightViewProj * glm::vec4(corner, 1.0f);
    if (std::abs(p.x) > p.w || std::abs(p.y) > p.w || std::abs(p.z) > p.w) return false;
  }
  return true;
}

Mat4 ShadowMap::Fit(const Camera& camera, Vec3 towardLight, float distance, int size, float& texelMetres,
                    float margin) {
  Vec3 toward = glm::normalize(towardLight);
  Vec3 up = std::abs(toward.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 view = glm::lookAtRH(Vec3(0), -toward, up);

  // The box around the slice of the view within the distance, in the light's space.
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Vec3& corner : ViewSlice(camera, distance)) {
    Vec3 p = Vec3(view * glm::vec4(corner, 1));
    lo = glm::min(lo, p - Vec3(margin));
    hi = glm::max(hi, p + Vec3(margin));
  }
  // Sizes in whole metres and corners on whole texels: while the camera only moves, the
  // map keeps its scale and its texels stay put on the ground, so edges do not crawl.
  const float width = std::ceil(hi.x - lo.x + 1.0f), height = std::ceil(hi.y - lo.y + 1.0f);
  const float texelX = width / static_cast<float>(size), texelY = height / static_cast<float>(size);
  texelMetres = std::max(texelX, texelY);
  const float left = std::floor(lo.x / texelX) * texelX, bottom = std::floor(lo.y / texelY) * texelY;
  // Casters up to this far towards the sun from the slice still throw into it.
  const float casterReach = 30.0f;
  // Depths on whole metres too: a camera that barely moved gives the very same matrix, and
  // the map drawn last can stand.
  Mat4 projection = glm::orthoRH_NO(left, left + width, bottom, bottom + height, std::floor(-hi.z - casterReach),
                                    std::ceil(-lo.z));
  return projection * view;
}

void ShadowMap::Begin(Layer layer) {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glDepthMask(GL_TRUE);
  if (layer == Layer::Still) {
    glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  if (layer == Layer::All) {
    glClear(GL_DEPTH_BUFFER_BIT);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer_);
  glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
}

void ShadowMap::End() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

}  // namespace engine::render_detail
