/*
 * Lays out, draws and hit-tests the UI of one world. Canvases, toasts and modals are listed by
 * handle; a walk starts from the sorted root canvases and passes a frame down the hierarchy, cut
 * at each enabled mask below the root. Drawing and RaycastAll share VisitElements, while Raycast
 * takes the same tree backwards, so a change to order or clipping in one must be matched in the
 * other and in FrameOf. Two world hooks drive it: one turns touches into router samples, the other
 * marks the draw list as due for the next read.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiModal.h"

namespace engine {
namespace {

template <class T>
void AddUnique(std::vector<Handle<T>>& list, T& item) {
  // Drops handles whose component is gone, so the list does not gather dead entries as scenes come
  // and go.
  std::erase_if(list, [](const Handle<T>& h) { return !h; });
  for (auto& h : list)
    if (h.get() == &item) return;
  list.emplace_back(&item);
}

template <class T>
void Remove(std::vector<Handle<T>>& list, T& item) {
  std::erase_if(list, [&](const Handle<T>& h) { return !h || h.get() == &item; });
}

bool Overlaps(const UiRect& a, const UiRect& b) {
  // The comparisons are strict, so rectangles that only share an edge, such as 0..10 and 10..20,
  // do not overlap.
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Where an element sits in its parent's frame: by its rectangle and its own scale.
UiFrame ElementFrame(const UiFrame& parent, const SceneObject& object, const UiParts& parts) {
  const Vec3& s = object.transform().localScale();
  return UiFrame::ForChild(parent, parts.rect, s.x, s.y);
}

bool Hits(const UiFrame& frame, float x, float y) {
  return frame.ScreenRect().Contains(x, y) && frame.InsideClip(x, y);
}

// Whether a point clearly outside a clip: then it is outside every clip cut from it. The
// margin covers the rounding of the cuts below (a few float steps), which may reach a
// hair past this clip's far edges.
bool ClearlyOutside(const UiRect& clip, float x, float y) {
  // The margin grows with the coordinates, as float rounding does: a clip spanning 0..1999 gets
  // 1e-4 * 2000 = 0.2 pixels.
  const auto margin = [](float lo, float hi) { return 1e-4f * (1 + std::fmax(std::fabs(lo), std::fabs(hi))); };
  const float mx = margin(clip.x, clip.xMax()), my = margin(clip.y, clip.yMax());
  return x < clip.x - mx || x > clip.xMax() + mx || y < clip.y - my || y > clip.yMax() + my;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(&world), router_(std::make_unique<UiEventRouter>(*this)) {
  world.Service<Input>();  // the pointer events come from its touches
  eventsHook_ = world.AddHook(FramePhase::UiEvents, "ui", [this] { ReadInput(); });
  drawHook_ = world.AddHook(FramePhase::UiLayout, "ui", [this] { drawListDue_ = true; });
}

// Both hooks capture `this`, so they must not outlive the system.
UiSystem::~UiSystem() {
  world_->RemoveHook(eventsHook_);
  world_->RemoveHook(drawHook_);
}

// --- registration --------------------------------------------------------------------------

void UiSystem::RegisterCanvas(Canvas& canvas) { AddUnique(canvases_, canvas); }
void UiSystem::UnregisterCanvas(Canvas& canvas) { Remove(canvases_, canvas); }
void UiSystem::RegisterToast(Toast& toast) { AddUnique(toasts_, toast); }
void UiSystem::UnregisterToast(Toast& toast) { Remove(toasts_, toast); }

void UiSystem::RegisterModal(UiModal& modal) { AddUnique(modals_, modal); }
void UiSystem::UnregisterModal(UiModal& modal) { Remove(modals_, modal); }

bool UiSystem::IsModalShown() const {
  for (auto& h : modals_)
    if (UiModal* m = h.get(); m && m->isActiveAndEnabled()) return true;
  return false;
}

Toast* UiSystem::FirstToast() const {
  for (auto& h : toasts_)
    if (Toast* t = h.get(); t && t->isActiveAndEnabled()) return t;
  return nullptr;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (auto& h : canvases_) {
    Canvas* c = h.get();
    // A canvas below another enabled canvas is skipped here because the walk reaches it as an
    // ordinary element of the upper one; listing it too would draw it twice.
    if (!c || !c->isActiveAndEnabled() || HasCanvasAbove(c->sceneObject())) continue;
    out.push_back(c);
  }
  // Ties fall back to the instance id, so the drawing order does not depend on the order in which
  // canvases were enabled.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->instanceId() < b->instanceId();
  });
  return out;
}

// --- layout --------------------------------------------------------------------------------

UiFrame UiSystem::CanvasFrame(const Canvas& canvas) const {
  return UiFrame::ForCanvas(screenWidth(), screenHeight(), canvas.ScaleFor(screenWidth(), screenHeight()));
}

bool UiSystem::HasCanvasAbove(const SceneObject& object) const {
  for (const SceneObject* o = object.parent(); o; o = o->parent())
    if (UiParts(*o, kinds_).hasCanvas()) return true;
  return false;
}

UiFrame UiSystem::FrameOf(const SceneObject& object) const {
  // Frames start at the topmost enabled canvas, or at the screen without one.
  const SceneObject* top = nullptr;
  const Canvas* canvas = nullptr;
  // The loop runs up to the root without stopping, so the last assignment, the topmost canvas,
  // wins.
  for (const SceneObject* o = &object; o; o = o->parent())
    if (const UiParts parts(*o, kinds_); parts.hasCanvas()) top = o, canvas = parts.canvas;
  // Without a canvas the frame keeps origin 0 and scale 1, so local units are screen pixels.
  UiFrame base;
  base.local = {0, 0, screenWidth(), screenHeight()};
  if (canvas) base = CanvasFrame(*canvas);
  // The topmost canvas takes the canvas frame as it is; its own rectangle and local scale play no
  // part.
  if (top == &object) return base;
  bool masks = false;
  return FrameBelow(object, top, base, masks);
}

// Recurses up to the object just below `top`, then composes the frames on the way back down. `top`
// must be an ancestor of `object` or null, since reaching it is what ends the recursion.
UiFrame UiSystem::FrameBelow(const SceneObject& object, const SceneObject* top, const UiFrame& base,
                             bool& masks) const {
  UiFrame parentFrame = base;
  if (object.parent() != top) {
    bool parentMasks = false;
    parentFrame = FrameBelow(*object.parent(), top, base, parentMasks);
    // A mask cuts what is below it, not itself.
    if (parentMasks) parentFrame.ClipToSelf();
  }
  const UiParts parts(object, kinds_);
  masks = parts.masks();
  return ElementFrame(parentFrame, object, parts);
}

UiFrame UiSystem::ChildrenFrame(const SceneObject& parent, const UiFrame& parentFrame) const {
  UiFrame frame = parentFrame;
  // The root canvas is where frames start: its mask cuts nothing, as in FrameOf.
  const UiParts parts(parent, kinds_);
  // A nested canvas is laid out like any other element, so its mask does cut its children.
  const bool root = parts.hasCanvas() && !HasCanvasAbove(parent);
  if (!root && parts.masks()) frame.ClipToSelf();
  return frame;
}

template <class Visit>
void UiSystem::VisitElements(Visit& visit) const {
  for (Canvas* canvas : RootCanvases()) {
    SceneObject& root = canvas->sceneObject();
    const UiFrame frame = CanvasFrame(*canvas);
    // The root needs no active check, as RootCanvases lists only active canvases. Its children get
    // the same uncut frame, whatever mask the root has.
    visit(root, frame, UiParts(root, kinds_));
    for (std::size_t i = 0; i < root.childCount(); ++i) VisitBelow(*root.child(i), frame, visit);
  }
}

template <class Visit>
void UiSystem::VisitBelow(SceneObject& object, const UiFrame& parent, Visit& visit) const {
  // activeSelf is enough: the walk comes down from an active root and never enters an inactive
  // object, so the ancestors are known to be active.
  if (!object.activeSelf()) return;
  const UiParts parts(object, kinds_);
  UiFrame frame = ElementFrame(parent, object, parts);
  visit(object, frame, parts);
  if (object.childCount() == 0) return;
  // The cut comes after the visit, so the element itself is seen with the clip it inherited and
  // only its children get the narrower one.
  if (parts.masks()) frame.ClipToSelf();
  for (std::size_t i = 0; i < object.childCount(); ++i) VisitBelow(*object.child(i), frame, visit);
}

void UiSystem::Walk(const std::function<void(SceneObject&, const UiFrame&)>& visit) const {
  auto each = [&](SceneObject& object, const UiFrame& frame, const UiParts&) { visit(object, frame); };
  VisitElements(each);
}

// --- drawing -------------------------------------------------------------------------------

const UiDrawList& UiSystem::drawList() const {
  // A const read may rebuild, which is why the list and its flag are mutable. Later reads return
  // the same list until the layout hook sets the flag again.
  if (drawListDue_) Rebuild();
  return drawList_;
}

const UiDrawList& UiSystem::BuildDrawList() {
  Rebuild();
  return drawList_;
}

void UiSystem::Rebuild() const {
  drawListDue_ = false;
  drawList_.Clear();
  drawList_.screenWidth = screenWidth();
  drawList_.screenHeight = screenHeight();
  auto draw = [this](SceneObject& object, const UiFrame& frame, const UiParts&) {
    // Skips this element alone; the walk still enters its children, which may reach outside its
    // rectangle and into the clip.
    if (frame.clipped && !Overlaps(frame.ScreenRect(), frame.clip)) return;  // masked away
    // Remembers where this element's commands begin, so that the loop below stamps the clip on
    // them and not on those of earlier elements.
    const std::size_t first = drawList_.commands.size();
    for (auto& c : object.components())
      if (UiGraphic* g = AsLiveGraphic(*c, kinds_); g && g->enabled()) g->AppendTo(drawList_, frame);
    if (!frame.clipped) return;
    for (std::size_t i = first; i < drawList_.commands.size(); ++i) {
      drawList_.commands[i].clipped = true;
      drawList_.commands[i].clip = frame.clip;
    }
  };
  VisitElements(draw);
  if (IsModalShown()) return;
  // Toasts are appended after the walk, over every canvas and without a clip.
  for (auto& h : toasts_)
    if (Toast* t = h.get(); t && t->isActiveAndEnabled()) t->AppendTo(drawList_, screenWidth(), screenHeight());
}

// --- hit-testing ---------------------------------------------------------------------------

std::vector<SceneObject*> UiSystem::RaycastAll(float x, float y) const {
  std::vector<SceneObject*> hits;
  auto test = [&](SceneObject& object, const UiFrame& frame, const UiParts& parts) {
    if (parts.hitTarget && Hits(frame, x, y)) hits.push_back(&object);
  };
  VisitElements(test);
  // The walk collects hits in drawing order, where later means on top, so reversing puts the
  // topmost first.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

// RaycastAll's first hit, found by walking the drawing order backwards: children last to
// first before their parent, and nothing below a mask that the point is clearly outside.
SceneObject* UiSystem::Raycast(float x, float y) const {
  const std::vector<Canvas*> canvases = RootCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    SceneObject& root = (*it)->sceneObject();
    const UiFrame frame = CanvasFrame(**it);
    for (std::size_t i = root.childCount(); i-- > 0;)
      if (SceneObject* hit = HitBelow(*root.child(i), frame, x, y)) return hit;
    // The root is drawn before its children, so it is tested after them.
    if (UiParts(root, kinds_).hitTarget && Hits(frame, x, y)) return &root;
  }
  return nullptr;
}

SceneObject* UiSystem::HitBelow(SceneObject& object, const UiFrame& parent, float x, float y) const {
  if (!object.activeSelf()) return nullptr;
  const UiParts parts(object, kinds_);
  const UiFrame frame = ElementFrame(parent, object, parts);
  if (object.childCount() > 0) {
    UiFrame inner = frame;
    if (parts.masks()) inner.ClipToSelf();
    // inner.clip is sure to be set only after the cut, hence the masks() test first. This check
    // merely prunes: a point within the margin still descends, and Hits decides exactly.
    if (!parts.masks() || !ClearlyOutside(inner.clip, x, y))
      for (std::size_t i = object.childCount(); i-- > 0;)
        if (SceneObject* hit = HitBelow(*object.child(i), inner, x, y)) return hit;
  }
  // Uses `frame`, not `inner`, because a mask does not cut itself.
  return parts.hitTarget && Hits(frame, x, y) ? &object : nullptr;
}

// --- pointers ------------------------------------------------------------------------------

bool UiSystem::IsPointerOverUi(int pointerId) const { return router_->IsOverUi(pointerId); }
bool UiSystem::IsPointerDown(int pointerId) const { return router_->IsDown(pointerId); }
bool UiSystem::PointerPosition(int pointerId, Vec2& position) const { return router_->Position(pointerId, position); }
void UiSystem::ProcessPointers(const std::vector<PointerSample>& samples) { router_->Process(samples); }

void UiSystem::ReadInput() {
  const auto& touches = world_->Service<Input>().touches();
  std::vector<PointerSample> samples;
  samples.reserve(touches.size());
  for (const Touch& t : touches) {
    // Touch phases other than Began and Ended are passed on as Held.
    PointerPhase phase = PointerPhase::Held;
    if (t.phase == TouchPhase::Began) phase = PointerPhase::Began;
    if (t.phase == TouchPhase::Ended) phase = PointerPhase::Ended;
    samples.push_back(PointerSample{t.fingerId, t.position.x, t.position.y, phase});
  }
  // The samples are copies, so the event round does not read the touch list. It runs even when
  // there are no touches.
  router_->Process(samples);
  const Input& input = world_->Service<Input>();
  // The wheel has no touch of its own, so it goes to the mouse position, after the pointer events
  // and only when it has turned.
  if (const Vec2 turn = input.mouseScrollDelta(); turn != Vec2{0, 0}) router_->Scroll(input.mousePosition(), turn);
}

}  // namespace engine
