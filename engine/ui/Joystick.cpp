/*
 * Follows one finger by its pointer id and turns its distance from a centre into a stick vector.
 * Pointer-down fixes the centre and claims the finger. After that OnUpdate polls the UI system for
 * the position instead of waiting for drag events, and Track updates both the vector and the knob.
 * Release, reached from pointer-up, polling or OnDisable, zeroes the input.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Joystick::OnCreate() {
  input_ = {0, 0};
  touched_ = false;
  if (hideUntilTouched && background) background->sceneObject().SetActive(false);
}

// Again here for a joystick added at run time, whose fields are set after its creation.
void Joystick::OnFirstFrame() {
  // The touched_ test keeps the ring visible when a finger went down before the first frame.
  if (hideUntilTouched && background && !touched_) background->sceneObject().SetActive(false);
}

void Joystick::OnPointerDown(const PointerEvent& event) {
  if (touched_) return;  // one finger steers at a time
  touched_ = true;
  pointerId_ = event.pointerId;
  if (RectTransform* bg = background.get()) {
    bg->sceneObject().SetActive(true);
    if (moveToTouch) bg->MovePivotTo(event.position.x, event.position.y);
    // Read after the move, so the centre is where the ring now stands. It comes from the rectangle
    // because the pivot need not be in the middle.
    const UiRect r = bg->WorldRect();
    center_ = {r.centerX(), r.centerY()};
  } else {
    center_ = event.position;
  }
  Track(event.position);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
  if (!touched_ || event.pointerId != pointerId_) return;
  // An element above that takes the drag also sends pointer-up; the finger is still
  // down then, and keeps steering.
  if (world().Service<UiSystem>().IsPointerDown(pointerId_)) return;
  Release();
}

void Joystick::OnUpdate() {
  if (!touched_) return;
  auto& ui = world().Service<UiSystem>();
  Vec2 position;
  if (!ui.IsPointerDown(pointerId_) || !ui.PointerPosition(pointerId_, position)) {
    Release();
    return;
  }
  Track(position);
}

void Joystick::OnDisable() {
  if (touched_) Release();
}

float Joystick::RadiusPixels() const {
  if (RectTransform* bg = background.get()) {
    const UiRect r = bg->WorldRect();
    return std::min(r.width, r.height) * 0.5f;
  }
  // The absolute value keeps the radius positive under a mirrored (negative) scale.
  return fallbackRadius * std::fabs(world().Service<UiSystem>().FrameOf(sceneObject()).scaleX);
}

void Joystick::Track(Vec2 position) {
  const float radius = RadiusPixels();
  Vec2 offset = radius > 0 ? (position - center_) / radius : Vec2{0, 0};
  const float length = glm::length(offset);
  // Over-long offsets keep their direction: with radius 100, a finger 120 right and 160 up gives
  // (1.2, 1.6), length 2, which becomes (0.6, 0.8).
  if (length > 1) offset /= length;
  if (length < deadZone) offset = {0, 0};
  input_ = offset;
  if (RectTransform* h = handle.get()) {
    // Uses the offset after the dead zone, so the knob rests at the centre while the input reads
    // 0.
    const Vec2 knob = center_ + offset * radius * handleRange;
    h->MovePivotTo(knob.x, knob.y);
  }
}

void Joystick::Release() {
  touched_ = false;
  input_ = {0, 0};
  if (RectTransform* h = handle.get()) h->MovePivotTo(center_.x, center_.y);
  if (hideUntilTouched && background) background->sceneObject().SetActive(false);
}

}  // namespace engine
