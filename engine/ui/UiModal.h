#pragma once
// Marks a dialog or a page: while one is active, toasts wait behind it (they keep their
// time but are not drawn), so that a message never covers what the player must read.
#include "engine/core/Component.h"

namespace engine {

class UiModal : public Component {
  ENGINE_COMPONENT(UiModal)
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
