#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

using engine::PointerPhase;
using engine::PointerSample;
using engine::SceneObject;

namespace {

// A 400x100 strip at (100, 100) of a 1080x1920 canvas at scale 1, with a row of eight
// 100-unit entries (800 wide): twice what fits.
struct ScrollStrip : testing::Test {
  UiTestScene s;
  SceneObject* canvas = s.MakeCanvas();
  SceneObject* strip = s.MakeBox("Strip", canvas, 100, 100, 400, 100);
  SceneObject* content = nullptr;
  engine::ScrollView* view = nullptr;
  std::vector<SceneObject*> entries;

  void SetUp() override {
    strip->AddComponent<engine::RectMask>();
    content = s.world.CreateObject("Content", strip);
    auto* r = content->AddComponent<engine::RectTransform>();
    r->Place({0, 0}, {400, 100}, {0, 0}, {0, 0});
    auto* row = content->AddComponent<engine::LayoutGroup>();
    for (int i = 0; i < 8; ++i) entries.push_back(s.MakeBox("Entry" + std::to_string(i), content, 0, 0, 100, 100));
    row->Arrange();
    view = strip->AddComponent<engine::ScrollView>();
    view->content = r;
  }

  float EntryX(int i) { return entries[i]->GetComponent<engine::RectTransform>()->WorldRect().x; }
  void Send(float x, float y, PointerPhase phase) { s.ui.ProcessPointers({PointerSample{0, x, y, phase}}); }
  void Drag(float fromX, float fromY, std::initializer_list<engine::Vec2> path) {
    Send(fromX, fromY, PointerPhase::Began);
    engine::Vec2 last{fromX, fromY};
    for (auto p : path) Send(p.x, p.y, PointerPhase::Held), last = p;
    Send(last.x, last.y, PointerPhase::Ended);
  }
};

TEST_F(ScrollStrip, DraggingSidewaysMovesTheContentWithTheFingerWithinBounds) {
  EXPECT_FLOAT_EQ(EntryX(0), 100);
  // The move that passes the drag threshold already scrolls: 170 pixels in all.
  Drag(300, 150, {{280, 150}, {200, 150}, {130, 150}});
  EXPECT_FLOAT_EQ(EntryX(0), 100 - 170);
  EXPECT_NEAR(view->horizontalPosition(), 170.0f / 400.0f, 1e-5f);

  // Far past the end: the last entry stops at the strip's right edge.
  Drag(480, 150, {{460, 150}, {0, 150}, {-600, 150}});
  EXPECT_FLOAT_EQ(EntryX(7) + 100, 500);
  EXPECT_FLOAT_EQ(view->horizontalPosition(), 1);
  // And back past the start: the first entry stops at the left edge.
  Drag(120, 150, {{140, 150}, {900, 150}, {1000, 150}});
  EXPECT_FLOAT_EQ(EntryX(0), 100);
  // Vertical movement does nothing on a horizontal view.
  Drag(300, 150, {{300, 170}, {300, 400}});
  EXPECT_FLOAT_EQ(EntryX(0), 100);
}

TEST_F(ScrollStrip, ADragThatLeavesTheViewLetsGoWhenAskedTo) {
  view->scrollOutsideViewport = false;
  // Up out of the strip, then sideways: the list stays where the finger left it.
  Drag(300, 150, {{280, 150}, {250, 150}, {250, 400}, {0, 400}, {200, 150}});
  EXPECT_FLOAT_EQ(EntryX(0), 100 - 50);
  view->scrollOutsideViewport = true;
  Drag(300, 150, {{280, 150}, {250, 150}, {250, 400}, {200, 400}});
  EXPECT_FLOAT_EQ(EntryX(0), 100 - 50 - 100);
}

TEST_F(ScrollStrip, ContentThatShrinksIsPutBackWithinBounds) {
  Drag(480, 150, {{460, 150}, {-600, 150}});
  ASSERT_FLOAT_EQ(EntryX(7) + 100, 500);
  for (int i = 3; i < 8; ++i) entries[i]->SetActive(false);  // three left: they fit
  content->GetComponent<engine::LayoutGroup>()->Arrange();
  s.world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(EntryX(0), 100);
  EXPECT_FLOAT_EQ(view->horizontalPosition(), 0);
}

TEST_F(ScrollStrip, WhatLiesOutsideTheMaskIsNeitherDrawnNorHit) {
  // Entry 5 sits at 600..700, past the strip's right edge at 500.
  EXPECT_EQ(s.ui.Raycast(650, 150), nullptr);
  EXPECT_EQ(s.ui.Raycast(450, 150), entries[3]);
  EXPECT_EQ(s.ui.Raycast(150, 150), entries[0]);
  const auto& list = s.ui.BuildDrawList();
  int drawn = 0;
  for (const auto& cmd : list.commands) {
    if (cmd.rect.width != 100) continue;  // the strip's own image is not clipped
    ++drawn;
    ASSERT_TRUE(cmd.clipped);
    EXPECT_EQ(cmd.clip, (engine::UiRect{100, 100, 400, 100}));
  }
  EXPECT_EQ(drawn, 4) << "entries wholly outside the strip are left out";
  for (const auto& cmd : list.commands) {
    if (cmd.rect.width == 400) {
      EXPECT_FALSE(cmd.clipped);
    }
  }

  // After scrolling 220 pixels the point is over another entry.
  Drag(300, 150, {{280, 150}, {80, 150}});
  EXPECT_EQ(s.ui.Raycast(150, 150), entries[2]);
  EXPECT_EQ(s.ui.Raycast(50, 150), nullptr);  // entry 0 now lies left of the strip
}

TEST(RectMaskNesting, AMaskInsideAMaskCutsToTheOverlap) {
  UiTestScene s;
  auto* canvas = s.MakeCanvas();
  auto* outer = s.MakeBox("Outer", canvas, 0, 0, 300, 300, false);
  outer->AddComponent<engine::RectMask>();
  auto* inner = s.MakeBox("Inner", outer, 200, 200, 300, 300, false);
  inner->AddComponent<engine::RectMask>();
  auto* leaf = s.MakeBox("Leaf", inner, 0, 0, 300, 300);
  const auto frame = s.ui.FrameOf(*leaf);
  ASSERT_TRUE(frame.clipped);
  EXPECT_EQ(frame.clip, (engine::UiRect{200, 200, 100, 100}));
  EXPECT_EQ(s.ui.Raycast(250, 250), leaf);
  EXPECT_EQ(s.ui.Raycast(350, 350), nullptr);
  EXPECT_EQ(s.ui.FrameOf(*inner).clip, (engine::UiRect{0, 0, 300, 300})) << "a mask does not cut itself";
}

TEST(RectMaskNesting, AChildsFrameFromItsParentsIsTheFrameFoundFromTheCanvas) {
  UiTestScene s;
  auto* canvas = s.MakeCanvas(2);
  canvas->AddComponent<engine::RectMask>();  // the root's own mask cuts nothing
  auto* outer = s.MakeBox("Outer", canvas, 10, 20, 300, 300, false);
  outer->AddComponent<engine::RectMask>();
  outer->transform().SetLocalScale({0.5f, 0.5f, 1});
  auto* inner = s.MakeBox("Inner", outer, 200, 200, 300, 300, false);
  for (engine::SceneObject* parent : {canvas, outer, inner}) {
    auto* child = s.MakeBox("Child", parent, 40, 60, 500, 100);
    const auto direct = s.ui.FrameOf(*child);
    const auto& scale = child->transform().localScale();
    const auto fromParent = engine::UiFrame::ForChild(s.ui.ChildrenFrame(*parent, s.ui.FrameOf(*parent)),
                                                      child->GetComponent<engine::RectTransform>(), scale.x, scale.y);
    EXPECT_EQ(fromParent.ScreenRect(), direct.ScreenRect()) << parent->name();
    EXPECT_EQ(fromParent.clipped, direct.clipped) << parent->name();
    EXPECT_EQ(fromParent.clip, direct.clip) << parent->name();
  }
}

}  // namespace

// The wheel goes through the input layer and the UI's frame, as a player's would.
TEST_F(ScrollStrip, MouseWheelOverTheListScrollsItSidewaysAndElsewhereNothing) {
  auto& input = s.world.Service<engine::Input>().scripted();
  const float step = view->wheelStep;
  auto wheel = [&](engine::Vec2 at, engine::Vec2 notches) {
    input.MoveMouse(at);
    input.ScrollWheel(notches);
    s.world.Step(1.0 / 60);
  };
  EXPECT_FLOAT_EQ(view->HiddenAtStart(), 0);
  EXPECT_FLOAT_EQ(view->HiddenAtEnd(), 400);
  // Towards the user: on to the later entries; the turn lasts one frame.
  wheel({300, 150}, {0, -1});
  EXPECT_FLOAT_EQ(EntryX(0), 100 - step);
  s.world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(EntryX(0), 100 - step);
  EXPECT_EQ(s.world.Service<engine::Input>().mouseScrollDelta(), (engine::Vec2{0, 0}));
  // A sideways wheel, over an entry (the event climbs to the list).
  wheel({EntryX(1) + 50, 150}, {1, 0});
  EXPECT_FLOAT_EQ(EntryX(0), 100 - 2 * step);
  EXPECT_FLOAT_EQ(view->HiddenAtStart(), 2 * step);
  // Away from the user, far: back to the start and no further.
  wheel({300, 150}, {0, 10});
  EXPECT_FLOAT_EQ(EntryX(0), 100);
  // Outside the list the wheel does nothing to it.
  wheel({800, 900}, {0, -3});
  EXPECT_FLOAT_EQ(EntryX(0), 100);
  // Past the end it stops with the last entry at the right edge.
  wheel({300, 150}, {0, -20});
  EXPECT_FLOAT_EQ(EntryX(7) + 100, 500);
  EXPECT_FLOAT_EQ(view->HiddenAtEnd(), 0);
}
