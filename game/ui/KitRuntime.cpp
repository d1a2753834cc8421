/*
 * Hooks into the frame loop to tick the world's kit, and lends it an overlay as its view whenever
 * it has none. The destructor removes the hook first, then clears the view only if it is still
 * this overlay.
 */
#include "game/ui/KitRuntime.h"

#include "engine/platform/App.h"
#include "game/ui/KitOverlay.h"
#include "game/ui/kit/Kit.h"

KitRuntime::KitRuntime(engine::World& world) : world_(world), overlay_(std::make_unique<KitOverlay>(world)) {
  hook_ = world_.AddHook(engine::FramePhase::AppServices, "kit", [this] { Tick(); });
  if (auto& k = kit::Kit::Get(world_); !k.view()) k.SetView(overlay_.get());
}

KitRuntime::~KitRuntime() {
  world_.RemoveHook(hook_);
  if (auto* k = kit::Kit::Installed(world_); k && k->view() == overlay_.get()) k->SetView(nullptr);
}

void KitRuntime::Tick() {
  auto& k = kit::Kit::Get(world_);
  // A kit installed with a view of its own (tests) keeps it.
  if (!k.view()) k.SetView(overlay_.get());
  k.Tick();
}

std::string KitRuntime::ApplicationVersion() { return engine::App::version(); }
