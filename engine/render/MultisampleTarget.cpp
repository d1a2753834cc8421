/*
 * Owns a multisampled framebuffer that a frame is drawn into between Bind and Resolve. Bind reuses
 * it while the size holds and otherwise rebuilds it; when it returns false the default framebuffer
 * is bound and the frame is drawn there directly.
 */
#include "engine/render/MultisampleTarget.h"

#include <algorithm>

namespace engine::render_detail {

// Leaves failed_ alone, so a failure lasts as long as the object. Zeroing the names makes a second
// call harmless and lets Resolve return early.
void MultisampleTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  GLuint buffers[] = {color_, depth_};
  if (color_ || depth_) glDeleteRenderbuffers(2, buffers);
  framebuffer_ = color_ = depth_ = 0;
  samples_ = 0;
}

bool MultisampleTarget::Bind(int width, int height, int samples) {
  if (failed_ || samples <= 1 || width <= 0 || height <= 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  if (framebuffer_ && width == width_ && height == height_) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
  }
  Release();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request for 8 where the limit is 4 uses 4; a limit of 1 counts as a failure.
  samples = std::min(samples, static_cast<int>(maxSamples));
  if (samples <= 1) {
    failed_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Release();
    failed_ = true;  // not offered here: draw without, and do not try every frame
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  // Stored only once the buffer is complete; the next Bind compares its size with these.
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void MultisampleTarget::Resolve() {
  if (!framebuffer_) return;
  glDisable(GL_SCISSOR_TEST);  // a blit is clipped by the scissor box
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Both rectangles have the same size, as GL requires when it resolves samples.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::render_detail
