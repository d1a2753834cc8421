/*
 * Tests how meshes, materials and sprites are read, from text or bytes in memory through Parse and
 * Decode, and from disk through Load. Each of these returns a result that holds either the value
 * or an error text, so the tests check success before they use the value. Load also logs its
 * failures, which LogCapture collects. The helpers write small files to a folder named after the
 * process, or encode PNGs in memory. The assets root is shared by the whole process, so a test
 * that sets it has to put it back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ResourceLimits.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// Creates the folder if it is not there, so it can be called at any time, even after a test has
// removed the folder.
std::filesystem::path TempDir() {
  auto dir = std::filesystem::temp_directory_path() / ("render_resources_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

std::string WriteFile(const std::string& name, const std::string& text) {
  auto path = TempDir() / name;
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // path is returned.
  std::ofstream(path) << text;
  return path.string();
}

// A grey PNG of that size, in memory.
std::vector<std::uint8_t> EncodePng(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 128), png;
  // stb takes a plain C function pointer, so the lambda captures nothing and gets the output
  // vector through the context pointer, &png below. It appends, as the encoder may deliver the
  // data in several pieces.
  auto append = [](void* out, void* data, int size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    auto* to = static_cast<std::vector<std::uint8_t>*>(out);
    to->insert(to->end(), bytes, bytes + size);
  };
  // The last argument is the length of a row in bytes: 4 for each pixel.
  stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4);
  return png;
}

}  // namespace

TEST(MeshResource, ParsesShapeSizeAndOffset) {
  auto mesh = Mesh::Parse(R"({"shape": "Cylinder", "size": [1, 2, 1], "offset": [0, 1, 0]})");
  ASSERT_TRUE(mesh) << mesh.error();
  EXPECT_EQ(mesh->shape, MeshShape::Cylinder);
  EXPECT_EQ(mesh->size, Vec3(1, 2, 1));
  EXPECT_EQ(mesh->offset, Vec3(0, 1, 0));

  // SetMesh carries the parsed shape and size over to the renderer's own fields.
  MeshRenderer renderer;
  renderer.SetMesh(mesh.value());
  EXPECT_EQ(renderer.shape, MeshShape::Cylinder);
  EXPECT_EQ(renderer.size, Vec3(1, 2, 1));
}

TEST(MeshResource, RejectsBrokenFilesWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"{", "not a JSON object"},
      {"[1]", "not a JSON object"},
      {R"({"size": [1, 1, 1]})", "\"shape\" is missing"},
      {R"({"shape": "Teapot"})", "unknown shape \"Teapot\""},
      {R"({"shape": "Box", "size": [1, 1]})", "\"size\" must be an array of 3 numbers"},
      {R"({"shape": "Box", "offset": "up"})", "\"offset\" must be an array of 3 numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto mesh = Mesh::Parse(c.text);
    EXPECT_FALSE(mesh);
    // The whole message is compared, so a change of wording in the parser has to be made here too.
    EXPECT_EQ(mesh.error(), c.reason);
  }
}

// Three numbers or six hex digits leave alpha at 1; a fourth number or two more digits set it, so
// 80 in hex gives 128. An object without a colour is valid and means white.
TEST(MaterialResource, ReadsColourAsNumbersOrHex) {
  struct Case {
    const char* text;
    bool ok;
    Color color;
  } cases[] = {
      {R"({"color": [1, 0.5, 0]})", true, {1, 0.5f, 0, 1}},
      {R"({"color": [0, 0, 1, 0.25]})", true, {0, 0, 1, 0.25f}},
      {R"({"color": "#ff0000"})", true, {1, 0, 0, 1}},
      {R"({"color": "#00ff0080"})", true, Color::FromBytes(0, 255, 0, 128)},
      {R"({})", true, Color::White()},
      {R"({"color": "red"})", false, {}},
      {R"({"color": [1, "x", 0]})", false, {}},
      {R"({"color": [1]})", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto material = Material::Parse(c.text);
    // On a mismatch this leaves the test, so the colour of a failed parse is never read below.
    ASSERT_EQ(material.ok(), c.ok) << material.error();
    if (c.ok) {
      EXPECT_EQ(material->color, c.color);
    }
  }
}

TEST(PackagedResources, MissingFilesFailCleanlyAndAreLogged) {
  LogCapture log;
  auto mesh = Mesh::Load("no/such/mesh.json");
  auto material = Material::Load("no/such/material.json");
  auto sprite = Sprite::Load("no/such/sprite.png");
  EXPECT_FALSE(mesh);
  EXPECT_FALSE(material);
  EXPECT_FALSE(sprite);
  EXPECT_NE(sprite.error().find("no/such/sprite.png"), std::string::npos);
  // Taking the value of a failed load throws instead of handing back an empty sprite.
  EXPECT_THROW((void)sprite.value(), std::bad_optional_access);
  // One entry for each of the three loads, counted before the refused path below adds its own.
  EXPECT_EQ(log.Count("not found"), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "mesh no/such/mesh.json"));
  // Paths that climb out of the assets folder are refused, not read.
  auto outside = Material::Load("../../etc/passwd");
  EXPECT_FALSE(outside);
  EXPECT_EQ(outside.error(), "resource path refused: ../../etc/passwd");
}

TEST(PackagedResources, LoadsFilesByPath) {
  auto materialPath = WriteFile("green.json", R"({"color": "#00ff00"})");
  auto material = Material::Load(materialPath);
  ASSERT_TRUE(material) << material.error();
  EXPECT_EQ(material->color, Color::FromBytes(0, 255, 0));

  // A 2x1 PNG: a red pixel then a blue one.
  const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  auto pngPath = (TempDir() / "two.png").string();
  // The row length is 8 bytes: two pixels of 4.
  ASSERT_TRUE(stbi_write_png(pngPath.c_str(), 2, 1, 4, pixels, 8));
  auto sprite = Sprite::Load(pngPath);
  ASSERT_TRUE(sprite) << sprite.error();
  EXPECT_EQ(sprite->width(), 2);
  EXPECT_EQ(sprite->height(), 1);
  // PNG is lossless, so the decoded RGBA bytes must equal the ones written.
  EXPECT_EQ(sprite->pixels(), std::vector<std::uint8_t>(std::begin(pixels), std::end(pixels)));
  EXPECT_EQ(sprite->path(), pngPath);

  // Relative paths are looked up in the assets folder.
  Resources::SetRoot(TempDir());
  auto relative = Sprite::Load("two.png");
  // Put back before the check, because a failing ASSERT returns at once and would leave later
  // tests with this root.
  Resources::SetRoot({});
  ASSERT_TRUE(relative) << relative.error();
  EXPECT_EQ(relative->width(), 2);

  LogCapture log;
  auto broken = Sprite::Load(WriteFile("broken.png", "not an image"));
  EXPECT_FALSE(broken);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot decode image"));
  std::filesystem::remove_all(TempDir());
}

// Images over the shared size limit are refused from their header, before any decoding.
TEST(PackagedResources, ImagesOverTheSizeLimitAreRefusedBeforeDecoding) {
  struct Case {
    // The limit itself is still accepted and one pixel more is not, tried on width and height
    // separately.
    int width, height;
    bool accepted;
  } cases[] = {{engine::kMaxTextureSide, 1, true}, {engine::kMaxTextureSide + 1, 1, false},
               {1, engine::kMaxTextureSide + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    auto sprite = Sprite::Decode("icon.png", EncodePng(c.width, c.height));
    EXPECT_EQ(static_cast<bool>(sprite), c.accepted);
    if (!c.accepted) {
      EXPECT_THAT(sprite.error(), testing::HasSubstr("larger than"));
    }
  }
  // A header that claims 10000x10000 over a few bytes of data.
  std::vector<std::uint8_t> png = EncodePng(1, 1);
  // A PNG starts with an 8-byte signature, a 4-byte length and the 4 letters IHDR, so the width is
  // at byte 16 and the height at 20, highest byte first. 0x2710 is 10000.
  for (int at : {16, 20}) png[at] = 0, png[at + 1] = 0, png[at + 2] = 0x27, png[at + 3] = 0x10;
  auto huge = Sprite::Decode("huge.png", png);
  ASSERT_FALSE(huge);
  // The error names the claimed size, which can come from the header alone, as the data still
  // describes a single pixel.
  EXPECT_THAT(huge.error(), testing::HasSubstr("10000x10000"));
}
