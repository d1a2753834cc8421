#include "engine/render/Display.h"

#include <SDL.h>
#include "engine/render/GlApi.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fmt/format.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/EdgeFilterTarget.h"
#include "engine/render/LiveInputSource.h"
#include "engine/render/ModelIcons.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr int kShadowMapSize = 1024;

// Pixels drawn per device pixel: in the browser the page may give the canvas fewer than the
// screen has (app/web/render_scale.js); the desktop draws them all.
double RenderScale() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_DOUBLE({
    var scale = Module["renderScale"];
    return typeof scale == "number" && scale > 0 && scale <= 1 ? scale : 1;
  });
#else
  return 1.0;
#endif
}

std::string JsonQuoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}
}  // namespace

struct Display::Impl {
  World* world = nullptr;
  DisplayOptions options;
  bool offscreen = false;
  bool videoInitialised = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string glVersion;
  int width = 0, height = 0;
  bool closed = false;
  bool fullscreen = false;
  HookId drawHook = 0, frameStartHook = 0;
  std::chrono::steady_clock::time_point frameStart, drawStarted;
  bool frameStarted = false;
  render_detail::MultisampleTarget multisample;
  int multisamples = 1;  // what the frames get, after what the context offers
  bool ownTarget = false;  // drawn into `multisample` and resolved, not smoothed by the context
  // A software rasteriser: the 3D is drawn into `edgeFilter` and smoothed on its way to the
  // back buffer, under the UI (text stays crisp).
  render_detail::EdgeFilterTarget edgeFilter;
  bool edgeFiltered = false;
  std::string renderer;
  render_detail::RenderStats stats;
  std::chrono::steady_clock::duration framePeriod = std::chrono::microseconds(16667);
  std::chrono::steady_clock::time_point lastSwap;
  std::vector<std::string> pendingScreenshots;
  std::shared_ptr<LiveInputQueue> inputQueue;
  SceneSnapshot snapshot;
  std::unique_ptr<render_detail::SceneRenderer> scene;
  std::unique_ptr<render_detail::UiRenderer> ui;
  std::unique_ptr<render_detail::ModelIcons> icons;

  ~Impl() {
    if (world && drawHook) world->RemoveHook(drawHook);
    if (world && frameStartHook) world->RemoveHook(frameStartHook);
    if (context) {
      SDL_GL_MakeCurrent(window, context);
      // GL objects go while their context is current.
      ui.reset();
      icons.reset();
      scene.reset();
      multisample.Release();
      edgeFilter.Release();
      SDL_GL_MakeCurrent(window, nullptr);
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    if (videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (world) world->screen().Reset();
  }

  bool Start(bool wantOffscreen, std::string& error);
  void UpdateSize();
  void Render();
  void DrawScene();
  void DrawFrame();
  void ChooseMultisampling();
  void SetContextAttributes();
  bool OpenWindow(std::string& error);
  void NoteRenderer();
  std::chrono::steady_clock::duration WriteScreenshots(const std::vector<std::string>& paths);
  void NoteFrameTimes(bool inFrame, std::chrono::steady_clock::duration screenshots);
  void Pace();
  bool WriteScreenshot(const std::string& path);
};

bool Display::Impl::Start(bool wantOffscreen, std::string& error) {
  offscreen = wantOffscreen;
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  if (!ok) {
    error = fmt::format("video: {}", SDL_GetError());
    return false;
  }
  videoInitialised = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string(driver) == "offscreen") offscreen = true;

  SetContextAttributes();
  if (!OpenWindow(error)) return false;
  SDL_GL_MakeCurrent(window, context);
  fullscreen = options.fullscreen && !offscreen;
#ifndef __EMSCRIPTEN__
  // Paced to the display in a window; nobody waits for an offscreen frame. (The browser
  // paces by its animation frames.)
  SDL_GL_SetSwapInterval(offscreen || !options.vsync ? 0 : 1);
#endif
  SDL_DisplayMode mode{};
  if (!offscreen && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
    framePeriod = std::chrono::microseconds(1000000 / mode.refresh_rate);
  lastSwap = std::chrono::steady_clock::now();
  NoteRenderer();

  scene = std::make_unique<render_detail::SceneRenderer>();
  if (!scene->Init(error, options.shadows ? kShadowMapSize : 0)) return false;
  ui = std::make_unique<render_detail::UiRenderer>();
  if (!ui->Init(error)) return false;
  icons = std::make_unique<render_detail::ModelIcons>(*scene);
  ui->SetModelIcons(icons.get());
  UpdateSize();
  ChooseMultisampling();
  return true;
}

// The context we ask for: GL 3.3 core on the desktop, WebGL 2 in a browser.
void Display::Impl::SetContextAttributes() {
#ifdef __EMSCRIPTEN__
  // WebGL 2.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
  // The browser smooths an antialiased canvas itself; a blit of our own multisampled target
  // into the canvas would have to match its format exactly, which WebGL refuses otherwise.
  if (options.multisamples > 1) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.multisamples);
  }
#endif
}

bool Display::Impl::OpenWindow(std::string& error) {
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!offscreen) {
    flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
    // The canvas follows its CSS size times the device pixel ratio.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  }
  int w = options.width > 0 ? options.width : Screen::kDefaultWidth;
  int h = options.height > 0 ? options.height : Screen::kDefaultHeight;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window) {
    error = fmt::format("window: {}", SDL_GetError());
    return false;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
#ifdef __EMSCRIPTEN__
    error = fmt::format("WebGL 2 context: {}", SDL_GetError());
#else
    error = fmt::format("OpenGL 3.3 context: {}", SDL_GetError());
#endif
    return false;
  }
  return true;
}

void Display::Impl::NoteRenderer() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string versionText = version ? version : "?";
  if (versionText.rfind("OpenGL", 0) != 0) versionText = "OpenGL " + versionText;
  glVersion = fmt::format("{} ({})", versionText, renderer ? renderer : "?");
  this->renderer = renderer ? renderer : "";
}

void Display::Impl::UpdateSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  // The drawable size is in pixels, as glViewport wants; the window size stands in when it is not
  // positive.
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
  width = w;
  height = h;
  // Cameras take their aspect ratio from this screen, so it has to be updated before anything is
  // projected.
  world->screen().SetSize(w, h);
}

void Display::Impl::ChooseMultisampling() {
  // A context that is multisampled already (a browser's antialiased canvas) needs no target.
  GLint contextSamples = 0;
  glGetIntegerv(GL_SAMPLES, &contextSamples);
  multisamples = contextSamples > 1 ? contextSamples : 1;
  ownTarget = false;
  edgeFiltered = false;
#ifndef __EMSCRIPTEN__
  // On the CPU, four samples cost about as much as the rest of the frame; one filter pass
  // gives most of the smoothing for a fraction of that.
  std::string error;
  if (contextSamples <= 1 && options.multisamples > 1 && render_detail::IsSoftwareRasteriser(renderer)) {
    edgeFiltered = edgeFilter.Init(error) && edgeFilter.Bind(width, height);
    if (!edgeFiltered && !error.empty()) Log::Warning(fmt::format("no edge filter: {}", error));
  }
  if (!edgeFiltered && contextSamples <= 1 && options.multisamples > 1 &&
      multisample.Bind(width, height, options.multisamples)) {
    multisamples = multisample.samples();
    ownTarget = true;
  }
#endif
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Display::Impl::Render() {
  const auto start = std::chrono::steady_clock::now();
  SDL_GL_MakeCurrent(window, context);
  UpdateSize();
  const bool smoothed = ownTarget && multisample.Bind(width, height, options.multisamples);
  if (edgeFiltered) edgeFilter.Bind(width, height);
  glViewport(0, 0, width, height);
  scene->ResetStats();
  DrawScene();
  if (smoothed) multisample.Resolve();
  const auto& frame = scene->stats();
  stats.drawCalls.Add(frame.drawCalls);
  stats.triangles.Add(static_cast<double>(frame.triangles));
  stats.shadowCasters.Add(frame.shadowCasters);
  drawStarted = start;
}

void Display::Impl::DrawScene() {
  snapshot.Gather(*world);
  scene->BeginFrame(height);
  const UiDrawList* uiList = nullptr;
  // Inside a frame the UiLayout phase has built the list already; a shot between frames
  // builds it from the scene as it stands.
  if (auto* uiSystem = world->FindService<UiSystem>())
    uiList = world->inFrame() ? &uiSystem->drawList() : &uiSystem->BuildDrawList();

  std::vector<Camera*> under, over;
  for (auto* camera : snapshot.cameras) (camera->drawOverUi ? over : under).push_back(camera);
  if (under.empty()) {
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  ui->PrepareFonts(uiList, snapshot, width, height);

  for (auto* camera : under) {
    scene->Clear(*camera);
    scene->Draw(snapshot, *camera);
  }
  if (edgeFiltered) edgeFilter.Resolve();
  ui->BeginPass(width, height);
  for (auto* camera : under) ui->AddLabels(snapshot, *camera);
  if (uiList) ui->AddUi(*uiList);
  ui->EndPass();

  if (!over.empty()) {
    for (auto* camera : over) {
      scene->Clear(*camera);
      scene->Draw(snapshot, *camera);
    }
    if (!snapshot.labels.empty()) {
      ui->BeginPass(width, height);
      for (auto* camera : over) ui->AddLabels(snapshot, *camera);
      ui->EndPass();
    }
  }
}

bool Display::Impl::WriteScreenshot(const std::string& path) {
  std::string error;
  if (!render_detail::SaveFramebufferPng(path, width, height, error)) {
    Log::Error(fmt::format("screenshot {} failed: {}", path, error));
    return false;
  }
  Log::Info(fmt::format("screenshot written: {} ({}x{})", path, width, height));
  return true;
}

void Display::Impl::DrawFrame() {
  if (offscreen && pendingScreenshots.empty()) return;
  Render();
  auto paths = std::move(pendingScreenshots);
  pendingScreenshots.clear();
  const auto written = WriteScreenshots(paths);
  SDL_GL_SwapWindow(window);
  NoteFrameTimes(true, written);
#ifndef __EMSCRIPTEN__
  if (!offscreen && options.vsync) Pace();  // the browser's frame callback paces itself
#endif
}

std::chrono::steady_clock::duration Display::Impl::WriteScreenshots(const std::vector<std::string>& paths) {
  if (paths.empty()) return {};
  // The frame is finished first so that the PNG's encoding is all that is left out of it.
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  for (const auto& path : paths) WriteScreenshot(path);
  return std::chrono::steady_clock::now() - start;
}

void Display::Impl::NoteFrameTimes(bool inFrame, std::chrono::steady_clock::duration screenshots) {
  // Taken after the swap, where a software rasteriser finishes the frame; writing PNGs
  // is not drawing.
  const auto now = std::chrono::steady_clock::now() - screenshots;
  using Ms = std::chrono::duration<double, std::milli>;
  stats.drawMs.Add(Ms(now - drawStarted).count());
  if (inFrame && frameStarted) stats.workMs.Add(Ms(now - frameStart).count());
  frameStarted = false;
}

void Display::Impl::Pace() {
  // A swap that waits for the display already paces the frames; without one (no vsync,
  // or a virtual display) this keeps the loop near the refresh rate instead of spinning.
  auto target = lastSwap + framePeriod * 95 / 100;
  auto now = std::chrono::steady_clock::now();
  if (now < target) {
    std::this_thread::sleep_until(target);
    // A sleep may overrun, so the next period is measured from the actual wake-up; lost time is
    // not made up with shorter frames.
    now = std::chrono::steady_clock::now();
  }
  lastSwap = now;
}

std::unique_ptr<Display> Display::Open(World& world, const DisplayOptions& options) {
  auto attempt = [&](bool offscreen, std::string& error) -> std::unique_ptr<Impl> {
    auto impl = std::make_unique<Impl>();
    impl->world = &world;
    impl->options = options;
    if (!impl->Start(offscreen, error)) return nullptr;
    return impl;
  };
  std::string error;
  std::unique_ptr<Impl> impl = attempt(options.offscreen, error);
  if (!impl && !options.offscreen) {
    Log::Warning(fmt::format("no window ({}); drawing offscreen instead", error));
    error.clear();
    impl = attempt(true, error);
  }
  if (!impl) {
    Log::Error(fmt::format("cannot open a display: {}", error));
    return nullptr;
  }
  Impl* raw = impl.get();
  raw->drawHook = world.AddHook(FramePhase::Draw, "render", [raw] { raw->DrawFrame(); });
  // A window draws every frame: the whole frame's work is timed from its first phase.
  // (Offscreen, only the frames a screenshot asks for are drawn.)
  if (!raw->offscreen)
    raw->frameStartHook = world.AddHook(FramePhase::Input, "render", [raw] {
      raw->frameStart = std::chrono::steady_clock::now();
      raw->frameStarted = true;
    });
  if (!raw->offscreen) {
    raw->inputQueue = std::make_shared<LiveInputQueue>();
    world.Service<Input>().SetSource(std::make_unique<LiveInputSource>(raw->inputQueue));
  }
  Log::Info(fmt::format("display open: {}x{} {}, {}, {}x multisampling{}, shadows {}, render scale {:.3g}", raw->width,
                        raw->height, raw->offscreen ? "offscreen" : "window", raw->glVersion, raw->multisamples,
                        raw->edgeFiltered ? " and an edge filter" : "", raw->options.shadows ? "on" : "off",
                        RenderScale()));
  return std::unique_ptr<Display>(new Display(std::move(impl)));
}

Display::Display(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Display::~Display() {
  // Runs while impl_ still exists. The source is detached only if it is still a live one, so a
  // source set by someone else in the meantime stays.
  if (impl_ && impl_->inputQueue)
    if (auto* input = impl_->world->FindService<Input>())
      if (dynamic_cast<LiveInputSource*>(input->source())) input->SetSource(nullptr);
}

bool Display::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: impl_->closed = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) impl_->closed = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) impl_->UpdateSize();
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat && !impl_->offscreen) {
          impl_->fullscreen = !impl_->fullscreen;
          SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        break;
      default: break;
    }
    if (impl_->inputQueue) {
      int w = 0, h = 0;
      SDL_GetWindowSize(impl_->window, &w, &h);
      // Positions come in window points; the screen is in pixels (more of them on a
      // high-density display).
      const float pixelsPerPoint = w > 0 && impl_->width > 0 ? static_cast<float>(impl_->width) / w : 1.0f;
      impl_->inputQueue->Push(e, w, h, pixelsPerPoint);
    }
  }
  return !impl_->closed;
}

void Display::RequestScreenshot(std::string path) { impl_->pendingScreenshots.push_back(std::move(path)); }

bool Display::DrawAndSaveNow(const std::string& path) {
  impl_->Render();
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  bool ok = impl_->WriteScreenshot(path);
  const auto writing = std::chrono::steady_clock::now() - start;
  SDL_GL_SwapWindow(impl_->window);
  impl_->NoteFrameTimes(false, writing);
  return ok;
}

std::string Display::RenderSummaryJson() const {
  const char* antialiasing = impl_->edgeFiltered ? "edge filter" : impl_->multisamples > 1 ? "multisample" : "none";
  std::string json = impl_->stats.Json(ModelsLoaded(), impl_->multisamples, impl_->options.shadows, antialiasing);
  // The frame times mean little without what drew them and how many pixels it drew.
  json.pop_back();
  return json + fmt::format(", \"renderer\": {}, \"renderScale\": {:.3g}}}", JsonQuoted(impl_->glVersion),
                            RenderScale());
}

int Display::width() const { return impl_->width; }
int Display::height() const { return impl_->height; }
bool Display::offscreen() const { return impl_->offscreen; }
const std::string& Display::glVersion() const { return impl_->glVersion; }

}  // namespace engine
