#pragma once
// The kit's screens drawn with the game's UI: toasts, scrollable agreement pages and
// the real-name authentication screen, on an overlay canvas above the game that
// survives scene reloads (the kit is not part of the scene).
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ui/kit/IKitView.h"

class KitOverlay : public kit::IKitView {
 public:
  static constexpr int kSortingOrder = 1000;
  static constexpr float kBodyFontSize = 28;
  static constexpr int kVisibleRows = 10;

  explicit KitOverlay(engine::World& world);

  void ShowToast(std::string_view text) override;
  void ShowTextPage(std::string_view title, std::string_view body) override;
  void ShowRealNameAuthentication(std::function<void()> onVerified, std::function<void()> onCancelled) override;

  // What is open now (nullptr when nothing is).
  engine::SceneObject* page() const { return page_.get(); }
  engine::SceneObject* authentication() const { return auth_.get(); }
  void ClosePage();

 private:
  engine::SceneObject* Root();

  engine::World& world_;
  engine::Handle<engine::SceneObject> root_;
  engine::Handle<engine::SceneObject> page_;
  engine::Handle<engine::SceneObject> auth_;
};
