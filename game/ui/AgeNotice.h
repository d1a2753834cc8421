#pragma once
// The age-rating notice over the start screen. It pops in, and its button closes it;
// while it is open a drag over the start screen does not start the game. It shows once
// per run of the program: a restart (scene reload) sets it up closed.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldStatic.h"
#include "engine/ui/Button.h"

class AgeNotice : public engine::Component {
  ENGINE_COMPONENT(AgeNotice)
 public:
  engine::Handle<engine::Button> closeButton;
  // Whether a notice has been set up in this run; kept across scene loads.
  static inline engine::WorldStatic<bool> shown{false};

  void Close();
  void OnCreate() override;
};
