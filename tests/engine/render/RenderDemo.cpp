// A small supermarket-like scene for looking at the renderer: shelves of goods, a shopper,
// a guide line, a score label, a run effect and a UI panel with Chinese text.
//   render_demo [--offscreen] [--no-vsync] [--frames N] [--goods N] [--shot out.png]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Display.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

// Fills the world with fixed content; only the number of goods varies. The shelves, the shopper
// and the UI panel act as parents, so what hangs from them is placed in their local space.
void BuildScene(World& world, int goods) {
  auto* camera = world.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 9, -14});
  // LookAt works from the current position, so the position is set first.
  camera->transform().LookAt({0, 0, 2});
  camera->AddComponent<Camera>()->backgroundColor = Color::FromBytes(170, 200, 230);

  auto* sun = world.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<DirectionalLight>();

  auto* floor = world.CreateObject("Floor");
  // The plane is one unit wide, so a scale of 30 makes a floor from -15 to 15 in x and z.
  floor->transform().SetLocalScale({30, 1, 30});
  floor->AddComponent<MeshRenderer>(MeshShape::Plane, Color::FromBytes(210, 205, 195));

  const Color palette[] = {Color::FromBytes(230, 60, 50), Color::FromBytes(250, 200, 40), Color::FromBytes(60, 160, 80),
                           Color::FromBytes(60, 110, 220), Color::FromBytes(240, 130, 40)};
  const MeshShape shapes[] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere};
  const int shelves = 6;
  // Integer division drops the remainder: 600 goods give 100 a shelf and so do 605, while fewer
  // than 6 give none.
  int perShelf = goods / shelves;
  for (int s = 0; s < shelves; ++s) {
    auto* shelf = world.CreateObject("Shelf");
    float x = -7.5f + 3.0f * s;
    shelf->transform().SetPosition({x, 1, 6});
    auto* body = shelf->AddComponent<MeshRenderer>(MeshShape::Box, Color::FromBytes(120, 90, 60));
    // The size goes on the renderer and not on the object's scale, so the goods below, which are
    // children, are not stretched. With its centre at height 1, the shelf stands on the floor.
    body->size = {1.2f, 2, 6};
    for (int i = 0; i < perShelf; ++i) {
      auto* item = world.CreateObject("Goods", shelf);
      // Goods fill 12 columns, then 4 rows, then the next layer of 48. Item 53 is in column 5, row
      // 0, layer 1, at local (-0.13, 1.15, -0.45). From item 192 on, the positions repeat.
      int column = i % 12, row = (i / 12) % 4, layerIndex = i / 48;
      item->transform().SetLocalPosition(
          {-0.4f + 0.27f * (layerIndex % 4), 1.15f + 0.3f * row, -2.7f + 0.45f * column});
      // Shapes repeat after 3 items and colours after 5, so a pairing comes back after 15. Adding
      // s shifts the colours from shelf to shelf.
      auto* r = item->AddComponent<MeshRenderer>(shapes[i % 3], palette[(i + s) % 5]);
      r->size = Vec3(0.22f);
    }
  }

  auto* shopper = world.CreateObject("Player");
  shopper->transform().SetPosition({0, 1, -2});
  shopper->AddComponent<MeshRenderer>(MeshShape::Capsule, Color::FromBytes(90, 90, 200));
  auto* cart = world.CreateObject("Cart", shopper);
  // Relative to the shopper, this puts the cart at world (0, 0.6, -0.8), in front of the capsule
  // and just above the floor.
  cart->transform().SetLocalPosition({0, -0.4f, 1.2f});
  cart->AddComponent<MeshRenderer>(MeshShape::Box, Color::FromBytes(180, 180, 190))->size = {1, 0.8f, 1.4f};
  auto* fx = world.CreateObject("RunFx", shopper);
  // One unit below the shopper's centre is floor level, so the effect starts at the feet.
  fx->transform().SetLocalPosition({0, -1, -0.3f});
  fx->AddComponent<ParticleEffect>()->rate = 30;

  auto* guide = world.CreateObject("Guide")->AddComponent<LineRenderer>();
  // The ends sit 0.05 above the floor, which keeps the line from lying in the same plane.
  guide->SetPositions({{2, 0.05f, -2}, {4, 2, 1}, {5, 0.05f, 3}});
  guide->width = 0.08f;
  guide->color = Color::FromBytes(255, 255, 255);

  auto* popup = world.CreateObject("Score");
  popup->transform().SetPosition({0, 3, -1});
  auto* label = popup->AddComponent<TextLabel3D>();
  label->text = "+15";
  label->color = Color::FromBytes(255, 230, 0);
  label->size = 0.8f;

  auto* canvasObject = world.CreateObject("Canvas");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->referenceWidth = 1280;
  canvas->referenceHeight = 720;
  auto* panel = world.CreateObject("Panel", canvasObject);
  // Anchored at the top centre by its own top centre, the panel hangs 20 units below the upper
  // edge.
  panel->AddComponent<RectTransform>()->Place({0.5f, 1}, {520, 90}, {0, -20}, {0.5f, 1});
  panel->AddComponent<Image>()->color = UiColor{0, 0, 0, 0.55f};
  auto* title = world.CreateObject("Title", panel);
  // The title fills the panel, so centring the text in its own rect centres it in the panel.
  title->AddComponent<RectTransform>()->StretchToParent();
  auto* text = title->AddComponent<TextLabel>();
  text->text = "剩余时间 58 秒  得分 120";
  text->fontSize = 40;
  text->color = UiColor{1, 1, 1, 1};
  text->horizontalAlign = UiHorizontalAlign::Center;
  text->verticalAlign = UiVerticalAlign::Middle;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when no display opens or the last picture cannot be saved, and
// 0 otherwise.
int main(int argc, char** argv) {
  DisplayOptions options;
  int frames = 120, goods = 600;
  std::string shot = "render_demo.png";
  for (int i = 1; i < argc; ++i) {
    // An option that lacks its value fails the i + 1 < argc test and falls through to the usage
    // message. A value that is not a number becomes 0 through atoi.
    if (!std::strcmp(argv[i], "--offscreen")) options.offscreen = true;
    else if (!std::strcmp(argv[i], "--no-vsync")) options.vsync = false;
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--goods") && i + 1 < argc) goods = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) shot = argv[++i];
    else {
      std::fprintf(stderr, "usage: render_demo [--offscreen] [--no-vsync] [--frames N] [--goods N] [--shot out.png]\n");
      return 2;
    }
  }
  // Declared before the display so that it is destroyed after it.
  World world;
  auto display = Display::Open(world, options);
  if (!display) return 1;
  BuildScene(world, goods);

  using clock = std::chrono::steady_clock;
  auto start = clock::now();
  int drawn = 0;
  // The frame limit is tested first, and a quit event ends the loop early, so drawn counts
  // completed steps.
  for (; drawn < frames && display->PumpEvents(); ++drawn) {
    // The same path is requested for every offscreen frame, so later pictures replace earlier
    // ones, and the measured time includes saving them.
    if (display->offscreen()) display->RequestScreenshot(shot);  // offscreen frames draw only on request
    world.Step(1.0 / 60);
  }
  double ms = std::chrono::duration<double, std::milli>(clock::now() - start).count();
  std::printf("%s: %d frames, %d goods, %.2f ms a frame\n", display->glVersion().c_str(), drawn, goods,
              drawn ? ms / drawn : 0.0);
  // This last draw is outside the timed part and saves a picture even when the loop ran no frames.
  return display->DrawAndSaveNow(shot) ? 0 : 1;
}
