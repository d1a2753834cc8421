#pragma once
// The GL entry points: libepoxy on the desktop, GL ES 3.0 (WebGL 2) in the browser build.
// Drawing code keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::render_detail {

// Whether the current context is GL ES (a browser's, or a desktop's ES context in tests).
inline bool ContextIsGlEs() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return !epoxy_is_desktop_gl();
#endif
}

}  // namespace engine::render_detail
