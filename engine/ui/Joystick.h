#pragma once
// An on-screen stick. Put it on an element whose raycast-target image covers the touch
// area. Where a finger goes down in the area, the background (ring) appears centred on
// it; the handle (knob, a child of the background) follows the finger, clamped to the
// background's radius times handleRange. Horizontal and Vertical are the finger's
// offset over that radius, -1..1 (right and up positive), and 0 again on release.
// The finger is followed until it lifts, also when an element above the joystick takes
// its drag (a touch area that starts the game on begin-drag).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Component, public PointerDownHandler, public PointerUpHandler {
  ENGINE_COMPONENT(Joystick)
 public:
  Handle<RectTransform> background;
  Handle<RectTransform> handle;
  float handleRange = 1;
  float deadZone = 0;  // offsets below this fraction of the radius read as 0
  bool hideUntilTouched = true;
  bool moveToTouch = true;      // the background jumps to where the finger goes down
  float fallbackRadius = 100;   // canvas units, when there is no background

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vec2 Direction() const { return input_; }
  bool touched() const { return touched_; }
  int pointerId() const { return pointerId_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Track(Vec2 position);
  void Release();
  float RadiusPixels() const;

  Vec2 input_{0, 0};
  Vec2 center_{0, 0};
  int pointerId_ = -1;
  bool touched_ = false;
};

}  // namespace engine
