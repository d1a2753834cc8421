#include "app/run/WebHost.h"

#include <emscripten.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/run/FlowLookup.h"
#include "app/run/GameApp.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/Game.h"
#include "game/ui/PanelPause.h"
#include "game/ui/PanelPlaying.h"

extern "C" void supermarket_link_sdl_audio_helpers();  // app/web/sdl_audio_helpers.js

namespace {

std::unique_ptr<GameApp> gApp;  // lives past main: the browser calls back into it

void Frame() {
  if (gApp->Step()) return;
  const int code = gApp->Finish();
  emscripten_cancel_main_loop();
  EM_ASM({ if (Module["onGameFinished"]) Module["onGameFinished"]($0); }, code);
}

}  // namespace

// Called by the page when its tab is hidden: a game being played pauses the way its pause
// button does, so the player comes back to the pause panel.
extern "C" EMSCRIPTEN_KEEPALIVE void WebTabHidden() {
  if (!gApp || !gApp->world()) return;
  using Velmora::Orvel::Scripts::PanelPlaying;
  if (auto* playing = gApp->world()->FindObjectOfType<PanelPlaying>()) playing->OnClickPause();
}

// Called when the tab shows again: the time it was away is not one long frame.
extern "C" EMSCRIPTEN_KEEPALIVE void WebTabShown() {
  if (gApp) gApp->ResetFrameClock();
}

// The game as the page's checks see it: its state, whether the pause panel shows, and
// where the player's cart is. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebStatus() {
  static std::string text;
  engine::World* world = gApp ? gApp->world() : nullptr;
  if (!world) return "{}";
  static std::unique_ptr<FlowLookup> flow;
  if (!flow) flow = std::make_unique<FlowLookup>(*world);
  auto* main = flow->get();
  const bool paused = world->FindObjectOfType<Velmora::Orvel::Scripts::PanelPause>() != nullptr;
  engine::Vec3 p{0, 0, 0};
  if (auto* player = world->Find("Player")) p = player->transform().position();
  text = fmt::format(R"({{"state":"{}","paused":{},"player":[{:.3f},{:.3f},{:.3f}],"frames":{}}})",
                     main ? ToString(main->GameState) : "none", paused, p.x, p.y, p.z, world->clock().frameCount());
  return text.c_str();
}

namespace {

// One shown element as JSON: its object's name, its label and its centre in screen pixels
// from the top left, as the page's pointer sees it.
template <class C>
void AppendElements(engine::World& world, const char* kind, std::string& out) {
  const float height = static_cast<float>(world.screen().height());
  for (auto* element : world.FindObjectsOfType<C>()) {
    const auto& object = element->sceneObject();
    auto* rect = object.template GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const auto r = rect->WorldRect();
    auto* label = object.template GetComponentInChildren<engine::TextLabel>();
    nlohmann::json row = {{"kind", kind}, {"name", object.name()}, {"text", label ? label->text : ""},
                          {"x", r.centerX()}, {"y", height - r.centerY()}};
    if (!out.empty()) out += ",";
    out += row.dump();
  }
}

}  // namespace

// The buttons and joysticks on screen, for the page's checks to tap.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebElements() {
  static std::string text;
  engine::World* world = gApp ? gApp->world() : nullptr;
  if (!world) return "[]";
  std::string rows;
  AppendElements<engine::Button>(*world, "button", rows);
  AppendElements<engine::Joystick>(*world, "joystick", rows);
  text = "[" + rows + "]";
  return text.c_str();
}

int RunInBrowser(AppOptions options) {
  supermarket_link_sdl_audio_helpers();
  // The page's files are packed at /assets.
  setenv("SUPERMARKET_ASSETS", "/assets", 0);
  const bool headless = options.headless;
  gApp = std::make_unique<GameApp>(std::move(options));
  if (auto failed = gApp->Start()) return *failed;
  if (headless) {
    // Nothing to draw and nobody to wait for: the run goes on to its end here.
    while (gApp->Step()) {
    }
    const int code = gApp->Finish();
    gApp.reset();
    return code;
  }
  gApp->SetPacedByHost(true);
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
