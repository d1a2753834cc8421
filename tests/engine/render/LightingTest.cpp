// Sun shadows, hemisphere light, sky and fog in offscreen frames.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "DrawingFixture.h"
#include "engine/render/DirectionalLight.h"

using namespace engine;

namespace {

using namespace drawing_fixture;

class Lighting : public Drawing {
 protected:
  // A box hanging over a wide plane, the sun straight above, seen at a slant so the
  // ground under the box shows below it.
  Camera* BuildShadowScene() {
    auto* camObject = world_.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 2, -6});
    auto* camera = camObject->AddComponent<Camera>();
    auto* plane = world_.CreateObject("Floor");
    plane->transform().SetLocalScale({20, 1, 20});
    plane->AddComponent<MeshRenderer>(MeshShape::Plane, Color{0.8f, 0.8f, 0.8f, 1});
    MakeBox({0, 1.5f, 0}, Color::Red());
    auto* sunObject = world_.CreateObject("Sun");
    sunObject->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));  // forward = down
    sun_ = sunObject->AddComponent<DirectionalLight>();
    return camera;
  }
  static int Brightness(const Png& png, Vec3 screen) {
    const auto* p = png.At(static_cast<int>(screen.x), kH - 1 - static_cast<int>(screen.y));
    return p[0] + p[1] + p[2];
  }
  DirectionalLight* sun_ = nullptr;
};

TEST_F(Lighting, TheGroundUnderABoxIsDarkerThanBesideItWithShadowsAndNotWithout) {
  Camera* camera = BuildShadowScene();
  for (bool shadows : {true, false}) {
    SCOPED_TRACE(shadows ? "shadows" : "no shadows");
    sun_->shadows = shadows;
    const std::string path = PathFor(shadows ? "shadow.png" : "flat.png");
    ASSERT_TRUE(display_->DrawAndSaveNow(path));
    Png png = ReadPng(path);
    ASSERT_EQ(png.width, kW);
    const int under = Brightness(png, camera->WorldToScreenPoint({0, 0, 0}));
    const int beside = Brightness(png, camera->WorldToScreenPoint({2.5f, 0, 0}));
    if (shadows) EXPECT_LT(under, beside * 0.7) << under << " vs " << beside;
    else EXPECT_NEAR(under, beside, 6);
  }
}

TEST_F(Lighting, ASkyGradientFillsWhatNoMeshCoversAndFogFadesFarMeshesIntoIt) {
  auto* camera = MakeMainCamera();
  camera->atmosphere.sky = true;
  camera->transform().SetPosition({0, 0, 0});
  camera->farClipPlane = 500;
  MakeBox({0, 0, 5}, Color::Red())->sceneObject().transform().SetLocalScale({2, 2, 2});
  MakeBox({0, 0, 400}, Color::Red())->sceneObject().transform().SetLocalScale({150, 150, 1});
  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("sky.png")));
  Png png = ReadPng(PathFor("sky.png"));
  ASSERT_EQ(png.width, kW);
  const Atmosphere& air = camera->atmosphere;
  // Top row: sky between horizon and top colour, not the clear colour.
  const auto* top = png.At(5, 0);
  EXPECT_FALSE(png.IsColour(5, 0, 0, 0, 60));
  EXPECT_GT(top[2], top[0]);
  // The near box is red, the far one the fog's colour.
  EXPECT_TRUE(png.IsRed(kW / 2, kH / 2));
  EXPECT_TRUE(png.IsColour(kW / 2 + 60, kH / 2, static_cast<int>(air.fogColor.r * 255),
                           static_cast<int>(air.fogColor.g * 255), static_cast<int>(air.fogColor.b * 255), 8));
}

}  // namespace
