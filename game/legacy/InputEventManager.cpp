/*
 * Turns the frame's mouse or touch state into at most one event: OnUpdate checks the stop flag,
 * reads the pointer, asks the UI about it and then dispatches through EventStruct. Instance()
 * makes the component that does this and remembers it in a per-world handle.
 */
#include "game/legacy/InputEventManager.h"

#include <optional>

#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/legacy/EventStruct.h"
#include "game/legacy/Global.h"

namespace {

struct PointerPhase {
  GameEvent event;
  int pointerId;
};

// The mouse's first button when it is in use, else the first finger. Pressed wins over
// held, held over released, so a click inside one frame gives only the press.
std::optional<PointerPhase> ReadPrimaryPointer(const engine::Input& input) {
  constexpr int kMouse = engine::UiSystem::kMousePointerId;
  if (input.MouseButtonDown(0)) return PointerPhase{GameEvent::TOUCH_DOWN, kMouse};
  if (input.MouseButtonHeld(0)) return PointerPhase{GameEvent::TOUCH_MOVE, kMouse};
  if (input.MouseButtonUp(0)) return PointerPhase{GameEvent::TOUCH_UP, kMouse};
  // Touches count only in frames where button 0 is neither pressed, held nor released. The front()
  // below relies on this check.
  if (!input.hasRealTouches()) return std::nullopt;
  const engine::Touch& first = input.touches().front();
  switch (first.phase) {
    case engine::TouchPhase::Began: return PointerPhase{GameEvent::TOUCH_DOWN, first.fingerId};
    // A resting finger counts as a move too, as a held mouse button does.
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary: return PointerPhase{GameEvent::TOUCH_MOVE, first.fingerId};
    case engine::TouchPhase::Ended: return PointerPhase{GameEvent::TOUCH_UP, first.fingerId};
  }
  return std::nullopt;
}

}  // namespace

engine::Handle<InputEventManager>& InputEventManager::_instance(engine::World& world) {
  static engine::WorldStatic<engine::Handle<InputEventManager>> relay;
  return relay.In(world);
}

InputEventManager* InputEventManager::Instance(engine::World& world) {
  // A handle whose component is gone gives null, so a new relay is made and stored in its place.
  if (auto* relay = _instance(world).get()) return relay;
  auto* object = world.CreateObject("InputEventManager");
  world.MarkSurvivesLoad(object);
  auto* relay = object->AddComponent<InputEventManager>();
  _instance(world) = relay;
  return relay;
}

InputEventManager* InputEventManager::Instance() {
  auto* world = engine::World::CurrentOrNull();
  return world ? Instance(*world) : nullptr;
}

void InputEventManager::OnUpdate() {
  if (Global::Values(world()).StopInputEvent) return;
  auto phase = ReadPrimaryPointer(world().Service<engine::Input>());
  if (!phase) return;
  // Asked afresh each frame, with the id of the pointer that gave the phase. Without a UI system
  // the test is skipped and the event goes out.
  if (auto* ui = world().FindService<engine::UiSystem>(); ui && ui->IsPointerOverUi(phase->pointerId)) return;
  EventStruct::Dispath(world(), EventCallBack(phase->event));
  if (phase->event == GameEvent::TOUCH_DOWN) engine::Log::Info("点击");
}
