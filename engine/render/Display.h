#pragma once
// Ownership: the app owns the Display, which owns the window, the GL context and every GPU
// resource; each frame it reads the world's drawables and UI draw list without owning them.
//
// The app's entry to drawing: a window with an OpenGL 3.3 core context, or an offscreen
// context with no display at all. While open, the world's Draw phase draws every camera
// (in depth order), then the UI, then the cameras marked drawOverUi, and swaps. A window
// also feeds the world's engine::Input with its mouse, keyboard and finger events.
//
// One Display per world; close it (destroy it) before its world.
#include <memory>
#include <string>

namespace engine {

class World;

struct DisplayOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // No window: an EGL context on SDL's offscreen driver. Frames are only drawn when a
  // screenshot asks for one, since nobody can see them.
  bool offscreen = false;
  std::string title = "Supermarket";
  // Frames paced to the display; off draws as fast as it can (for measuring).
  bool vsync = true;
  // Sun shadows and anti-aliasing (samples per pixel, 1 = none); slow machines turn them off.
  bool shadows = true;
  int multisamples = 4;
};

class Display {
 public:
  // Opens a window, or with `offscreen` a context with no display. A window that cannot
  // be opened falls back to offscreen. Returns nullptr and logs an error when neither works.
  static std::unique_ptr<Display> Open(World& world, const DisplayOptions& options);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Handles the window's events; false once the window was closed. F11 toggles fullscreen.
  bool PumpEvents();
  // The PNG is written at the end of the next drawn frame.
  void RequestScreenshot(std::string path);
  // Draws the world's current state now and writes a PNG; false (logged) on failure.
  bool DrawAndSaveNow(const std::string& path);

  int width() const;
  int height() const;
  bool offscreen() const;
  // "OpenGL 4.5 (Core Profile) Mesa ..." as the driver reports it.
  const std::string& glVersion() const;
  // The summary's "render" entry: meshes loaded, per drawn frame the draw calls, triangles
  // and shadow casters (p50) and the drawing and frame-work times (p50, p99), in ms.
  std::string RenderSummaryJson() const;

  struct Impl;

 private:
  explicit Display(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
