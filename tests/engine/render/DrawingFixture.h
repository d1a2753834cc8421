/*
 * Gives a test a fresh World and a Display opened on it. A test puts objects into world_ with the
 * builders, has the display save a frame to a path from PathFor, then loads that file with ReadPng
 * and compares single pixels. Where no display can be opened, SetUp skips the test, so test bodies
 * may use display_ without a check.
 */
#pragma once
// Offscreen drawing for the GL tests: a Display on SDL's offscreen driver, a few scene
// builders and a PNG reader to look at what came out.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace drawing_fixture {

using namespace engine;

struct Png {
  int width = 0, height = 0;
  // Four bytes per pixel, rows packed without gaps: at width 320 the pixel (1, 1) starts at byte
  // (1 * 320 + 1) * 4 = 1284. At does no range check, so x and y must lie inside the image.
  std::vector<unsigned char> rgba;
  // (x, y) from the image's top-left corner, as the file stores it.
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  bool IsRed(int x, int y) const { return At(x, y)[0] > 100 && At(x, y)[1] < 40 && At(x, y)[2] < 40; }
  // The tolerance is inclusive and applies to each channel on its own: for 60 with the default, 48
  // to 72 pass. Alpha is not compared.
  bool IsColour(int x, int y, int r, int g, int b, int tolerance = 12) const {
    const auto* p = At(x, y);
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
  }
};

// A file that can't be read leaves rgba empty, so compare width with the expected size before
// calling At.
inline Png ReadPng(const std::string& path) {
  Png png;
  int channels = 0;
  // The last argument makes stb_image deliver four channels whatever the file holds; channels
  // receives the file's own count and is not used.
  unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
  if (!data) return png;
  png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
  stbi_image_free(data);
  return png;
}

class Drawing : public testing::Test {
 protected:
  static constexpr int kW = 320, kH = 180;

  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("render_gl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    DisplayOptions options;
    options.width = kW;
    options.height = kH;
    options.offscreen = true;
    display_ = Display::Open(world_, options);
    if (!display_) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  }
  // A display of other options in place of the default one.
  bool Reopen(DisplayOptions options) {
    // The old display goes first; a plain assignment would open the new one while the old one
    // still existed.
    display_.reset();
    options.width = kW;
    options.height = kH;
    options.offscreen = true;
    display_ = Display::Open(world_, options);
    return display_ != nullptr;
  }
  void TearDown() override {
    display_.reset();
    // Any value of the variable keeps the pictures, as only its presence is tested.
    if (!std::getenv("KEEP_TEST_PNGS")) std::filesystem::remove_all(dir_);
  }

  std::string PathFor(const std::string& name) const { return (dir_ / name).string(); }

  Camera* MakeMainCamera() {
    auto* o = world_.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition({0, 0, -5});
    auto* c = o->AddComponent<Camera>();
    c->backgroundColor = Color::FromBytes(0, 0, 60);
    c->atmosphere.sky = false;  // the tests look for the clear colour
    return c;
  }

  MeshRenderer* MakeBox(Vec3 position, Color color, int layer = 0) {
    auto* o = world_.CreateObject("Box");
    o->transform().SetPosition(position);
    o->SetLayer(layer);
    return o->AddComponent<MeshRenderer>(MeshShape::Box, color);
  }

  SceneObject* MakeCanvas() {
    auto* o = world_.CreateObject("Canvas");
    auto* c = o->AddComponent<Canvas>();
    c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    return o;
  }

  SceneObject* MakeUiBox(SceneObject* canvas, float x, float y, float w, float h, UiColor color) {
    auto* o = world_.CreateObject("UiBox", canvas);
    o->AddComponent<RectTransform>()->Place({0, 0}, {w, h}, {x, y}, {0, 0});
    o->AddComponent<Image>()->color = color;
    return o;
  }

  World world_;
  std::unique_ptr<Display> display_;
  std::filesystem::path dir_;
};

}  // namespace drawing_fixture
