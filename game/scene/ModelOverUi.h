#pragma once
// Shows 3D models on a UI element: after every frame's updates it puts the element's own
// transform in front of `camera`, where that camera sees the element's pivot, scaled so
// that one local unit covers one canvas unit on screen. Models made children of the
// element (on a layer only that camera draws, over the UI) then appear on it at their
// local scale in canvas units: a unit cube scaled by 80 covers 80 canvas units.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

class ModelOverUi : public engine::Component {
  ENGINE_COMPONENT(ModelOverUi)
 public:
  engine::Handle<engine::Camera> camera;
  float distance = 40;  // world units in front of the camera (far: little perspective)
  // Turned this much (Euler degrees) from facing the camera square on, so that the
  // models show their depth.
  engine::Vec3 tilt{-20, 35, 0};

  void Place();
  void OnEnable() override { Place(); }
  void OnAfterUpdate() override { Place(); }
};
