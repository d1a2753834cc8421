#pragma once
// The age-rating notice over the start screen. It pops in, and its button closes it;
// while it is open a drag over the start screen does not start the game.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class AgeNotice : public engine::Component {
  ENGINE_COMPONENT(AgeNotice)
 public:
  engine::Handle<engine::Button> closeButton;

  void Close();
  void OnCreate() override;
};
