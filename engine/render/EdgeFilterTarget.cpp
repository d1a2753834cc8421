/*
 * Draws a frame into a colour texture with a depth buffer, then copies it through a filter shader
 * to the default framebuffer. Init must succeed first, with a context current; until then Bind
 * refuses. Each frame calls Bind before the scene is drawn and Resolve after it. A nonzero
 * framebuffer handle means that the colour texture, the depth buffer and the stored size are valid
 * together.
 */
#include "engine/render/EdgeFilterTarget.h"

#include "engine/render/SceneShaders.h"

namespace engine::render_detail {

bool IsSoftwareRasteriser(std::string_view renderer) {
  // A name may stand anywhere in the string but must match in case; an empty string gives false.
  for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
    if (renderer.find(name) != std::string_view::npos) return true;
  return false;
}

bool EdgeFilterTarget::Init(std::string& error) {
  if (!program_.Build(shaders::kScreenVertex, shaders::kEdgeFilterFragment, error)) return false;
  texelUniform_ = program_.Uniform("uTexel");
  frameUniform_ = program_.Uniform("uFrame");
  glGenVertexArrays(1, &vao_);
  return true;
}

void EdgeFilterTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  // Zeroed handles make a second call harmless, such as the destructor's after an explicit
  // release.
  framebuffer_ = color_ = depth_ = vao_ = 0;
  width_ = height_ = 0;
}

bool EdgeFilterTarget::Bind(int width, int height) {
  if (failed_ || !vao_ || width <= 0 || height <= 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  if (framebuffer_ && width == width_ && height == height_) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
  }
  // A new size replaces all three objects. Release would also drop the vertex array, and Bind
  // would then refuse.
  if (framebuffer_) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
  }
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Linear: the filter reads between pixels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    // With no framebuffer handle, Resolve returns at once and Release skips these objects.
    framebuffer_ = color_ = depth_ = 0;
    failed_ = true;  // not offered here: draw without, and do not try every frame
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void EdgeFilterTarget::Resolve() {
  if (!framebuffer_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(program_.id());
  // One pixel's step in texture coordinates: 1280x720 gives about 0.00078 and 0.00139.
  glUniform2f(texelUniform_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
  glUniform1i(frameUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vao_);
  // The vertex array holds no attributes, but a core profile needs one bound to draw.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // glClear obeys the depth mask: left off, the next depth clear would do nothing.
  glDepthMask(GL_TRUE);
}

}  // namespace engine::render_detail
