#pragma once
// Shows that a sideways list goes on: a cue at the right edge while entries are cut off
// there, and one at the left edge once the list has been scrolled away from its start.
// The cues catch no pointer, so drags and the wheel reach the list beneath them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollView.h"

class ListScrollCue : public engine::Component {
  ENGINE_COMPONENT(ListScrollCue)
 public:
  engine::Handle<engine::ScrollView> list;
  engine::Handle<engine::SceneObject> startCue;
  engine::Handle<engine::SceneObject> endCue;
  float minimumHidden = 4;  // screen pixels cut off before a cue shows

  void OnAfterUpdate() override;
};
