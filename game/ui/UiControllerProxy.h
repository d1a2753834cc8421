#pragma once
// The panel controller base: a table from panel id to panel, filled once at creation, and
// show/hide walks that wrap each change in the panel's before/after hooks.
//
// Every walk runs over its own list of ids and tests each panel's shown state when it
// reaches it, so hooks may call Show and Hide again: the nested call runs to completion
// and the outer walk skips what it already did.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "game/ui/IUiPanel.h"

namespace Velmora::Orvel::Scripts {

template <class C, class T>
class UiControllerProxy : public engine::Component {
 public:
  UiControllerProxy() = default;
  // The table is rebuilt by the copy's own set-up.
  UiControllerProxy(const UiControllerProxy& o) : engine::Component(o) {}

  // The world's controller, set by its creation-time set-up; nullptr before it and once it
  // is gone. The form without a world is for callers with none in hand.
  static C* instance(const engine::World& world) { return engine::WorldInstance<C>::In(world); }
  static C* instance() { return engine::WorldInstance<C>::InCurrent(); }

  void Show(T panel, bool hideOther = true) { Show(hideOther, panel, {}); }
  void Show(T panel, const std::vector<T>& other) { ShowWalk(GetPanels(panel, other)); }
  void Show(bool hideOther, T panel, const std::vector<T>& misc) {
    const auto named = GetPanels(panel, misc);
    ShowWalk(named);
    if (!hideOther) return;
    std::vector<T> others;
    for (const auto& entry : _uiDict)
      if (std::find(named.begin(), named.end(), entry.id) == named.end()) others.push_back(entry.id);
    HidePanel(others);
  }
  void Hide(T panel, const std::vector<T>& misc = {}) { HidePanel(GetPanels(panel, misc)); }

  // The registered panel of an id, or nullptr.
  IUiPanel<T>* GetPanel(T id) const {
    for (const auto& entry : _uiDict)
      if (entry.id == id) return entry.alive() ? entry.panel : nullptr;
    return nullptr;
  }

  void OnCreate() override { SetUp(); }

 protected:
  virtual void Init() = 0;

  // Creation-time set-up: become the singleton, then register the panels.
  virtual void SetUp() {
    engine::WorldInstance<C>::Set(world(), dynamic_cast<C*>(this));
    Init();
  }

  // A second registration of an id is ignored: the first panel keeps it.
  void RegisterPanel(T panel, IUiPanel<T>* ui) {
    if (!ui) return;
    for (const auto& entry : _uiDict)
      if (entry.id == panel) return;
    auto* component = dynamic_cast<engine::Component*>(ui);
    _uiDict.push_back(Entry{panel, ui, engine::Handle<engine::Component>(component), component != nullptr});
  }

  struct Entry {
    T id;
    IUiPanel<T>* panel;
    // A panel that is a component and has been destroyed is treated as unregistered; one
    // that is not a component lives as long as its owner keeps it.
    engine::Handle<engine::Component> life;
    bool watched = false;
    bool alive() const { return !watched || life.alive(); }
  };
  std::vector<Entry> _uiDict;  // in registration order

 private:
  static std::vector<T> GetPanels(T p1, const std::vector<T>& other) {
    std::vector<T> set{p1};
    for (const T& id : other)
      if (std::find(set.begin(), set.end(), id) == set.end()) set.push_back(id);
    return set;
  }

  void ShowWalk(const std::vector<T>& panels) {
    for (const T& id : panels) {
      auto* p = GetPanel(id);
      if (!p || p->IsShow()) continue;
      p->BeforeShow();
      p->Show();
      p->AfterShow();
    }
  }

  void HidePanel(const std::vector<T>& panels) {
    for (const T& id : panels) {
      auto* p = GetPanel(id);
      if (!p || !p->IsShow()) continue;
      p->BeforeHide();
      p->Hide();
      p->AfterHide();
    }
  }
};

}  // namespace Velmora::Orvel::Scripts
