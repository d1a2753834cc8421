/*
 * Feeds scripted pointer samples to the UI system and compares the handler calls that result with
 * an exact expected list. Boxes are built on a canvas, recording components are added to them, and
 * the fixture's press, hold and lift helpers hand over one sample per call. The recorders in a
 * test write to one shared log, so the comparison covers the order between elements as well as who
 * was called. Raycast answers and per-pointer state are checked directly. The last test comes in
 * through scripted touches and whole world steps instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/PointerHandlers.h"

using engine::PointerEvent;
using engine::PointerPhase;
using engine::PointerSample;
using testing::ElementsAre;

namespace {

// Records every event it gets as "<name>.<event>@x,y".
class Probe : public engine::Component,
              public engine::PointerDownHandler,
              public engine::PointerUpHandler,
              public engine::PointerClickHandler,
              public engine::BeginDragHandler,
              public engine::DragHandler,
              public engine::EndDragHandler {
  ENGINE_COMPONENT(Probe)
 public:
  Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnPointerDown(const PointerEvent& e) override { Add("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Add("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Add("click", e); }
  void OnBeginDrag(const PointerEvent& e) override { Add("begin", e); }
  void OnDrag(const PointerEvent& e) override { Add("drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Add("end", e); }
  // Optional hook that lets a test throw or destroy objects from inside a handler; it receives the
  // same short event name that goes into the log.
  std::function<void(const char*)> onEvent;

 private:
  void Add(const char* what, const PointerEvent& e) {
    // The entry is written before the hook runs, so an event whose hook throws is still recorded.
    // Coordinates are cut to whole numbers, so 10.9 would be logged as 10.
    log_->push_back(name_ + "." + what + "@" + std::to_string(int(e.position.x)) + "," +
                    std::to_string(int(e.position.y)));
    if (onEvent) onEvent(what);
  }
  // Borrowed from the test and shared between probes, which is what makes the order between them
  // visible.
  std::vector<std::string>* log_;
  std::string name_;
};

// Only takes pointer-down.
class DownOnly : public engine::Component, public engine::PointerDownHandler {
  ENGINE_COMPONENT(DownOnly)
 public:
  explicit DownOnly(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(const PointerEvent&) override { log_->push_back("downOnly.down"); }

 private:
  std::vector<std::string>* log_;
};

// Keeps whole events, for tests that need fields the text log leaves out. OnDrag uses `out`
// unchecked, so it must be set before the first drag.
struct Catch : engine::Component, engine::DragHandler {
  ENGINE_COMPONENT(Catch)
 public:
  std::vector<PointerEvent>* out = nullptr;
  void OnDrag(const PointerEvent& e) override { out->push_back(e); }
};

struct ClickOnly : engine::Component, engine::PointerClickHandler {
  ENGINE_COMPONENT(ClickOnly)
 public:
  int clicks = 0;
  void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

// The members depend on their order: the canvas is made through `s`, so `s` has to be declared
// first.
struct Routing : testing::Test {
  UiTestScene s;
  std::vector<std::string> log;
  engine::SceneObject* canvas = s.MakeCanvas();

  // Each call reports this pointer alone, and a pointer missing from a call counts as released.
  // Two fingers held at once must therefore go into one ProcessPointers call, as the per-pointer
  // test does.
  void Send(int id, float x, float y, PointerPhase phase) { s.ui.ProcessPointers({PointerSample{id, x, y, phase}}); }
  void Press(float x, float y, int id = 0) { Send(id, x, y, PointerPhase::Began); }
  void Hold(float x, float y, int id = 0) { Send(id, x, y, PointerPhase::Held); }
  void Lift(float x, float y, int id = 0) { Send(id, x, y, PointerPhase::Ended); }
};

}  // namespace

TEST_F(Routing, EventsGoToTheNearestHandlerUpTheParentsOfTheTopmostHit) {
  auto* panel = s.MakeBox("panel", canvas, 0, 0, 500, 500);
  panel->AddComponent<Probe>(&log, "panel");
  auto* plain = s.MakeBox("plain", panel, 100, 100, 100, 100);       // no handler: bubbles to panel
  // Placed relative to plain, so it covers 100..150 on both axes: 120 is inside it, while 180 is
  // outside it but still within plain's 100..200.
  auto* inner = s.MakeBox("inner", plain, 0, 0, 50, 50);             // nested deeper, has one
  inner->AddComponent<Probe>(&log, "inner");
  s.MakeBox("overlay", canvas, 400, 400, 50, 50)->GetComponent<engine::Image>()->raycastTarget = false;

  Press(120, 120);  // inner (topmost of inner, plain, panel)
  Lift(120, 120);
  Press(180, 180);  // plain, which bubbles to panel
  Lift(180, 180);
  Press(410, 410);  // the overlay is not a raycast target: panel
  Lift(410, 410);
  Press(800, 800);  // nothing there
  Lift(800, 800);
  EXPECT_THAT(log, ElementsAre("inner.down@120,120", "inner.up@120,120", "inner.click@120,120",
                               "panel.down@180,180", "panel.up@180,180", "panel.click@180,180",
                               "panel.down@410,410", "panel.up@410,410", "panel.click@410,410"));
}

TEST_F(Routing, InactiveElementsAndDisabledHandlersTakeNoEvents) {
  auto* panel = s.MakeBox("panel", canvas, 0, 0, 500, 500);
  panel->AddComponent<Probe>(&log, "panel");
  auto* child = s.MakeBox("child", panel, 0, 0, 100, 100);
  auto* probe = child->AddComponent<Probe>(&log, "child");
  // While inactive the child is not hit at all, so the press at 10,10 finds the panel beneath it.
  child->SetActive(false);
  Press(10, 10);
  Lift(10, 10);
  child->SetActive(true);
  probe->SetEnabled(false);  // the element still catches the pointer; its parent handles it
  Press(20, 20);
  Lift(20, 20);
  EXPECT_THAT(log, ElementsAre("panel.down@10,10", "panel.up@10,10", "panel.click@10,10", "panel.down@20,20",
                               "panel.up@20,20", "panel.click@20,20"));
}

TEST_F(Routing, DragBeginsOnlyPastTheThresholdAndStaysWithItsElement) {
  auto* left = s.MakeBox("left", canvas, 0, 0, 100, 100);
  left->AddComponent<Probe>(&log, "left");
  s.MakeBox("right", canvas, 100, 0, 100, 100)->AddComponent<Probe>(&log, "right");
  Press(50, 50);
  Hold(55, 55);   // 7 px: still a press
  Hold(50, 59);   // 9 px
  EXPECT_THAT(log, ElementsAre("left.down@50,50"));
  // 100 px from the press, so this one sample yields both the begin and the first drag, at the
  // same position.
  Hold(150, 50);  // over "right" now, but the drag is left's
  Hold(150, 50);  // no movement: no drag event
  Hold(160, 60);
  // The release also moves by 10,10, so a last drag comes before the up and the end. No click
  // follows a drag, and "right" gets nothing although the pointer is over it.
  Lift(170, 70);
  EXPECT_THAT(log, ElementsAre("left.down@50,50", "left.begin@150,50", "left.drag@150,50", "left.drag@160,60",
                               "left.drag@170,70", "left.up@170,70", "left.end@170,70"));
}

TEST_F(Routing, DeltaAndPressPositionTravelWithTheEvents) {
  auto* box = s.MakeBox("box", canvas, 0, 0, 300, 300);
  std::vector<PointerEvent> drags;
  box->AddComponent<Catch>()->out = &drags;
  // The first hold is 20 px away, past the threshold, and gives drags[0]. The second moves from
  // 30,10 to 30,45, so its delta of 0,35 is counted from the previous sample, while pressPosition
  // stays at 10,10.
  Press(10, 10, 7);
  Hold(30, 10, 7);
  Hold(30, 45, 7);
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_EQ(drags[1].pointerId, 7);
  EXPECT_EQ(drags[1].delta, engine::Vec2(0, 35));
  EXPECT_EQ(drags[1].pressPosition, engine::Vec2(10, 10));
  EXPECT_TRUE(drags[1].dragged == box);
}

TEST_F(Routing, ADragTakenByAParentCancelsTheClickOfThePressedChild) {
  auto* list = s.MakeBox("list", canvas, 0, 0, 500, 500);
  list->AddComponent<Probe>(&log, "list");
  auto* entry = s.MakeBox("entry", list, 0, 0, 100, 100);
  entry->AddComponent<DownOnly>(&log);
  // The 30 px move starts a drag, for which the search climbs from the entry to the list. The list
  // logs no up, because that event belongs to the pressed entry, which has no handler for it. The
  // lift repeats the last position, so it adds no drag.
  Press(50, 50);
  Hold(50, 80);
  Lift(50, 80);
  // The entry still saw its press (the goods list relies on it), the list took the drag.
  EXPECT_THAT(log, ElementsAre("downOnly.down", "list.begin@50,80", "list.drag@50,80", "list.end@50,80"));
}

TEST_F(Routing, ClickNeedsTheReleaseOverThePressedElement) {
  s.MakeBox("a", canvas, 0, 0, 100, 100)->AddComponent<Probe>(&log, "a");
  auto* b = s.MakeBox("b", canvas, 200, 0, 100, 100);
  auto* clicker = b->AddComponent<ClickOnly>();
  s.ui.dragThreshold = 1000;  // keep these presses from turning into drags
  // This pair travels 200 px, and `a` handles drags too, so with the normal threshold the log
  // would hold drag events as well.
  Press(50, 50);
  Lift(250, 50);  // released over b: a gets up, nobody a click
  Press(250, 50);
  Lift(260, 60);  // a click-only element is the press target too
  EXPECT_THAT(log, ElementsAre("a.down@50,50", "a.up@250,50"));
  EXPECT_EQ(clicker->clicks, 1);
}

TEST_F(Routing, OverUiIsAnsweredPerPointer) {
  // The box has an image but no handler: being over the UI depends on what is hit, not on whether
  // anything there reacts.
  s.MakeBox("button", canvas, 0, 0, 100, 100);
  s.ui.ProcessPointers({{0, 50, 50, PointerPhase::Began}, {1, 500, 500, PointerPhase::Began}});
  EXPECT_TRUE(s.ui.IsPointerOverUi(0));
  EXPECT_FALSE(s.ui.IsPointerOverUi(1));
  EXPECT_FALSE(s.ui.IsPointerOverUi(2));  // unknown pointer
  // Finger 0 slides off the element while held; finger 1 slides onto it.
  s.ui.ProcessPointers({{0, 500, 50, PointerPhase::Held}, {1, 20, 20, PointerPhase::Held}});
  EXPECT_FALSE(s.ui.IsPointerOverUi(0));
  EXPECT_TRUE(s.ui.IsPointerOverUi(1));
  // Released over the element: the answer holds for the rest of that frame.
  s.ui.ProcessPointers({{1, 20, 20, PointerPhase::Ended}, {0, 500, 50, PointerPhase::Held}});
  EXPECT_TRUE(s.ui.IsPointerOverUi(1));
  EXPECT_FALSE(s.ui.IsPointerDown(1));
  // Finger 1 ended in the previous call and is absent from this one, so its answer drops back to
  // false. Finger 0 has to be listed again to stay down.
  s.ui.ProcessPointers({{0, 500, 50, PointerPhase::Held}});
  EXPECT_FALSE(s.ui.IsPointerOverUi(1));
  // A pointer the source stops reporting is released.
  s.ui.ProcessPointers({});
  EXPECT_FALSE(s.ui.IsPointerDown(0));
}

TEST_F(Routing, AnElementDestroyedInsideAHandlerGetsNoFurtherEvents) {
  auto* panel = s.MakeBox("panel", canvas, 0, 0, 500, 500);
  auto* p1 = panel->AddComponent<Probe>(&log, "first");
  panel->AddComponent<Probe>(&log, "second");  // a second handler on the same object
  // The panel goes away in the middle of a dispatch, while `second` is still waiting for the same
  // begin event.
  p1->onEvent = [&](const char* what) {
    if (std::string(what) == "begin") s.world.DestroyImmediate(panel);
  };
  Press(10, 10);
  // 30 px passes the threshold, and `first` destroys the panel on begin. The second handler's
  // begin, the drag due from the same sample and everything from the later hold and lift must all
  // stay out of the log.
  Hold(10, 40);
  Hold(10, 60);
  Lift(10, 60);
  EXPECT_THAT(log, ElementsAre("first.down@10,10", "second.down@10,10", "first.begin@10,40"));
}

TEST_F(Routing, AnErrorInAHandlerIsLoggedAndDispatchGoesOn) {
  // Has to exist before the press, since it is what receives the error logged during dispatch.
  engine::LogCapture capture;
  auto* panel = s.MakeBox("panel", canvas, 0, 0, 500, 500);
  auto* thrower = panel->AddComponent<Probe>(&log, "thrower");
  panel->AddComponent<Probe>(&log, "next");
  // Throws on down only. The handler after it must still get that down, and the thrower itself
  // must go on receiving up and click.
  thrower->onEvent = [](const char* what) {
    if (std::string(what) == "down") throw std::runtime_error("读取配置表失败:Cola");
  };
  Press(10, 10);
  Lift(10, 10);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "读取配置表失败:Cola"));
  // Each event goes to both handlers, in the order they were added, before the next event starts.
  EXPECT_THAT(log, ElementsAre("thrower.down@10,10", "next.down@10,10", "thrower.up@10,10", "next.up@10,10",
                               "thrower.click@10,10", "next.click@10,10"));
}

TEST_F(Routing, TopmostHitFollowsDrawingOrderAcrossCanvases) {
  s.MakeBox("under", canvas, 0, 0, 100, 100)->AddComponent<Probe>(&log, "under");
  // Sorting order 10 puts this canvas in front of the first one, which has 0. MakeCanvas also sets
  // the screen size for the whole UI, so the scale must match the first canvas.
  auto* front = s.MakeCanvas(1, 10);
  s.MakeBox("over", front, 0, 0, 100, 100)->AddComponent<Probe>(&log, "over");
  // Both boxes cover the point and both are reported; Raycast returns just the front one.
  EXPECT_EQ(s.ui.RaycastAll(50, 50).size(), 2u);
  EXPECT_EQ(s.ui.Raycast(50, 50)->name(), "over");
  front->SetActive(false);
  EXPECT_EQ(s.ui.Raycast(50, 50)->name(), "under");
}

TEST_F(Routing, TouchesFromTheInputLayerReachHandlersInTheUiEventsStage) {
  s.MakeBox("panel", canvas, 0, 0, 500, 500)->AddComponent<Probe>(&log, "panel");
  auto& input = s.world.Service<engine::Input>().scripted();
  // The touch id becomes the pointer id, which is why IsPointerOverUi is asked about 4 below.
  input.TouchDown(4, {10, 10});
  s.world.Step(1.0 / 60);
  input.TouchMove(4, {10, 30});
  s.world.Step(1.0 / 60);
  EXPECT_TRUE(s.ui.IsPointerOverUi(4));
  // A touch-up carries no position, so the up and the end are reported at the last one, 10,30,
  // with no further drag.
  input.TouchUp(4);
  s.world.Step(1.0 / 60);
  EXPECT_THAT(log, ElementsAre("panel.down@10,10", "panel.begin@10,30", "panel.drag@10,30", "panel.up@10,30",
                               "panel.end@10,30"));
}
