/*
 * Turns per-frame pointer samples into handler calls. Process compares each sample with the stored
 * record for its id and runs Press, Move or Release, which raycast for the element under the
 * pointer, look up its parents for a handler and call the matching components there. Targets
 * chosen at press are kept as handles in the record, so later events reach them wherever the
 * pointer goes. Handlers can change the scene and re-enter the router, which is why state is
 * updated before calls and looked up again after them. Wheel turns bypass the records.
 */
#include "engine/ui/UiEventRouter.h"

#include <set>

#include "engine/core/World.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The component as an H, asking dynamic_cast only of pointer handlers: most components
// of a UI element (its rectangle, its image) are none.
template <class H>
H* AsHandler(Component& c, const UiKinds& kinds) {
  return kinds.Of(c) & UiKinds::kHandler ? dynamic_cast<H*>(&c) : nullptr;
}

template <class H>
bool HasHandler(const SceneObject& object, const UiKinds& kinds) {
  // Disabled components don't count, so an object whose only handler is disabled is passed over
  // and the event climbs on to its parents.
  for (auto& c : object.components())
    if (!c->IsDestroyed() && c->isActiveAndEnabled() && AsHandler<H>(*c, kinds)) return true;
  return false;
}

template <class H>
SceneObject* FindHandler(SceneObject* from, const UiKinds& kinds) {
  for (SceneObject* o = from; o; o = o->parent())
    if (HasHandler<H>(*o, kinds)) return o;
  return nullptr;
}

SceneObject* FindDragTarget(SceneObject* from, const UiKinds& kinds) {
  // Either interface is enough, so a nearer object with only a drag handler wins over a parent
  // that handles begin-drag.
  for (SceneObject* o = from; o; o = o->parent())
    if (HasHandler<BeginDragHandler>(*o, kinds) || HasHandler<DragHandler>(*o, kinds)) return o;
  return nullptr;
}

// Calls `call` on every enabled H of the target, stopping if the target dies on the way.
template <class H, class Fn>
void Execute(const Handle<SceneObject>& target, const UiKinds& kinds, const char* where, Fn call) {
  SceneObject* object = target.get();
  if (!object || !object->activeInHierarchy()) return;
  const auto components = object->components();  // handlers may add or remove components
  for (auto& c : components) {
    // Checked before each component, since the previous handler may have destroyed or deactivated
    // the target.
    if (!target || !target->activeInHierarchy()) return;
    if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
    if (auto* h = AsHandler<H>(*c, kinds)) World::Guarded(where, [&] { call(*h); });
  }
}

}  // namespace

void UiEventRouter::Scroll(Vec2 position, Vec2 notches) {
  SceneObject* hit = ui_->Raycast(position.x, position.y);
  Handle<SceneObject> target = FindHandler<ScrollHandler>(hit, ui_->kinds());
  // Empty when nothing is under the pointer or no object up the chain takes scrolling.
  if (!target) return;
  PointerEvent e;
  e.pointerId = UiSystem::kMousePointerId;
  e.position = position;
  e.hit = hit;
  e.scrollDelta = notches;
  Execute<ScrollHandler>(target, ui_->kinds(), "UI scroll", [&](ScrollHandler& h) { h.OnScroll(e); });
}

void UiEventRouter::Process(const std::vector<PointerSample>& samples) {
  // Pointers released last round have answered their last over-UI question.
  for (auto it = pointers_.begin(); it != pointers_.end();) it = it->second.down ? std::next(it) : pointers_.erase(it);

  std::set<int> seen;
  for (const PointerSample& s : samples) {
    seen.insert(s.pointerId);
    const Vec2 position{s.x, s.y};
    auto it = pointers_.find(s.pointerId);
    const bool known = it != pointers_.end() && it->second.down;
    switch (s.phase) {
      case PointerPhase::Began:
        // Ends the old press first, so its target gets pointer-up and any end-drag before the
        // record is reset.
        if (known) Release(s.pointerId);  // the source missed a release
        Press(s.pointerId, position);
        break;
      case PointerPhase::Held:
        if (known)
          Move(s.pointerId, position);
        else
          Press(s.pointerId, position);
        break;
      case PointerPhase::Ended:
        if (known)
          Move(s.pointerId, position);
        else
          Press(s.pointerId, position);  // pressed and released within one frame
        // The Move or Press before this brings the record to the final position, which the click
        // test in Release depends on.
        Release(s.pointerId);
        break;
    }
  }
  // A pointer the source no longer reports is released where it was last seen.
  std::vector<int> lost;
  // Ids are collected first because Release runs handlers that may change the map during the loop.
  for (auto& [id, p] : pointers_)
    if (p.down && !seen.count(id)) lost.push_back(id);
  for (int id : lost) Release(id);
}

void UiEventRouter::UpdateHit(Pointer& p) {
  SceneObject* hit = ui_->Raycast(p.position.x, p.position.y);
  p.hit = Handle<SceneObject>(hit);
  p.overUi = hit != nullptr;
}

PointerEvent UiEventRouter::EventFor(int id, const Pointer& p, Vec2 delta) const {
  PointerEvent e;
  e.pointerId = id;
  e.position = p.position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.hit = p.hit;
  e.pressed = p.pressTarget;
  e.dragged = p.dragTarget;
  e.dragging = p.dragging;
  return e;
}

void UiEventRouter::Press(int id, Vec2 position) {
  Pointer& p = pointers_[id];
  // Clears what the previous press of this id left behind, such as its targets and drag state.
  p = Pointer{};
  p.down = true;
  p.position = p.pressPosition = position;
  UpdateHit(p);
  SceneObject* hit = p.hit.get();
  if (!hit) return;
  p.eligibleForClick = true;
  p.dragTarget = Handle<SceneObject>(FindDragTarget(hit, ui_->kinds()));
  SceneObject* down = FindHandler<PointerDownHandler>(hit, ui_->kinds());
  // Without a pointer-down handler the click handler becomes the press target; otherwise Release
  // would have nothing to match and a click-only element would never be clicked.
  p.pressTarget = Handle<SceneObject>(down ? down : FindHandler<PointerClickHandler>(hit, ui_->kinds()));
  if (down) {
    const PointerEvent e = EventFor(id, p, {0, 0});
    Execute<PointerDownHandler>(Handle<SceneObject>(down), ui_->kinds(), "OnPointerDown",
                                [&](PointerDownHandler& h) { h.OnPointerDown(e); });
  }
}

void UiEventRouter::Move(int id, Vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Taken before the stored position is overwritten; UpdateHit then needs the new one.
  const Vec2 delta = position - it->second.position;
  it->second.position = position;
  UpdateHit(it->second);
  Pointer& p = it->second;

  bool begun = false;
  // Measured from the press point, not per step: with a threshold of 10, steps of 4 pixels in a
  // line begin the drag on the third, at 12. That event's delta is still only 4.
  if (!p.dragging && p.dragTarget && glm::length(position - p.pressPosition) >= ui_->dragThreshold) {
    p.dragging = true;
    begun = true;
    // Another element took the pointer: the pressed element lets go and gets no click.
    if (p.pressTarget && !(p.pressTarget == p.dragTarget)) {
      const PointerEvent up = EventFor(id, p, delta);
      Execute<PointerUpHandler>(p.pressTarget, ui_->kinds(), "OnPointerUp",
                                [&](PointerUpHandler& h) { h.OnPointerUp(up); });
      // Keeps Release from sending a second pointer-up. The begin-drag event is built after this,
      // so its pressed field is empty.
      p.pressTarget.Reset();
    }
    p.eligibleForClick = false;
    const PointerEvent e = EventFor(id, p, delta);
    Execute<BeginDragHandler>(p.dragTarget, ui_->kinds(), "OnBeginDrag",
                              [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
  }
  // Handlers above may have released or replaced this pointer's record.
  it = pointers_.find(id);
  if (it == pointers_.end() || !it->second.down) return;
  Pointer& q = it->second;
  // The movement that begins a drag also sends the first drag event; after that, a pointer that
  // rests sends none.
  if (q.dragging && (begun || delta.x != 0 || delta.y != 0)) {
    const PointerEvent e = EventFor(id, q, delta);
    Execute<DragHandler>(q.dragTarget, ui_->kinds(), "OnDrag", [&](DragHandler& h) { h.OnDrag(e); });
  }
}

void UiEventRouter::Release(int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end() || !it->second.down) return;
  Pointer p = it->second;  // a copy: handlers may press this pointer id again
  // Cleared before any handler runs, so a nested Release of this id returns at once. The record
  // itself stays until the next Process, so position and over-UI queries still work after the
  // release.
  it->second.down = false;
  const PointerEvent e = EventFor(id, p, {0, 0});
  if (p.pressTarget) {
    Execute<PointerUpHandler>(p.pressTarget, ui_->kinds(), "OnPointerUp",
                              [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // Cast again because the pointer-up handlers may have changed what lies under the pointer.
    SceneObject* hit = ui_->Raycast(p.position.x, p.position.y);
    SceneObject* clickTarget = hit ? FindHandler<PointerClickHandler>(hit, ui_->kinds()) : nullptr;
    // The nearest click handler must be the press target itself: if a child took pointer-down and
    // only its parent handles clicks, no click is sent.
    if (p.eligibleForClick && clickTarget && p.pressTarget == clickTarget)
      Execute<PointerClickHandler>(p.pressTarget, ui_->kinds(), "OnPointerClick",
                                   [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  }
  if (p.dragging && p.dragTarget)
    Execute<EndDragHandler>(p.dragTarget, ui_->kinds(), "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(e); });
}

bool UiEventRouter::IsOverUi(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.overUi;
}

bool UiEventRouter::IsDown(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.down;
}

bool UiEventRouter::Position(int pointerId, Vec2& position) const {
  auto it = pointers_.find(pointerId);
  // An unknown id leaves the caller's position untouched.
  if (it == pointers_.end()) return false;
  position = it->second.position;
  return true;
}

}  // namespace engine
