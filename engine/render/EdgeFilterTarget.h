#pragma once
// Anti-aliasing for software rasterisers, where multisampling multiplies the cost of every
// pixel: the frame is drawn into a texture of our own, then copied to the back buffer
// through an edge filter (one full-screen pass), so that what is swapped and what a
// screenshot reads are both the smoothed frame.
#include "engine/render/GlApi.h"

#include <string>
#include <string_view>

#include "engine/render/ShaderProgram.h"

namespace engine::render_detail {

// Whether the GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareRasteriser(std::string_view renderer);

class EdgeFilterTarget {
 public:
  EdgeFilterTarget() = default;
  ~EdgeFilterTarget() { Release(); }
  EdgeFilterTarget(const EdgeFilterTarget&) = delete;
  EdgeFilterTarget& operator=(const EdgeFilterTarget&) = delete;

  bool Init(std::string& error);
  // Binds the target for a frame of this size, (re)making it when the size changed; false
  // (and the default framebuffer bound) when the context cannot make one.
  bool Bind(int width, int height);
  // Filters the frame into the default framebuffer and binds that.
  void Resolve();
  // Frees the buffers (while their context is current).
  void Release();

 private:
  ShaderProgram program_;
  GLint texelUniform_ = -1, frameUniform_ = -1;
  GLuint vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
};

}  // namespace engine::render_detail
