#pragma once
// Relays the primary pointer to the notification centre, at most once a frame: a press
// as TOUCH_DOWN, every held frame after it as TOUCH_MOVE, the release as TOUCH_UP.
// Nothing is sent while the pointer is over the UI, or while Global's StopInputEvent is
// set. Positions are not carried: listeners read the pointer from the input themselves.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

class InputEventManager : public engine::Component {
  ENGINE_COMPONENT(InputEventManager)
 public:
  // The relay made on first request, on an object "InputEventManager" that survives
  // scene loads. A relay placed in a scene is not this one.
  static InputEventManager* Instance(engine::World& world);
  // For callers with no world in hand.
  static InputEventManager* Instance();

  void OnUpdate() override;

 private:
  // One per world, kept in its store.
  static engine::Handle<InputEventManager>& _instance(engine::World& world);
};
