// Sharp text at any size, outlines and shadows on labels, and smoothed mesh edges.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "DrawingFixture.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

using namespace drawing_fixture;

class TextAndEdges : public Drawing {
 protected:
  TextLabel* MakeText(SceneObject* canvas, const std::string& text, float size, float y) {
    auto* o = world_.CreateObject("Text", canvas);
    o->AddComponent<RectTransform>()->Place({0, 0}, {kW, size * 1.4f}, {0, y}, {0, 0});
    auto* label = o->AddComponent<TextLabel>();
    label->text = text;
    label->fontSize = size;
    label->color = UiColor{1, 1, 1, 1};
    label->wrap = false;
    return label;
  }
  // The width in pixels of the glyphs' left edges between rows y0 and y1: along the row
  // through the middle of the ink, the pixels between 10% and 90% of full brightness
  // before the first fully bright one.
  static int LeftEdgeWidth(const Png& png, int y0, int y1) {
    int top = -1, bottom = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < png.width; ++x)
        if (png.At(x, y)[0] > 128) {
          if (top < 0) top = y;
          bottom = y;
        }
    if (top < 0) return -1;
    const int row = (top + bottom) / 2;
    int partial = 0;
    for (int x = 0; x < png.width; ++x) {
      const int v = png.At(x, row)[0];
      if (v >= 230) return partial;
      if (v > 25) ++partial;
    }
    return -1;
  }
};

TEST_F(TextAndEdges, TextAt96PixelsIsAsSharpAsAt16) {
  auto* canvas = MakeCanvas();
  MakeMainCamera()->backgroundColor = Color::Black();
  // Screen y is bottom-up: the small text near the top, the large one below it.
  MakeText(canvas, "HHH", 16, kH - 24);
  MakeText(canvas, "HHH", 96, 10);
  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("text.png")));
  Png png = ReadPng(PathFor("text.png"));
  ASSERT_EQ(png.width, kW);
  // Rows through the middle of each line's stems.
  const int small = LeftEdgeWidth(png, 0, 30);
  const int large = LeftEdgeWidth(png, 40, kH);
  ASSERT_GE(small, 0) << "the 16 px text was drawn";
  ASSERT_GE(large, 0) << "the 96 px text was drawn";
  EXPECT_LE(large, 2);
  EXPECT_LE(large, small + 1);
}

TEST_F(TextAndEdges, OutlineAndDropShadowAreDrawnOnlyWhenTheLabelAsksForThem) {
  MakeMainCamera()->backgroundColor = Color{0.5f, 0.5f, 0.5f, 1};
  auto* canvas = MakeCanvas();
  auto* label = MakeText(canvas, "+15", 48, 60);
  auto count = [&](const char* name, auto test) {
    EXPECT_TRUE(display_->DrawAndSaveNow(PathFor(name)));
    Png png = ReadPng(PathFor(name));
    int n = 0;
    for (int y = 0; y < png.height; ++y)
      for (int x = 0; x < png.width; ++x) n += test(png.At(x, y));
    return n;
  };
  auto red = [](const unsigned char* p) { return p[0] > 150 && p[1] < 60; };
  auto dark = [](const unsigned char* p) { return p[0] < 100 && p[0] == p[1] && p[1] == p[2]; };
  EXPECT_EQ(count("plain.png", red), 0);
  label->outlineWidth = 3;
  label->outlineColor = UiColor{1, 0, 0, 1};
  EXPECT_GT(count("outline.png", red), 100);
  label->outlineWidth = 0;
  EXPECT_EQ(count("plain2.png", dark), 0);
  label->dropShadow = true;
  EXPECT_GT(count("shadow.png", dark), 50) << "a shadow shows beside the white glyphs";
}

TEST_F(TextAndEdges, MeshEdgesAreSmoothedWithMultisamplingAndHardWithout) {
  auto countMixed = [&](const char* name) {
    MakeMainCamera();
    auto* box = MakeBox({0, 0, 0}, Color::Red());
    box->sceneObject().transform().SetRotation(glm::angleAxis(glm::radians(20.0f), Vec3(0, 0, 1)));
    EXPECT_TRUE(display_->DrawAndSaveNow(PathFor(name)));
    Png png = ReadPng(PathFor(name));
    // Blends of the red face and the dark blue clear colour along the slanted edges.
    int mixed = 0;
    for (int y = 0; y < png.height; ++y)
      for (int x = 0; x < png.width; ++x) {
        const auto* p = png.At(x, y);
        mixed += p[0] > 30 && p[0] < 150 && p[2] > 10 && p[2] < 55;
      }
    return mixed;
  };
  const int smoothed = countMixed("msaa.png");
  DisplayOptions plain;
  plain.multisamples = 1;
  ASSERT_TRUE(Reopen(plain));
  const int hard = countMixed("plain.png");
  EXPECT_GT(smoothed, 40);
  EXPECT_LT(hard, smoothed / 4);
}

}  // namespace
