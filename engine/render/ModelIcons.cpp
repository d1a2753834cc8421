/*
 * Draws a model once into a small texture and hands out that same texture from then on. Get looks
 * in the cache, loads the model on a miss and passes it to Render, which aims a camera through
 * ViewOf, has the scene renderer draw into temporary buffers and resolves them into the texture.
 * The GL context must be current for all of this, and in the destructor too.
 */
#include "engine/render/ModelIcons.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/SceneRenderer.h"

namespace engine::render_detail {

namespace {

constexpr float kFieldOfView = 30.0f;
constexpr float kYaw = 35.0f;    // degrees round to the model's right
constexpr float kPitch = 25.0f;  // degrees above it

// Where the icon's camera stands and what it sees: the model's bounding sphere fills it.
struct IconView {
  Mat4 viewProj;
  Vec3 eye;
};

IconView ViewOf(const ModelData& model) {
  const Vec3 centre = (model.boundsMin + model.boundsMax) * 0.5f;
  // The floor keeps the distance above zero for a model whose bounds are a single point; otherwise
  // eye and centre would coincide and leave no direction to look in.
  const float radius = std::max(glm::length(model.boundsMax - model.boundsMin) * 0.5f, 1e-3f);
  const float yaw = glm::radians(kYaw), pitch = glm::radians(kPitch);
  // The model faces +z: the camera stands in front, to its right and above.
  const Vec3 towardEye(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
  // Sine rather than tangent, because the edge of the view has to touch the sphere, not cut into
  // it: radius 1 gives 1 / sin 15° = 3.86, and the 5% margin makes it 4.06.
  const float distance = radius / std::sin(glm::radians(kFieldOfView) * 0.5f) * 1.05f;
  const Vec3 eye = centre + towardEye * distance;
  // This places the camera in the world; its inverse, taken below, is the view matrix.
  const Mat4 toWorld = glm::translate(Mat4(1.0f), eye) * glm::mat4_cast(LookRotation(centre - eye));
  const Mat4 projection = glm::perspectiveLH_NO(glm::radians(kFieldOfView), 1.0f, std::max(distance - radius * 1.5f, 0.01f),
                                                distance + radius * 1.5f);
  return {projection * glm::inverse(toWorld), eye};
}

}  // namespace

ModelIcons::~ModelIcons() {
  for (auto& [path, texture] : textures_)
    if (texture) glDeleteTextures(1, &texture);
}

GLuint ModelIcons::Get(const std::string& path) {
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  auto model = LoadModel(path);
  GLuint texture = model ? Render(*model.value()) : 0;
  // A failed load is stored as 0 too, so later asks return at once.
  textures_.emplace(path, texture);
  return texture;
}

GLuint ModelIcons::Render(const ModelData& model) {
  GLint previousFramebuffer = 0, viewport[4] = {0, 0, 0, 0};
  // The drawing below replaces both the framebuffer and the viewport; the caller's are put back at
  // the end.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);

  GLuint texture = 0, target = 0, samples = 0, colour = 0, depth = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  // Drawn multisampled, then resolved into the texture: smooth outlines at any size.
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, kSize, kSize);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_DEPTH_COMPONENT24, kSize, kSize);
  glGenFramebuffers(1, &samples);
  glBindFramebuffer(GL_FRAMEBUFFER, samples);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const bool multisampled = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Without a complete multisampled buffer the model is drawn straight into the texture and the
  // blit is skipped.
  if (!multisampled) glBindFramebuffer(GL_FRAMEBUFFER, target);

  glViewport(0, 0, kSize, kSize);
  // A clear obeys the scissor box and the depth mask, so both are opened first.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const IconView view = ViewOf(model);
  scene_.DrawModelAlone(model, view.viewProj, view.eye);
  if (multisampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samples);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  // The smaller levels are computed from level 0, so this must follow the resolve.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  GLuint framebuffers[] = {target, samples};
  glDeleteFramebuffers(2, framebuffers);
  GLuint renderbuffers[] = {colour, depth};
  glDeleteRenderbuffers(2, renderbuffers);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return texture;
}

}  // namespace engine::render_detail
