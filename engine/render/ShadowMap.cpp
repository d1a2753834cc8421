#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::render_detail {

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteTextures(1, &depth_);
}

bool ShadowMap::Init(int size, std::string& error) {
  size_ = size;
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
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
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) error = "the shadow map's framebuffer is incomplete";
  return complete;
}

Mat4 ShadowMap::Fit(const Camera& camera, Vec3 towardLight, float distance, int size, float& texelMetres) {
  const float nearZ = std::max(camera.nearClipPlane, 0.01f);
  const float farZ = std::clamp(distance, nearZ + 0.1f, std::max(camera.farClipPlane, nearZ + 0.1f));
  const float tanHalf = camera.TanHalfFov();  // the lens as drawn, widened on narrow screens
  const float aspect = std::max(camera.aspect(), 0.01f);
  Vec3 toward = glm::normalize(towardLight);
  Vec3 up = std::abs(toward.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 view = glm::lookAtRH(Vec3(0), -toward, up);

  // The box around the slice of the view within the distance, in the light's space.
  const auto& t = camera.transform();
  Vec3 lo(1e30f), hi(-1e30f);
  for (float z : {nearZ, farZ})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        Vec3 corner = t.position() + t.rotation() * Vec3(sx * z * tanHalf * aspect, sy * z * tanHalf, z);
        Vec3 p = Vec3(view * glm::vec4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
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

void ShadowMap::Begin() {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::End() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

}  // namespace engine::render_detail
