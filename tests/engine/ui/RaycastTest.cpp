/*
 * Checks UI hit tests on one crowded scene, both against a plain reference search and against
 * results worked out by hand. HitScene builds the hierarchy; ReferenceHits finds the hits with
 * Walk, and a sweep over the screen compares RaycastAll and Raycast with it. Since the reference
 * itself relies on Walk, the table of named cases ties both to fixed answers. The other tests
 * change graphics while the scene lives, and compare FrameOf with the frames Walk hands out.
 * Raycasts take screen pixels, while the scene is laid out in canvas units, two to a pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiGraphic.h"

using engine::SceneObject;
using engine::UiFrame;

namespace {

// Components the UI knows nothing of, many types of them: the UI's type table must grow
// past its first size and still tell them from graphics.
template <int N>
struct Unrelated : engine::Component {
  ENGINE_COMPONENT(Unrelated<N>)
};

// The sequence argument serves only to deduce N; the fold then adds one component of each type, in
// ascending order.
template <int... N>
void AddUnrelated(SceneObject* o, std::integer_sequence<int, N...>) {
  (o->AddComponent<Unrelated<N>>(), ...);
}

// The hits as the plain forward walk finds them, asking each component by dynamic_cast.
std::vector<SceneObject*> ReferenceHits(const engine::UiSystem& ui, float x, float y) {
  std::vector<SceneObject*> hits;
  ui.Walk([&](SceneObject& o, const UiFrame& frame) {
    // Both tests are needed: an element may reach past its mask, where its rectangle contains the
    // point but the clip does not.
    if (!frame.ScreenRect().Contains(x, y) || !frame.InsideClip(x, y)) return;
    for (auto* g : o.GetComponents<engine::UiGraphic>())
      if (g->enabled() && g->raycastTarget) {
        hits.push_back(&o);
        // Ends the visit to this object, so one with several graphics is listed once.
        return;
      }
  });
  // The walk goes in draw order, back to front, while raycasts list the front element first.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

// Two canvases, masks in masks, a nested canvas, inactive and disabled elements, objects
// with several graphics, a destroyed graphic, and elements reaching past their masks.
struct HitScene : UiTestScene {
  // Members initialise in declaration order, so a parent must be declared before its children. The
  // order also sets which sibling lies on top: NoTarget must follow TwoGraphics to cover it.
  SceneObject* canvas = MakeCanvas(0.5f);
  SceneObject* back = MakeBox("Back", canvas, 0, 0, 1080, 1920);
  SceneObject* list = MakeBox("List", canvas, 100, 100, 600, 300);
  SceneObject* inner = MakeBox("Inner", list, 250, 50, 500, 200, false);
  SceneObject* twoGraphics = MakeBox("TwoGraphics", canvas, 800, 800, 200, 200, false);
  SceneObject* noTarget = MakeBox("NoTarget", canvas, 850, 850, 50, 50);
  SceneObject* hidden = MakeBox("Hidden", canvas, 0, 0, 1080, 1920);
  SceneObject* disabled = MakeBox("Disabled", canvas, 700, 1300, 300, 300);
  SceneObject* destroyed = MakeBox("Destroyed", canvas, 100, 1300, 300, 300);
  SceneObject* nested = MakeBox("Nested", canvas, 300, 1000, 400, 400);
  SceneObject* top = nullptr;
  std::vector<SceneObject*> entries;

  HitScene() {
    list->AddComponent<engine::RectMask>();
    inner->AddComponent<engine::RectMask>();
    // Entry i starts at canvas x 50 + 90 * i and is 80 wide, leaving gaps of 10. The first begins
    // left of the mask's edge at 100, and the last, 680 to 760, crosses its far edge at 700.
    for (int i = 0; i < 8; ++i) entries.push_back(MakeBox("Entry", list, -50.0f + 90 * i, 40, 80, 220));
    for (int i = 0; i < 4; ++i) MakeBox("Deep", inner, -30.0f + 140 * i, -20, 120, 240);
    AddUnrelated(twoGraphics, std::make_integer_sequence<int, 40>{});
    // The first graphic is disabled, so the search must go on to the second, past forty unrelated
    // components.
    twoGraphics->AddComponent<engine::Image>()->SetEnabled(false);
    twoGraphics->AddComponent<engine::Image>();
    noTarget->GetComponent<engine::Image>()->raycastTarget = false;
    hidden->SetActive(false);
    disabled->GetComponent<engine::Image>()->SetEnabled(false);
    MakeBox("UnderDisabled", disabled, 50, 50, 100, 100);
    world.DestroyImmediate(destroyed->GetComponent<engine::Image>());
    // The object has a graphic again, but one that catches nothing, so points here must still
    // reach Back.
    destroyed->AddComponent<engine::Image>()->raycastTarget = false;
    nested->AddComponent<engine::Canvas>()->sortingOrder = 5;  // part of the outer canvas
    nested->AddComponent<engine::RectMask>();
    MakeBox("InNested", nested, 200, 200, 400, 400);
    auto* upper = MakeCanvas(0.5f, 1);
    top = MakeBox("Top", upper, 500, 500, 100, 100);
    // This canvas has the highest order and a box over the whole screen, so it would win every
    // raycast if its disabled state were ignored.
    auto* off = MakeCanvas(0.5f, 2);
    MakeBox("OffCanvas", off, 0, 0, 1080, 1920);
    off->GetComponent<engine::Canvas>()->SetEnabled(false);
  }
};

TEST(Raycast, FindsTheFrontOfEveryHitAllOverTheScreen) {
  HitScene s;
  int hits = 0;
  // The grid starts and ends off the screen. Its step of 4.25 pixels is less than the 5-pixel gaps
  // between entries, so some column falls in every gap.
  for (float y = -3.5f; y < 965; y += 4.25f)
    for (float x = -3.5f; x < 545; x += 4.25f) {
      const auto all = s.ui.RaycastAll(x, y);
      ASSERT_EQ(all, ReferenceHits(s.ui, x, y)) << x << "," << y;
      ASSERT_EQ(s.ui.Raycast(x, y), all.empty() ? nullptr : all.front()) << x << "," << y;
      hits += !all.empty();
    }
  // Without this, two searches that both found nothing would pass.
  EXPECT_GT(hits, 0);
}

TEST(Raycast, TellsTheCasesApart) {
  HitScene s;
  struct Case {
    const char* what;
    float x, y;  // canvas units (the screen is half of them)
    SceneObject* expected;
  };
  const Case cases[] = {
      {"an entry inside its mask", 180, 200, s.entries[1]},
      {"an entry's part outside its mask falls through", 60, 200, s.back},
      {"an entry past the mask's far end falls through", 710, 200, s.back},
      {"the mask's own graphic between entries", 225, 200, s.list},
      {"the later of two graphics, the first disabled", 820, 820, s.twoGraphics},
      {"not a target: the element below", 860, 860, s.twoGraphics},
      {"a disabled graphic: the element below", 710, 1310, s.back},
      {"a child of a disabled graphic still catches", 760, 1360, s.disabled->child(0)},
      {"a destroyed graphic does not catch", 150, 1350, s.back},
      {"a nested canvas is part of the outer one, cut by its mask", 550, 1250, s.nested->child(0)},
      {"outside the nested mask", 750, 1250, s.back},
      {"the later canvas is on top", 550, 550, s.top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(s.ui.Raycast(c.x * 0.5f, c.y * 0.5f), c.expected);
    const auto all = s.ui.RaycastAll(c.x * 0.5f, c.y * 0.5f);
    // Fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), c.expected);
  }
}

TEST(Raycast, FollowsGraphicsAddedAndRemovedAtRunTime) {
  HitScene s;
  auto* plain = s.MakeBox("Plain", s.canvas, 900, 100, 100, 100, false);
  // The point is canvas (950, 150), the middle of Plain. With no graphic yet, Plain lets it
  // through; no step runs before the next check, so the new image must count at once.
  EXPECT_EQ(s.ui.Raycast(475, 75), s.back);
  auto* image = plain->AddComponent<engine::Image>();
  EXPECT_EQ(s.ui.Raycast(475, 75), plain);
  image->SetEnabled(false);
  EXPECT_EQ(s.ui.Raycast(475, 75), s.back);
  image->SetEnabled(true);
  s.world.Destroy(image);
  EXPECT_EQ(s.ui.Raycast(475, 75), plain) << "destruction waits for the end of the frame";
  s.world.Step(0.02);
  EXPECT_EQ(s.ui.Raycast(475, 75), s.back);
  plain->AddComponent<engine::Image>();
  EXPECT_EQ(s.ui.Raycast(475, 75), plain);
  s.world.DestroyImmediate(plain->GetComponent<engine::RectTransform>());
  EXPECT_EQ(s.ui.Raycast(475, 75), plain) << "without its rectangle it fills its parent";
  // Plain was made after the canvas's other children, so once it fills the canvas it covers Back
  // even in the far corner.
  EXPECT_EQ(s.ui.Raycast(5, 5), plain);
}

TEST(FrameOf, MatchesTheFramesOfTheWalk) {
  HitScene s;
  int seen = 0;
  s.ui.Walk([&](SceneObject& o, const UiFrame& walked) {
    const UiFrame f = s.ui.FrameOf(o);
    EXPECT_EQ(f.ScreenRect(), walked.ScreenRect()) << o.name();
    EXPECT_EQ(f.clipped, walked.clipped) << o.name();
    // The clip rectangle is compared only where a mask applies.
    if (f.clipped) {
      EXPECT_EQ(f.clip, walked.clip) << o.name();
    }
    EXPECT_EQ(f.scaleX, walked.scaleX) << o.name();
    ++seen;
  });
  // The scene has 23 active boxes under enabled canvases, so a walk that stopped early would be
  // noticed.
  EXPECT_GT(seen, 20);
}

}  // namespace
