#pragma once
// Keeps a UI element over a point of the 3D scene: after every frame's updates its pivot
// moves to where the camera sees `target`'s position plus `offset` (world units). Behind
// the camera it stays where it was. With `keepInside` set it stays that far from the
// screen's sides (x) and top (y), as fractions of the screen, so that what rises from it
// stays on screen.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

class UiWorldAnchor : public engine::Component {
  ENGINE_COMPONENT(UiWorldAnchor)
 public:
  engine::Handle<engine::SceneObject> target;
  engine::Vec3 offset{0, 0, 0};
  engine::Handle<engine::Camera> camera;  // the main camera when unset
  engine::Vec2 keepInside{0, 0};

  void Place();
  void OnEnable() override { Place(); }
  void OnAfterUpdate() override { Place(); }
};
