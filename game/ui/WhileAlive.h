#pragma once
// A UI listener that calls a component's method only while the component lives. A button
// keeps its listeners for as long as it exists, and it may outlive the component that
// registered them (a component can be destroyed on its own).
//
//   button->AddClickListener(WhileAlive<&PanelEnd::OnClickRestart>(this));
#include <functional>

#include "engine/core/Handle.h"

template <auto Method, class C>
std::function<void()> WhileAlive(C* owner) {
  return [self = engine::Handle<C>(owner)] {
    if (auto* c = self.get()) (c->*Method)();
  };
}
