// Meshes from glTF files drawn through a real (offscreen) context.
#include <gtest/gtest.h>

#include <fstream>
#include <glm/gtc/quaternion.hpp>

#include "DrawingFixture.h"
#include "GltfFixture.h"
#include "engine/platform/Log.h"
#include "engine/render/ModelLibrary.h"

using namespace engine;

namespace {

using namespace drawing_fixture;

class ModelDrawing : public Drawing {
 protected:
  void SetUp() override {
    Drawing::SetUp();
    ClearModelCache();
  }
  void TearDown() override {
    Drawing::TearDown();
    ClearModelCache();
  }
  MeshRenderer* MakeModel(const std::string& path, Vec3 position, float yaw = 0) {
    auto* o = world_.CreateObject("Model");
    o->transform().SetPosition(position);
    o->transform().SetRotation(glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)));
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->model = path;
    return mesh;
  }
  Vec2 PixelOf(Vec3 world) {
    Vec3 s = Camera::Main(world_)->WorldToScreenPoint(world);
    return {s.x, kH - 1 - s.y};
  }
};

TEST_F(ModelDrawing, AModelDrawsItsTexturedPartInFrontAndItsColouredPartBehind) {
  MakeMainCamera();
  std::string path = PathFor("two.glb");
  gltf_fixture::TwoPrimitiveModel().WriteGlb(path);
  // The quad (x -3..-1, y 0..2 in the model) faces the camera; the copy turned round shows
  // the green triangle that sits behind the quad.
  MakeModel(path, {2, -1, 0});
  MakeModel(path, {-4, -1, 0}, 180);

  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("model.png")));
  Png png = ReadPng(PathFor("model.png"));
  ASSERT_EQ(png.width, kW);
  Vec2 quad = PixelOf({0, 0, 0});
  EXPECT_TRUE(png.IsRed(static_cast<int>(quad.x), static_cast<int>(quad.y)));
  Vec2 leaf = PixelOf({-4 + 1.6f, -1 + 0.6f, -2});
  const auto* p = png.At(static_cast<int>(leaf.x), static_cast<int>(leaf.y));
  EXPECT_GT(p[1], 100);
  EXPECT_LT(p[0], 40);
  EXPECT_LT(p[2], 40);
}

TEST_F(ModelDrawing, PartsOfOneModelInPlainColoursKeepEachItsOwnColour) {
  // Two quads side by side facing the camera, one red and one blue by their materials'
  // base colours alone: drawn in one call, each keeps its colour.
  gltf_fixture::Builder b;
  const std::vector<float> normals = {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};
  int leftPos = b.Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "VEC3", 3);
  int rightPos = b.Floats({1.5f, 0, 0, 2.5f, 0, 0, 2.5f, 1, 0, 1.5f, 1, 0}, "VEC3", 3);
  int leftNormal = b.Floats(normals, "VEC3", 3), rightNormal = b.Floats(normals, "VEC3", 3);
  int leftIndex = b.Indices({0, 2, 1, 0, 3, 2}), rightIndex = b.Indices({0, 2, 1, 0, 3, 2});
  b.doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}},
                        {{"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 1, 1}}}}}};
  b.doc["meshes"] = {
      {{"primitives",
        {{{"attributes", {{"POSITION", leftPos}, {"NORMAL", leftNormal}}}, {"indices", leftIndex}, {"material", 0}},
         {{"attributes", {{"POSITION", rightPos}, {"NORMAL", rightNormal}}}, {"indices", rightIndex}, {"material", 1}}}}}};
  b.doc["nodes"] = {{{"mesh", 0}}};
  b.doc["scenes"] = {{{"nodes", {0}}}};
  b.doc["scene"] = 0;
  const std::string path = PathFor("plain.glb");
  b.WriteGlb(path);
  MakeMainCamera();
  // Our space mirrors the file's x: the red quad lands on the right, at x 0.25..1.25.
  MakeModel(path, {1.25f, -0.5f, 0});

  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("plain.png")));
  Png png = ReadPng(PathFor("plain.png"));
  ASSERT_EQ(png.width, kW);
  const Vec2 red = PixelOf({0.75f, 0, 0}), blueAt = PixelOf({-0.75f, 0, 0});
  EXPECT_TRUE(png.IsRed(static_cast<int>(red.x), static_cast<int>(red.y)));
  const auto* blue = png.At(static_cast<int>(blueAt.x), static_cast<int>(blueAt.y));
  EXPECT_GT(blue[2], 100);
  EXPECT_LT(blue[0], 40);
  EXPECT_LT(blue[1], 40);
}

TEST_F(ModelDrawing, ABrokenModelIsReportedOnceAndDrawsAsASmallMagentaBox) {
  MakeMainCamera();
  std::string path = PathFor("broken.glb");
  std::ofstream(path, std::ios::binary) << "glTF but not really";
  MakeModel(path, {0, 0, 0});
  LogCapture log;
  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("broken.png")));
  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("broken.png")));
  EXPECT_EQ(log.Count("broken.glb"), 1);
  Png png = ReadPng(PathFor("broken.png"));
  ASSERT_EQ(png.width, kW);
  const auto* centre = png.At(kW / 2, kH / 2);
  EXPECT_GT(centre[0], 100);
  EXPECT_GT(centre[2], 100);
  EXPECT_LT(centre[1], 40);
  // Small: a 0.3 box at 5 m covers a few dozen pixels, not the view.
  EXPECT_TRUE(png.IsColour(kW / 2 + 40, kH / 2, 0, 0, 60));
}

}  // namespace

namespace {

TEST_F(ModelDrawing, AnImageOfAModelShowsItsIconOnATransparentGroundAndABrokenOneItsPlainRect) {
  MakeMainCamera();
  std::string path = PathFor("two.glb");
  gltf_fixture::TwoPrimitiveModel().WriteGlb(path);
  std::string broken = PathFor("broken.glb");
  std::ofstream(broken, std::ios::binary) << "no model here";
  auto* canvas = MakeCanvas();
  MakeUiBox(canvas, 20, 20, 120, 120, UiColor{1, 1, 1, 1})->GetComponent<Image>()->model = path;
  MakeUiBox(canvas, 180, 20, 120, 120, UiColor{1, 1, 0, 1})->GetComponent<Image>()->model = broken;
  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("icons.png")));
  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("icons.png")));  // drawn from the cached texture
  Png png = ReadPng(PathFor("icons.png"));
  ASSERT_EQ(png.width, kW);
  // The front of the model (the green triangle; the textured quad faces away) fills part
  // of the icon; its corners show the clear colour through the transparent ground.
  int green = 0;
  for (int y = kH - 140; y < kH - 20; ++y)
    for (int x = 20; x < 140; ++x) green += png.At(x, y)[1] > 100 && png.At(x, y)[0] < 60;
  EXPECT_GT(green, 500);
  EXPECT_TRUE(png.IsColour(22, kH - 138, 0, 0, 60));
  // The broken model's image is its tinted rectangle.
  EXPECT_TRUE(png.IsColour(240, kH - 80, 255, 255, 0));
}

}  // namespace
