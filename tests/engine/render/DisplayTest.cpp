// Draws through a real context on SDL's offscreen driver (EGL, no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "DrawingFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Display.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

using namespace drawing_fixture;

TEST_F(Drawing, ARedBoxInFrontOfTheCameraShowsRedInTheMiddleAndNotAtTheCorners) {
  EXPECT_EQ(display_->width(), kW);
  EXPECT_EQ(display_->height(), kH);
  // Opening a display also sets the world's screen size, which is what code inside the world
  // reads.
  EXPECT_EQ(world_.screen().width(), kW);
  MakeMainCamera();
  MakeBox({0, 0, 0}, Color::Red());
  // Light travelling with the view: the face towards the camera is fully lit, the far
  // one only by the ambient term, so a culling mistake would show as a dark box.
  auto* sun = world_.CreateObject("Sun")->AddComponent<DirectionalLight>();
  sun->ambient = Color{0.2f, 0.2f, 0.2f, 1};

  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("box.png")));
  Png png = ReadPng(PathFor("box.png"));
  ASSERT_EQ(png.width, kW);
  ASSERT_EQ(png.height, kH);
  EXPECT_TRUE(png.IsRed(kW / 2, kH / 2));
  // IsRed passes from 101 upwards, so this higher limit is what asks for a brightly lit face.
  EXPECT_GT(png.At(kW / 2, kH / 2)[0], 200);
  // The list's type is deduced from its first element, which is why that one names std::pair and
  // the others need not.
  for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_FALSE(png.IsRed(x, y));
    EXPECT_TRUE(png.IsColour(x, y, 0, 0, 60));
  }
}

TEST_F(Drawing, OnlyMeshesThatReachIntoTheViewAreDrawn) {
  MakeMainCamera();
  MakeBox({0, 0, 0}, Color::Red());
  // At 5 m the view reaches 5.1 m to the right; this box's near face is past the edge but
  // its side still shows at the right edge of the picture.
  MakeBox({5.3f, 0, 0}, Color::Red());
  MakeBox({0, 0, -8}, Color{0, 1, 0, 1});    // behind the camera
  MakeBox({30, 0, 0}, Color{0, 1, 0, 1});    // far off to the side
  MakeBox({0, 0, 1200}, Color{0, 1, 0, 1});  // beyond the far plane

  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("culled.png")));
  const std::string summary = display_->RenderSummaryJson();
  EXPECT_NE(summary.find("\"trianglesP50\": 24,"), std::string::npos) << summary;  // two boxes of 12
  EXPECT_NE(summary.find("\"renderScale\": 1}"), std::string::npos) << summary;  // the desktop draws every pixel
  Png png = ReadPng(PathFor("culled.png"));
  ASSERT_EQ(png.width, kW);
  EXPECT_TRUE(png.IsRed(kW / 2, kH / 2));
  EXPECT_TRUE(png.IsRed(kW - 2, kH / 2));
}

// Moving the box between the request and the step tells the two possible moments of capture apart:
// a picture taken at the request would show red in the middle.
TEST_F(Drawing, AScreenshotRequestIsWrittenAtTheEndOfTheNextFrame) {
  MakeMainCamera();
  auto* box = MakeBox({0, 0, 0}, Color::Red());
  world_.Step(1.0 / 60);  // offscreen: nothing asked for a frame, nothing is written
  // SetUp makes only the parent directory, so writing this file also has to create "shots".
  display_->RequestScreenshot(PathFor("shots/next.png"));
  box->transform().SetPosition({-100, 0, 0});  // moved away before the frame is drawn
  EXPECT_FALSE(std::filesystem::exists(PathFor("shots/next.png")));
  world_.Step(1.0 / 60);
  Png png = ReadPng(PathFor("shots/next.png"));
  ASSERT_EQ(png.width, kW);
  EXPECT_FALSE(png.IsRed(kW / 2, kH / 2)) << "the frame shows the scene as it was when drawn";
}

TEST_F(Drawing, UiCoversTheSceneAndAnOverlayCameraDrawsItsLayerOverTheUi) {
  // The layer needs its name before Layers::Mask can look it up below.
  Layers::Define(8, "3DUI");
  auto* main = MakeMainCamera();
  // The main camera leaves the 3DUI layer out, so the blue box can reach the picture only through
  // the overlay camera.
  main->cullingMask = kAllLayers & ~Layers::Mask({"3DUI"});
  MakeBox({-1.5f, 0, 0}, Color::Red());  // left half, under the UI panel
  MakeBox({1.5f, 0, 0}, Color::FromBytes(0, 0, 255), 8);

  auto* overlayObject = world_.CreateObject("UI Camera");
  // Same position as the main camera, so both project a point to the same pixel and the main
  // camera can be asked where the blue box lands.
  overlayObject->transform().SetPosition({0, 0, -5});
  auto* overlay = overlayObject->AddComponent<Camera>();
  overlay->cullingMask = Layers::Mask({"3DUI"});
  // Clearing depth alone keeps the colours already drawn. A colour clear here would wipe the
  // panel, which the check at pixel (2, 2) would catch.
  overlay->clearFlags = CameraClear::DepthOnly;
  overlay->drawOverUi = true;
  overlay->depth = 1;

  auto* canvas = MakeCanvas();
  MakeUiBox(canvas, 0, 0, kW, kH, UiColor{0, 1, 0, 1});  // covers everything

  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("layers.png")));
  Png png = ReadPng(PathFor("layers.png"));
  ASSERT_EQ(png.width, kW);
  // The red box is hidden under the panel; the blue one shows on top of it.
  const int redX = static_cast<int>(main->WorldToScreenPoint({-1.5f, 0, 0}).x);
  // Only x is taken from the projection. The boxes are centred at height 0, the same as the
  // camera, so they lie on the middle row and no vertical flip is needed.
  const int blueX = static_cast<int>(main->WorldToScreenPoint({1.5f, 0, 0}).x);
  EXPECT_TRUE(png.IsColour(redX, kH / 2, 0, 255, 0));
  EXPECT_GT(png.At(blueX, kH / 2)[2], 100);
  // The panel is pure green, so a low green value shows that the box covers it instead of blending
  // with it.
  EXPECT_LT(png.At(blueX, kH / 2)[1], 60);
  EXPECT_TRUE(png.IsColour(2, 2, 0, 255, 0));
}

TEST_F(Drawing, UiRectanglesUseTheBottomLeftOriginAndTextIsDrawnInsideItsRect) {
  MakeMainCamera();
  auto* canvas = MakeCanvas();
  MakeUiBox(canvas, 0, 0, 40, 20, UiColor{1, 1, 0, 1});  // bottom-left corner of the screen
  auto* label = world_.CreateObject("Label", canvas);
  // The label's rect spans x 100 to 300 and y 100 to 160, well away from the yellow box, so stray
  // pixels are easy to attribute.
  label->AddComponent<RectTransform>()->Place({0, 0}, {200, 60}, {100, 100}, {0, 0});
  auto* text = label->AddComponent<TextLabel>();
  text->text = "购物车";
  text->fontSize = 48;
  text->color = UiColor{1, 1, 1, 1};
  text->horizontalAlign = UiHorizontalAlign::Center;
  text->verticalAlign = UiVerticalAlign::Middle;

  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("ui.png")));
  Png png = ReadPng(PathFor("ui.png"));
  ASSERT_EQ(png.width, kW);
  EXPECT_TRUE(png.IsColour(5, kH - 5, 255, 255, 0));  // image row kH-5 is screen y 4
  // A vertically mirrored UI would put the yellow box here, in the top-left corner.
  EXPECT_FALSE(png.IsColour(5, 5, 255, 255, 0));
  // Text pixels land inside the label's rect (screen y 100..160 is image rows 20..80).
  int inside = 0, outside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The tolerance of 60 also counts nearly white pixels at glyph edges. The yellow box stays
      // out because its blue is 0.
      if (!png.IsColour(x, y, 255, 255, 255, 60)) continue;
      bool in = x >= 100 && x < 300 && y >= kH - 160 && y < kH - 100;
      (in ? inside : outside) += 1;
    }
  // The rect holds 200 * 60 = 12000 pixels, so 200 white ones are a modest demand that blank text
  // still fails.
  EXPECT_GT(inside, 200) << "the CJK glyphs were drawn";
  EXPECT_EQ(outside, 0);
}

// The line lies at height 1 and the label at height -1, which keeps their sample areas apart.
TEST_F(Drawing, LinesAndLabelsAreDrawnThroughTheCamera) {
  MakeMainCamera();
  auto* lineObject = world_.CreateObject("Line");
  auto* line = lineObject->AddComponent<LineRenderer>();
  line->SetPositions({{-3, 1, 0}, {3, 1, 0}});
  line->width = 0.3f;
  line->color = Color::FromBytes(255, 0, 255);
  auto* labelObject = world_.CreateObject("Label");
  labelObject->transform().SetPosition({0, -1, 0});
  auto* label = labelObject->AddComponent<TextLabel3D>();
  label->text = "+15";
  label->size = 1.0f;
  label->color = Color::White();

  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("lines.png")));
  Png png = ReadPng(PathFor("lines.png"));
  ASSERT_EQ(png.width, kW);
  Camera* cam = Camera::Main(world_);
  // This point lies on the line but away from its middle, so x has to be projected correctly too.
  Vec3 onLine = cam->WorldToScreenPoint({1, 1, 0});
  // Screen points count y from the bottom and image rows count from the top, hence kH - 1 - y: a
  // screen y of 120 is row 59.
  EXPECT_TRUE(png.IsColour(static_cast<int>(onLine.x), kH - 1 - static_cast<int>(onLine.y), 255, 0, 255, 20));
  Vec3 atLabel = cam->WorldToScreenPoint({0, -1, 0});
  int white = 0;
  // The window is 61 by 31 pixels around the label's centre. Counting white pixels in it avoids
  // depending on the exact glyph shapes, and each match adds 1 to the sum.
  for (int dy = -15; dy <= 15; ++dy)
    for (int dx = -30; dx <= 30; ++dx)
      white += png.IsColour(static_cast<int>(atLabel.x) + dx, kH - 1 - static_cast<int>(atLabel.y) + dy, 255, 255, 255, 60);
  EXPECT_GT(white, 20);
}

TEST_F(Drawing, FailuresAreLoggedAndReportedNotFatal) {
  MakeMainCamera();
  auto* canvas = MakeCanvas();
  auto* image = MakeUiBox(canvas, 0, 0, 50, 50, UiColor{1, 0, 0, 1});
  image->GetComponent<Image>()->sprite = "sprites/missing.png";
  // The capture has to exist before the first draw, since it spans both draws and the missing
  // sprite must be reported once across them.
  LogCapture log;
  // Directories cannot be created under /proc, even by root, so saving fails here whoever runs the
  // test.
  EXPECT_FALSE(display_->DrawAndSaveNow("/proc/no/such/dir/shot.png"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "screenshot /proc/no/such/dir/shot.png failed"));
  // A missing sprite draws as a plain rectangle and is reported once, not every frame.
  ASSERT_TRUE(display_->DrawAndSaveNow(PathFor("sprite.png")));
  EXPECT_EQ(log.Count("sprites/missing.png"), 1);
  // Row 170 is inside the 50 by 50 box, which covers rows 130 to 179.
  EXPECT_TRUE(ReadPng(PathFor("sprite.png")).IsRed(10, kH - 10));
}

TEST(DisplayLifetime, OffscreenInstallsNoLiveInputAndClosingRestoresTheScreenSize) {
  // The world is local and declared before the display, so it can still be inspected after the
  // display is closed.
  World world;
  DisplayOptions options;
  options.width = 200;
  options.height = 100;
  options.offscreen = true;
  auto display = Display::Open(world, options);
  if (!display) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  EXPECT_TRUE(display->offscreen());
  EXPECT_NE(display->glVersion().find("OpenGL"), std::string::npos) << display->glVersion();
  EXPECT_EQ(world.screen().width(), 200);
  EXPECT_EQ(world.Service<Input>().source(), nullptr);
  // Pumping still reports "keep running" offscreen; a quit event is what turns the answer to
  // false.
  EXPECT_TRUE(display->PumpEvents());
  display.reset();
  EXPECT_EQ(world.screen().width(), Screen::kDefaultWidth);
  world.Step(1.0 / 60);  // the draw hook went with the display
}

}  // namespace

// Needs a real window: runs under xvfb-run (without SDL_VIDEODRIVER=offscreen), skips otherwise.
TEST(WindowInput, WindowEventsReachTheWorldsInputWithBottomLeftOrigin) {
  World world;
  DisplayOptions options;
  options.width = 400;
  options.height = 300;
  // Offscreen is not requested, yet the display may still come up that way, for example through
  // SDL_VIDEODRIVER, so the check below asks the display itself.
  auto display = Display::Open(world, options);
  if (!display || display->offscreen()) GTEST_SKIP() << "no window on this machine (try xvfb-run)";
  auto& input = world.Service<Input>();
  ASSERT_NE(input.source(), nullptr);
  // Let the window's own start-up events (the pointer entering it) pass first.
  for (int i = 0; i < 5; ++i) {
    display->PumpEvents();
    SDL_Delay(20);
  }
  // This step consumes the start-up events, so the state checked later comes from the events
  // pushed below.
  world.Step(1.0 / 60);

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 50;
  SDL_PushEvent(&e);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RIGHT;
  SDL_PushEvent(&key);
  // Input arrives in two stages: PumpEvents takes the events from SDL, and the next Step turns
  // them into the state that is queried below.
  EXPECT_TRUE(display->PumpEvents());
  world.Step(1.0 / 60);
  EXPECT_TRUE(input.MouseButtonDown(0));
  ASSERT_EQ(input.touchCount(), 1);  // the mouse is finger 0
  // The window is 300 high, so SDL's y of 50 from the top becomes 300 - 50 = 250 from the bottom.
  EXPECT_EQ(input.touches()[0].position, Vec2(30, 250));
  EXPECT_EQ(input.Axis("Horizontal"), 1.0f);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(display->PumpEvents());
  display.reset();
  // The reference is still valid because the input service belongs to the world, not to the
  // display.
  EXPECT_EQ(input.source(), nullptr) << "the window's source goes with the window";
}

// The shaders must stay portable to phones: they compile under OpenGL ES 3.0 as well.
TEST(Shaders, CompileUnderOpenGlEs3) {
  // SDL reads this hint while it starts video, so it is set before the call and cleared right
  // after, leaving later displays their own choice of driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  // Context attributes take effect when the window and context are created, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (context) {
    SDL_GL_MakeCurrent(window, context);
    // epoxy answers for the current context, so this has to follow SDL_GL_MakeCurrent.
    EXPECT_FALSE(epoxy_is_desktop_gl());
    {
      // The inner scope destroys both renderers while the context is still current; after
      // SDL_GL_DeleteContext their clean-up would have no context to work on.
      render_detail::SceneRenderer renderer;
      std::string error;
      EXPECT_TRUE(renderer.Init(error)) << error;
      render_detail::UiRenderer ui;
      EXPECT_TRUE(ui.Init(error)) << error;
    }
    SDL_GL_DeleteContext(context);
  }
  if (window) SDL_DestroyWindow(window);
  // The attributes are shared by the whole process, so they are reset for windows opened later.
  SDL_GL_ResetAttributes();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // GTEST_SKIP returns from the test, so it comes after the clean-up.
  if (!context) GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
}
