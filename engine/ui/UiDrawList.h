#pragma once
// What the UI draws in one frame, as plain data for the renderer. Coordinates are screen
// pixels with the origin at the bottom-left corner and y up. Commands are in drawing
// order: later ones cover earlier ones.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct UiColor {
  float r = 1, g = 1, b = 1, a = 1;

  friend bool operator==(const UiColor&, const UiColor&) = default;
  UiColor operator*(const UiColor& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // 0..255 channels, as artists write colours.
  static UiColor FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

// x, y is the bottom-left corner.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  friend bool operator==(const UiRect&, const UiRect&) = default;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  float centerX() const { return x + width * 0.5f; }
  float centerY() const { return y + height * 0.5f; }
  // Edges on the left and bottom count as inside, right and top do not, so that two
  // touching rectangles never both claim a point.
  bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

enum class UiHorizontalAlign : std::uint8_t { Left, Center, Right };
enum class UiVerticalAlign : std::uint8_t { Top, Middle, Bottom };

enum class UiDrawKind : std::uint8_t {
  Rect,   // filled rectangle in `color`
  Image,  // `sprite` (a resource path) stretched over `rect`, tinted by `color`;
          // an empty path draws like Rect
  Text,   // `text` (UTF-8) at `fontSize` pixels in `color`, aligned inside `rect`
};

struct UiDrawCommand {
  UiDrawKind kind = UiDrawKind::Rect;
  UiRect rect;
  UiColor color;
  std::string sprite;
  // An Image of a model file: its icon, drawn by the renderer (the sprite stands in when
  // the model cannot be loaded).
  std::string model;
  std::string text;
  float fontSize = 0;
  UiHorizontalAlign hAlign = UiHorizontalAlign::Left;
  UiVerticalAlign vAlign = UiVerticalAlign::Top;
  // Text that does not fit the rect's width wraps onto further lines.
  bool wrap = false;
  // Text readability: an outline this many pixels wide, and a soft shadow below right.
  float outlineWidth = 0;
  UiColor outlineColor{0, 0, 0, 1};
  bool dropShadow = false;
  // Drawn only inside `clip` (screen pixels), when set.
  bool clipped = false;
  UiRect clip;
};

struct UiDrawList {
  float screenWidth = 0;
  float screenHeight = 0;
  std::vector<UiDrawCommand> commands;

  void Clear() { commands.clear(); }
  void AddRect(const UiRect& rect, const UiColor& color) { Add(UiDrawKind::Rect, rect, color); }
  UiDrawCommand& AddImage(const UiRect& rect, const UiColor& tint, std::string sprite) {
    UiDrawCommand& cmd = Add(UiDrawKind::Image, rect, tint);
    cmd.sprite = std::move(sprite);
    return cmd;
  }
  UiDrawCommand& AddText(const UiRect& rect, const UiColor& color, std::string text, float fontSize,
                         UiHorizontalAlign h, UiVerticalAlign v, bool wrap = false) {
    UiDrawCommand& cmd = Add(UiDrawKind::Text, rect, color);
    cmd.text = std::move(text);
    cmd.fontSize = fontSize;
    cmd.hAlign = h;
    cmd.vAlign = v;
    cmd.wrap = wrap;
    return cmd;
  }

 private:
  UiDrawCommand& Add(UiDrawKind kind, const UiRect& rect, const UiColor& color) {
    UiDrawCommand& cmd = commands.emplace_back();
    cmd.kind = kind;
    cmd.rect = rect;
    cmd.color = color;
    return cmd;
  }
};

}  // namespace engine
