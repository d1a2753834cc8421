#include "engine/render/Screen.h"

namespace engine {

namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetSize(int width, int height) {
  // A minimised window reports 0; keep the maths finite.
  gWidth = width > 0 ? width : 1;
  gHeight = height > 0 ? height : 1;
}

}  // namespace engine
