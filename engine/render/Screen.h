#pragma once
// The size of the drawing surface in pixels. 1280x720 when no display is open; an open
// Display keeps it equal to its window.
namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int width();
  static int height();
  static float aspect() { return height() > 0 ? static_cast<float>(width()) / height() : 1.0f; }
  // Called by the Display on open and on resize; tests may set a size of their own.
  static void SetSize(int width, int height);
  static void ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }
};

}  // namespace engine
