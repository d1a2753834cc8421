#pragma once
// Runs the kit inside a world (world.Service<KitRuntime>()): ticks it at the start of
// every frame, so its answers arrive on the main thread between frames, and gives it the
// game's UI to show its toasts, pages and authentication screen.
#include <memory>
#include <string>

#include "engine/core/World.h"

class KitOverlay;

class KitRuntime {
 public:
  explicit KitRuntime(engine::World& world);
  ~KitRuntime();
  KitRuntime(const KitRuntime&) = delete;
  KitRuntime& operator=(const KitRuntime&) = delete;

  KitOverlay& overlay() { return *overlay_; }

  // The text the personal-information page shows as the version.
  static std::string ApplicationVersion();

 private:
  void Tick();

  engine::World& world_;
  std::unique_ptr<KitOverlay> overlay_;
  engine::HookId hook_ = 0;
};
