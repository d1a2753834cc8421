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

Mat4 ShadowMap::Fit(const Camera& camera, Vec3 towardLight, float distance, int size) {
  const float nearZ = std::max(camera.nearClipPlane, 0.01f);
  const float farZ = std::clamp(distance, nearZ + 0.1f, std::max(camera.farClipPlane, nearZ + 0.1f));
  const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 170.0f)) * 0.5f);
  const float aspect = std::max(camera.aspect(), 0.01f);
  // The sphere around the view between near and far: its centre on the view axis, where
  // the near and far corners are equally far away.
  const float k = tanHalf * tanHalf * (1 + aspect * aspect);
  float centreZ = std::min(farZ, 0.5f * (nearZ + farZ) * (1 + k));
  float radius = std::sqrt(std::max((farZ - centreZ) * (farZ - centreZ) + farZ * farZ * k,
                                    (centreZ - nearZ) * (centreZ - nearZ) + nearZ * nearZ * k));
  const auto& t = camera.transform();
  Vec3 centre = t.position() + t.rotation() * Vec3(0, 0, centreZ);

  Vec3 toward = glm::normalize(towardLight);
  Vec3 up = std::abs(toward.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // Casters up to this far behind the sphere, towards the sun, still throw into it.
  const float casterReach = 30.0f;
  Mat4 view = glm::lookAtRH(Vec3(0), -toward, up);
  // Snap the centre to whole texels in the light's view.
  const float texel = 2 * radius / static_cast<float>(size);
  Vec3 c = Vec3(view * glm::vec4(centre, 1));
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  Mat4 projection = glm::orthoRH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius - casterReach,
                                    -c.z + radius);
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
