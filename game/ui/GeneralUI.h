#pragma once
// A details page (ours tells how to play) with a button that opens it and one that
// closes it. The first one set up in the process opens by itself; after a restart it
// stays closed.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

class GeneralUI : public engine::Component {
  ENGINE_COMPONENT(GeneralUI)
 public:
  engine::Handle<engine::Button> InButton;
  engine::Handle<engine::Button> OutButton;
  engine::Handle<engine::SceneObject> Details;

  void In();
  void Out();

  void OnCreate() override;
  void OnFirstFrame() override;
};
