#pragma once
// Plays the truck's timeline on the key 2 and the camera's on the key 1 (top row); when
// both go down in one frame, the truck's.
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class TimelineControl : public engine::Component {
  ENGINE_COMPONENT(TimelineControl)
 public:
  // Set by the scene.
  engine::Handle<engine::TimelinePlayer> TruckPlayableTrack;
  engine::Handle<engine::TimelinePlayer> CameraPlayableTrack;

  void OnUpdate() override;
};
