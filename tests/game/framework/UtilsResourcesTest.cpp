/*
 * Exercises the Utils helpers that depend on engine state: the random generator, the main camera
 * and the resource root. The file tests share a fixture that writes small assets to a temporary
 * folder and points engine::Resources at it. The image, mesh and material loaders write into a
 * component, so a test reads the result off that component and any failure off a LogCapture. JSON
 * reading takes a full path instead and reports failure through the reader.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/framework/Utils.h"

namespace fs = std::filesystem;

TEST(UtilsRandom, IntegerFormsExcludeTheUpperBoundAndFloatFormsStayInsideTheirs) {
  // A fixed seed makes the 2000 draws repeatable, so a failure can be reproduced.
  engine::Random::Seed(7);
  std::set<int> ints;
  for (int i = 0; i < 2000; ++i) {
    const int a = Utils::GetRandom(5);
    const int b = Utils::GetRandom(-100, 100);
    const float f = Utils::GetRandom(5.0f);
    const float g = Utils::GetRandom(1.0f, 10.0f);
    ASSERT_TRUE(a >= 0 && a < 5) << a;
    ASSERT_TRUE(b >= -100 && b < 100) << b;
    ASSERT_TRUE(f >= 0 && f <= 5) << f;
    ASSERT_TRUE(g >= 1 && g <= 10) << g;
    ints.insert(a);
  }
  // The set shows that 0 and 4 are both reached. The range checks in the loop would also pass for
  // a generator that never returned 4.
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(UtilsCamera, PointVec2ToVec3GoesThroughTheMainCameraAtTheGivenDistance) {
  engine::World world;
  world.screen().SetSize(800, 600);
  // There is no object tagged MainCamera yet, and the helper throws in that case. This check must
  // stay ahead of the camera's creation.
  EXPECT_THROW(Utils::PointVec2ToVec3({400, 300, 0}, 5), std::logic_error);
  auto* cameraObject = world.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({1, 2, 3});
  cameraObject->AddComponent<engine::Camera>();
  const engine::Vec3 centre = Utils::PointVec2ToVec3({400, 300, 99}, 10);  // the third component is ignored
  // (400, 300) is the middle of the 800x600 screen, so the point lies straight ahead of the camera
  // at (1, 2, 3): z is 3 + 10 = 13. Using the 99 as the distance would give 102.
  EXPECT_NEAR(glm::distance(centre, engine::Vec3(1, 2, 13)), 0, 1e-4);
  const engine::Vec3 corner = Utils::PointVec2ToVec3({800, 600, 0}, 10);
  EXPECT_GT(corner.x, 1);  // right and up of the centre
  EXPECT_GT(corner.y, 2);
}

namespace {
struct PackagedFiles : ::testing::Test {
  fs::path root;
  engine::World world;
  void SetUp() override {
    // The test's name is part of the folder name, which keeps the fixture's tests out of each
    // other's files.
    root = fs::temp_directory_path() / ("utils-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "ui");
    const unsigned char pixels[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // The stride of 8 is one row: 2 pixels of 4 channels, one byte each.
    stbi_write_png((root / "ui" / "icon.png").string().c_str(), 2, 2, 4, pixels, 8);
    Write("ui/broken.png", "not an image");
    Write("meshes/can.json", R"({"shape": "Cylinder", "size": [1, 2, 1], "offset": [0, 1, 0]})");
    Write("meshes/broken.json", "{");
    Write("materials/red.json", R"({"color": "#ff0000"})");
    engine::Resources::SetRoot(root);
  }
  void TearDown() override {
    // The root is reset before the folder goes, so the engine is not left pointing at a deleted
    // directory.
    engine::Resources::SetRoot({});
    fs::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
};
}  // namespace

TEST_F(PackagedFiles, LoadImageAssignsTheSpriteOrLogsOneErrorAndKeepsTheOldOne) {
  auto* image = world.CreateObject("icon")->AddComponent<engine::Image>();
  engine::LogCapture log;
  Utils::LoadImage(*image, "ui/icon.png");
  EXPECT_EQ(image->sprite, "ui/icon.png");
  EXPECT_TRUE(log.Lines().empty());

  // Three ways to fail: no such file, a file that does not decode, and a path that climbs out of
  // the root. The sprite set by the good load must survive each of them.
  for (const std::string path : {"ui/missing.png", "ui/broken.png", "../outside.png"}) {
    log.Clear();
    Utils::LoadImage(*image, path);
    EXPECT_EQ(image->sprite, "ui/icon.png");
    ASSERT_EQ(log.Lines().size(), 1u) << path;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    // rfind with position 0 can match only at the start, so this is a prefix test; the text after
    // the slash is left open.
    EXPECT_EQ(log.Lines()[0].text.rfind("加载图片失败:" + path + " / ", 0), 0u) << log.Lines()[0].text;
  }
}

TEST_F(PackagedFiles, LoadMeshAndMaterialAssignOrLogWithTheirOwnPrefix) {
  auto* renderer = world.CreateObject("goods")->AddComponent<engine::MeshRenderer>();
  engine::LogCapture log;
  Utils::LoadMesh(*renderer, "meshes/can.json");
  Utils::LoadMaterial(*renderer, "materials/red.json");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(renderer->shape, engine::MeshShape::Cylinder);
  EXPECT_EQ(renderer->size, engine::Vec3(1, 2, 1));
  EXPECT_EQ(renderer->color, engine::Color::Red());

  // The mesh fails on malformed JSON and the material on a missing file. Shape and colour must
  // keep the values loaded above.
  Utils::LoadMesh(*renderer, "meshes/broken.json");
  Utils::LoadMaterial(*renderer, "materials/missing.json");
  EXPECT_EQ(renderer->shape, engine::MeshShape::Cylinder);
  EXPECT_EQ(renderer->color, engine::Color::Red());
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text.rfind("加载Mesh失败", 0), 0u) << lines[0].text;
  EXPECT_EQ(lines[1].text.rfind("加载Material失败", 0), 0u) << lines[1].text;
}

TEST_F(PackagedFiles, ReadJsonDataStreamsTokensAndReportsAMissingFile) {
  Write("data/list.json", R"({"a": [1, 2]})");
  engine::JsonTokenReader reader = Utils::ReadJsonData((root / "data" / "list.json").string());
  EXPECT_EQ(reader.Next().type, engine::JsonTokenType::StartObject);
  const engine::JsonToken name = reader.Next();
  EXPECT_EQ(name.type, engine::JsonTokenType::PropertyName);
  EXPECT_EQ(name.text, "a");
  reader.Close();

  // A missing file does not throw here. The failure comes out as the first token, and error() then
  // holds the details.
  engine::JsonTokenReader missing = Utils::ReadJsonData((root / "nope.json").string());
  EXPECT_EQ(missing.Next().type, engine::JsonTokenType::Error);
  ASSERT_TRUE(missing.error().has_value());
  EXPECT_NE(missing.error()->ToString().find("nope.json"), std::string::npos);
}
