#pragma once
// Turns pointer samples into UI pointer events: press, drag after the threshold, release
// and click, routed as PointerHandlers.h describes. Targets are held by handles and
// checked after every handler, since a handler may destroy or deactivate them.
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerSample.h"

namespace engine {

class UiSystem;

class UiEventRouter {
 public:
  explicit UiEventRouter(UiSystem& ui) : ui_(&ui) {}

  void Process(const std::vector<PointerSample>& samples);
  // A wheel turn at a screen point: to the nearest scroll handler under it.
  void Scroll(Vec2 position, Vec2 notches);

  bool IsOverUi(int pointerId) const;
  bool IsDown(int pointerId) const;
  bool Position(int pointerId, Vec2& position) const;

 private:
  struct Pointer {
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Handle<SceneObject> hit;
    Handle<SceneObject> pressTarget;
    Handle<SceneObject> dragTarget;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool overUi = false;
  };

  void Press(int id, Vec2 position);
  void Move(int id, Vec2 position);
  void Release(int id);
  PointerEvent EventFor(int id, const Pointer& p, Vec2 delta) const;
  void UpdateHit(Pointer& p);

  UiSystem* ui_;
  std::map<int, Pointer> pointers_;
};

}  // namespace engine
