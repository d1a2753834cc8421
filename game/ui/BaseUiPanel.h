#pragma once
// A panel is shown exactly when its own scene object is active. Concrete panels return
// their id from type() and override the hooks for their side effects.
#include "engine/core/SceneObject.h"
#include "game/ui/IUiPanel.h"

namespace Velmora::Orvel::Scripts {

template <class T>
class BaseUiPanel : public engine::Component, public IUiPanel<T> {
 public:
  // The object's own flag, whatever its parents say.
  bool IsShow() const override { return sceneObject().activeSelf(); }
  void Show() override { sceneObject().SetActive(true); }
  void Hide() override { sceneObject().SetActive(false); }
  void BeforeShow() override {}
  void AfterShow() override {}
  void BeforeHide() override {}
  void AfterHide() override {}
};

}  // namespace Velmora::Orvel::Scripts
