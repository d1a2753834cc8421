#pragma once
// A PNG read back for checks on what was drawn: its pixels as RGBA, addressed either from
// the top-left corner (as the file stores rows) or from the bottom-left (as the screen and
// the UI place things).
#include <stb_image.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace test_support {

struct Png {
  enum class Origin { Top, Bottom };

  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // empty when the file could not be read
  Origin origin = Origin::Top;

  const unsigned char* At(int x, int y) const {
    const int row = origin == Origin::Top ? y : height - 1 - y;
    return &rgba[(static_cast<std::size_t>(row) * width + x) * 4];
  }
  // Clearly red: strong in red, weak in the others.
  bool IsRed(int x, int y) const { return At(x, y)[0] > 100 && At(x, y)[1] < 40 && At(x, y)[2] < 40; }
  // Each channel within `tolerance` of a colour given in bytes.
  bool IsColour(int x, int y, int r, int g, int b, int tolerance = 12) const {
    const auto* p = At(x, y);
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
  }
  // The same for a colour with channels in 0..1 (r, g, b members).
  template <class Colour>
  bool Near(int x, int y, const Colour& c, int tolerance = 14) const {
    const auto* p = At(x, y);
    return std::abs(p[0] - c.r * 255) <= tolerance && std::abs(p[1] - c.g * 255) <= tolerance &&
           std::abs(p[2] - c.b * 255) <= tolerance;
  }
  // How many pixels of a rectangle (x, y, xMax(), yMax()) are near a colour.
  template <class Rect, class Colour>
  int Count(const Rect& r, const Colour& c, int tolerance = 30) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) n += Near(x, y, c, tolerance);
    return n;
  }
};

inline Png ReadPng(const std::string& path, Png::Origin origin = Png::Origin::Top) {
  Png png;
  png.origin = origin;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
  if (!data) return png;
  png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
  stbi_image_free(data);
  return png;
}

}  // namespace test_support
