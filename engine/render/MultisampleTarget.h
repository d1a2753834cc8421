#pragma once
// Anti-aliasing: the frame is drawn into a multisampled colour and depth buffer of our own
// and resolved into the window's (or the offscreen surface's) back buffer at the end, so
// that what is swapped and what a screenshot reads are both the smoothed frame. Used when
// the context's own framebuffer is not multisampled already.
#include "engine/render/GlApi.h"

namespace engine::render_detail {

class MultisampleTarget {
 public:
  MultisampleTarget() = default;
  ~MultisampleTarget() { Release(); }
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Binds the target for a frame of this size, (re)making it when the size changed; false
  // (and the default framebuffer bound) when the context cannot make one.
  bool Bind(int width, int height, int samples);
  // Copies the frame into the default framebuffer and binds that.
  void Resolve();
  int samples() const { return samples_; }
  // Frees the buffers (while their context is current).
  void Release();

 private:
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  bool failed_ = false;
};

}  // namespace engine::render_detail
