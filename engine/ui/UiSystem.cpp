#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/UiGraphic.h"

namespace engine {
namespace {

template <class T>
void AddUnique(std::vector<Handle<T>>& list, T& item) {
  std::erase_if(list, [](const Handle<T>& h) { return !h; });
  for (auto& h : list)
    if (h.get() == &item) return;
  list.emplace_back(&item);
}

template <class T>
void Remove(std::vector<Handle<T>>& list, T& item) {
  std::erase_if(list, [&](const Handle<T>& h) { return !h || h.get() == &item; });
}

bool Masks(const SceneObject& object) {
  auto* mask = object.GetComponent<RectMask>();
  return mask && mask->enabled();
}

bool Overlaps(const UiRect& a, const UiRect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

bool HasCanvasAbove(const SceneObject& object) {
  for (const SceneObject* o = object.parent(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return true;
  return false;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(&world), router_(std::make_unique<UiEventRouter>(*this)) {
  world.Service<Input>();  // the pointer events come from its touches
  eventsHook_ = world.AddHook(FramePhase::UiEvents, "ui", [this] { ReadInput(); });
  drawHook_ = world.AddHook(FramePhase::UiLayout, "ui", [this] { drawListDue_ = true; });
}

UiSystem::~UiSystem() {
  world_->RemoveHook(eventsHook_);
  world_->RemoveHook(drawHook_);
}

// --- registration --------------------------------------------------------------------------

void UiSystem::RegisterCanvas(Canvas& canvas) { AddUnique(canvases_, canvas); }
void UiSystem::UnregisterCanvas(Canvas& canvas) { Remove(canvases_, canvas); }
void UiSystem::RegisterToast(Toast& toast) { AddUnique(toasts_, toast); }
void UiSystem::UnregisterToast(Toast& toast) { Remove(toasts_, toast); }

Toast* UiSystem::FirstToast() const {
  for (auto& h : toasts_)
    if (Toast* t = h.get(); t && t->isActiveAndEnabled()) return t;
  return nullptr;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (auto& h : canvases_) {
    Canvas* c = h.get();
    if (!c || !c->isActiveAndEnabled() || HasCanvasAbove(c->sceneObject())) continue;
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->instanceId() < b->instanceId();
  });
  return out;
}

// --- layout --------------------------------------------------------------------------------

UiFrame UiSystem::FrameOf(const SceneObject& object) const {
  // The chain from the root canvas (or the topmost object) down to `object`.
  std::vector<const SceneObject*> chain;
  const SceneObject* canvasObject = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    chain.push_back(o);
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) canvasObject = o;
  }
  UiFrame frame;
  frame.local = {0, 0, screenWidth(), screenHeight()};
  std::size_t start = chain.size();  // index (in chain) of the first object below the root frame
  if (canvasObject) {
    auto* canvas = canvasObject->GetComponent<Canvas>();
    frame = UiFrame::ForCanvas(screenWidth(), screenHeight(), canvas->ScaleFor(screenWidth(), screenHeight()));
    start = static_cast<std::size_t>(std::find(chain.begin(), chain.end(), canvasObject) - chain.begin());
  }
  for (std::size_t i = start; i-- > 0;) {
    const SceneObject* o = chain[i];
    const Vec3& s = o->transform().localScale();
    frame = UiFrame::ForChild(frame, o->GetComponent<RectTransform>(), s.x, s.y);
    // A mask cuts what is below it, not itself.
    if (i > 0 && Masks(*o)) frame.ClipToSelf();
  }
  return frame;
}

UiFrame UiSystem::ChildrenFrame(const SceneObject& parent, const UiFrame& parentFrame) const {
  UiFrame frame = parentFrame;
  // The root canvas is where frames start: its mask cuts nothing, as in FrameOf.
  auto* canvas = parent.GetComponent<Canvas>();
  const bool root = canvas && canvas->enabled() && !HasCanvasAbove(parent);
  if (!root && Masks(parent)) frame.ClipToSelf();
  return frame;
}

void UiSystem::Walk(const std::function<void(SceneObject&, const UiFrame&)>& visit) const {
  for (Canvas* canvas : RootCanvases()) {
    SceneObject& root = canvas->sceneObject();
    const UiFrame frame =
        UiFrame::ForCanvas(screenWidth(), screenHeight(), canvas->ScaleFor(screenWidth(), screenHeight()));
    visit(root, frame);
    for (SceneObject* child : root.children()) WalkObject(*child, frame, visit);
  }
}

void UiSystem::WalkObject(SceneObject& object, const UiFrame& parent,
                          const std::function<void(SceneObject&, const UiFrame&)>& visit) const {
  if (!object.activeSelf()) return;
  const Vec3& s = object.transform().localScale();
  UiFrame frame = UiFrame::ForChild(parent, object.GetComponent<RectTransform>(), s.x, s.y);
  visit(object, frame);
  if (object.childCount() == 0) return;
  if (Masks(object)) frame.ClipToSelf();
  for (SceneObject* child : object.children()) WalkObject(*child, frame, visit);
}

// --- drawing -------------------------------------------------------------------------------

const UiDrawList& UiSystem::drawList() const {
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
  Walk([this](SceneObject& object, const UiFrame& frame) {
    if (frame.clipped && !Overlaps(frame.ScreenRect(), frame.clip)) return;  // masked away
    const std::size_t first = drawList_.commands.size();
    for (auto& c : object.components())
      if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && !c->IsDestroyed() && g->enabled())
        g->AppendTo(drawList_, frame);
    if (!frame.clipped) return;
    for (std::size_t i = first; i < drawList_.commands.size(); ++i) {
      drawList_.commands[i].clipped = true;
      drawList_.commands[i].clip = frame.clip;
    }
  });
  for (auto& h : toasts_)
    if (Toast* t = h.get(); t && t->isActiveAndEnabled()) t->AppendTo(drawList_, screenWidth(), screenHeight());
}

// --- hit-testing ---------------------------------------------------------------------------

std::vector<SceneObject*> UiSystem::RaycastAll(float x, float y) const {
  std::vector<SceneObject*> hits;
  Walk([&](SceneObject& object, const UiFrame& frame) {
    for (auto& c : object.components()) {
      auto* g = dynamic_cast<UiGraphic*>(c.get());
      if (!g || c->IsDestroyed() || !g->enabled() || !g->raycastTarget) continue;
      if (frame.ScreenRect().Contains(x, y) && frame.InsideClip(x, y)) {
        hits.push_back(&object);
        break;
      }
    }
  });
  std::reverse(hits.begin(), hits.end());
  return hits;
}

SceneObject* UiSystem::Raycast(float x, float y) const {
  auto hits = RaycastAll(x, y);
  return hits.empty() ? nullptr : hits.front();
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
    PointerPhase phase = PointerPhase::Held;
    if (t.phase == TouchPhase::Began) phase = PointerPhase::Began;
    if (t.phase == TouchPhase::Ended) phase = PointerPhase::Ended;
    samples.push_back(PointerSample{t.fingerId, t.position.x, t.position.y, phase});
  }
  router_->Process(samples);
}

}  // namespace engine
