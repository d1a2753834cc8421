#pragma once
// Ownership: canvases, rectangles and handlers are components of the scene; the system
// only lists the enabled canvases and toasts and owns the frame's draw list built from them.
//
// The UI of a world (world.Service<UiSystem>()): the canvases and toasts, the draw list
// of the frame, hit-testing and the pointer events, laid out on the world's screen.
//
// In the UiEvents phase it reads engine::Input's touches (the mouse is touch 0) and
// dispatches pointer events (see PointerHandlers.h). In the UiLayout phase the frame's
// draw list is due: canvases by sorting order, each in hierarchy order (children over
// parents), toasts last unless a dialog or page (UiModal) is shown. It is built when first read after that phase (the Draw stage, a
// screenshot, a test), so a headless frame that nobody draws does not pay for it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/PointerSample.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiParts.h"

namespace engine {

class Canvas;
class Toast;
class UiEventRouter;
class UiModal;

class UiSystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  World& world() const { return *world_; }

  // --- screen: the world's (World::screen()), set by whoever owns the window -------------
  void SetScreenSize(float width, float height) { world_->screen().SetSize(width, height); }
  float screenWidth() const { return static_cast<float>(world_->screen().width()); }
  float screenHeight() const { return static_cast<float>(world_->screen().height()); }

  // --- drawing --------------------------------------------------------------------------
  // Rebuilds the draw list from the scene as it is now and returns it.
  const UiDrawList& BuildDrawList();
  // The frame's list, built on the first read after the UiLayout stage from the scene as
  // it is then; otherwise the one the latest BuildDrawList made.
  const UiDrawList& drawList() const;

  // --- layout and hit-testing --------------------------------------------------------------
  // Where an object sits on screen: inside its canvas, or at scale 1 over the whole
  // screen when it has none.
  UiFrame FrameOf(const SceneObject& object) const;
  // The frame the children of `parent` are placed in (UiFrame::ForChild), from the
  // parent's own frame, FrameOf(parent): cut to the parent where it masks them. For a walk
  // over an object's children without walking up to the canvas from each.
  UiFrame ChildrenFrame(const SceneObject& parent, const UiFrame& parentFrame) const;
  // The topmost raycast target under a screen point, or nullptr.
  SceneObject* Raycast(float x, float y) const;
  // Every raycast target under a screen point, topmost first.
  std::vector<SceneObject*> RaycastAll(float x, float y) const;
  bool IsPointOverUi(float x, float y) const { return Raycast(x, y) != nullptr; }
  // The table of component types the UI's walks and its pointer events share.
  const UiKinds& kinds() const { return kinds_; }

  // --- pointers ------------------------------------------------------------------------------
  // The mouse reaches the UI as touch 0 (see engine::Input).
  static constexpr int kMousePointerId = 0;
  float dragThreshold = 10;  // screen pixels from the press before a drag begins
  // Whether this pointer was over a UI element at its latest position. A released pointer
  // keeps its answer until the next UiEvents stage.
  bool IsPointerOverUi(int pointerId) const;
  // Whether the pointer is held down, and where it is (false / unchanged when unknown).
  bool IsPointerDown(int pointerId) const;
  bool PointerPosition(int pointerId, Vec2& position) const;
  // Runs one round of pointer events from these samples (the UiEvents stage does this
  // with engine::Input's touches).
  void ProcessPointers(const std::vector<PointerSample>& samples);

  // --- registration (Canvas and Toast do this themselves) ----------------------------------
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  void RegisterToast(Toast& toast);
  void UnregisterToast(Toast& toast);
  void RegisterModal(UiModal& modal);
  void UnregisterModal(UiModal& modal);
  // Whether a dialog or page is shown: toasts are not drawn then.
  bool IsModalShown() const;
  // The first registered (enabled, active) toast display, or nullptr.
  Toast* FirstToast() const;
  // Root canvases in drawing order.
  std::vector<Canvas*> RootCanvases() const;

  // Visits every active element of every root canvas in drawing order, with its frame.
  // The visitor must leave the hierarchy as it is.
  void Walk(const std::function<void(SceneObject&, const UiFrame&)>& visit) const;

 private:
  void ReadInput();
  void Rebuild() const;  // the draw list from the scene as it is now
  UiFrame CanvasFrame(const Canvas& canvas) const;
  bool HasCanvasAbove(const SceneObject& object) const;
  // The frame of `object` laid out below `top` (exclusive; nullptr: from the root), whose
  // children are placed in `base`; `masks` tells whether `object` masks its children.
  UiFrame FrameBelow(const SceneObject& object, const SceneObject* top, const UiFrame& base, bool& masks) const;
  // Walk's order; `visit(object, frame, parts)`.
  template <class Visit>
  void VisitElements(Visit& visit) const;
  template <class Visit>
  void VisitBelow(SceneObject& object, const UiFrame& parent, Visit& visit) const;
  // The topmost target at or below `object` (placed in `parent`), in reverse drawing order.
  SceneObject* HitBelow(SceneObject& object, const UiFrame& parent, float x, float y) const;

  World* world_;
  UiKinds kinds_;
  mutable UiDrawList drawList_;
  mutable bool drawListDue_ = false;
  std::vector<Handle<Canvas>> canvases_;
  std::vector<Handle<Toast>> toasts_;
  std::vector<Handle<UiModal>> modals_;
  std::unique_ptr<UiEventRouter> router_;
  HookId eventsHook_ = 0;
  HookId drawHook_ = 0;
};

}  // namespace engine
