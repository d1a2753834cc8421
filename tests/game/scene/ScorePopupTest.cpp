/*
 * Exercises the store's floating texts: score popups in the world, rising labels in the UI, and
 * the anchor that places a UI element over a world position. Each test builds a small world of its
 * own without the store scene, and the popup and label tests advance it in steps of a sixtieth of
 * a second. Duration and spacing are read from the components, so retuning those values does not
 * by itself break the expectations.
 */
#include "game/scene/ScorePopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/RisingLabel.h"
#include "game/scene/UiWorldAnchor.h"
#include "game/shopping/Score.h"

TEST(ScorePopup, RisesFadesAndRemovesItselfAtTheEnd) {
  engine::World world;
  auto* popupTemplate = store::BuildScorePopupTemplate(world);
  ASSERT_NE(popupTemplate->GetComponent<Score>(), nullptr);
  auto* popup = world.Instantiate(*popupTemplate, {2, 3, 4}, engine::QuatIdentity());
  // The handle turns false once the popup has destroyed itself. The raw pointers popup and text
  // dangle from then on, so the loop asks the handle after each step before it touches them.
  const engine::Handle<engine::SceneObject> alive = popup;
  auto* text = popup->child(0)->GetComponent<engine::TextLabel3D>();
  text->text = "+15";
  const float duration = popup->GetComponent<ScorePopupMotion>()->duration;
  // The start values match the spawn height of 3 and full opacity, so the very first frame must
  // already rise.
  float lastY = 3, lastAlpha = 1;
  int frames = 0;
  // The cap of 600 frames, ten seconds, keeps a popup that never removes itself from hanging the
  // test.
  while (alive && frames < 600) {
    world.Step(1.0 / 60);
    ++frames;
    if (!alive) break;
    EXPECT_GT(popup->transform().position().y, lastY);
    // Equality is allowed because the text may stay opaque for a while before it fades; the height
    // has no such pause.
    EXPECT_LE(text->color.a, lastAlpha);
    lastY = popup->transform().position().y;
    lastAlpha = text->color.a;
  }
  EXPECT_FALSE(alive);
  // Two frames of slack cover rounding in the summed time steps and the frame in which the removal
  // takes effect.
  EXPECT_NEAR(frames / 60.0, duration, 2.0 / 60);
  EXPECT_LT(lastAlpha, 0.1f);
}

TEST(ScorePopup, PopupsMadeTogetherStackUpwardAndOnlyOverEachOther) {
  engine::World world;
  auto* popupTemplate = store::BuildScorePopupTemplate(world);
  const float spacing = popupTemplate->GetComponent<ScorePopupMotion>()->spacing;
  // Three land on the same cart at once, a fourth on a cart across the aisle.
  std::vector<engine::SceneObject*> popups;
  // The second popup is slightly off the first, by 0.2 sideways and 0.1 up, and must still count
  // as the same spot. The one at x = 8 must not.
  for (engine::Vec3 at : {engine::Vec3{0, 2, 0}, engine::Vec3{0.2f, 2.1f, 0}, engine::Vec3{0, 2, 0},
                          engine::Vec3{8, 2, 0}})
    popups.push_back(world.Instantiate(*popupTemplate, at, engine::QuatIdentity()));
  world.Step(1.0 / 60);
  std::vector<float> heights;
  for (int i = 0; i < 3; ++i) heights.push_back(popups[i]->transform().position().y);
  // Sorted because the test does not care which popup ends up on which level, only that the levels
  // are apart.
  std::sort(heights.begin(), heights.end());
  EXPECT_GE(heights[1] - heights[0], spacing * 0.99f);
  EXPECT_GE(heights[2] - heights[1], spacing * 0.99f);
  // Three levels need two gaps, so the total must stay near 2 spacings. With a spacing of 0.5 the
  // range is from 0.99 to below 1.25.
  EXPECT_LT(heights[2] - heights[0], 2.5f * spacing) << "stacked, not scattered";
  EXPECT_LT(popups[3]->transform().position().y, 2.1f) << "one elsewhere is left where it is";
  EXPECT_GT(popups[0]->child(0)->GetComponent<engine::TextLabel3D>()->outlineWidth, 0);
}

TEST(RisingLabels, LabelsMadeTogetherStackUpwardAndALaterOneStartsAtTheBottom) {
  engine::World world;
  auto* parent = world.CreateObject("labels");
  parent->AddComponent<engine::RectTransform>();
  auto make = [&] {
    auto* o = world.CreateObject("label", parent);
    o->AddComponent<engine::RectTransform>();
    return o->AddComponent<RisingLabel>();
  };
  std::vector<RisingLabel*> labels{make(), make(), make()};
  world.Step(1.0 / 60);
  std::vector<float> starts;
  for (auto* l : labels) starts.push_back(l->startY());
  std::sort(starts.begin(), starts.end());
  // The lowest label keeps offset 0, so stacking only ever pushes the others up and never lowers
  // one to make room.
  EXPECT_FLOAT_EQ(starts[0], 0);
  EXPECT_GE(starts[1] - starts[0], labels[0]->spacing);
  EXPECT_GE(starts[2] - starts[1], labels[0]->spacing);
  // Once the others have risen clear, a new one starts at the bottom again.
  for (int i = 0; i < 50; ++i) world.Step(1.0 / 60);
  auto* late = make();
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(late->startY(), 0);
}

TEST(UiWorldAnchorTest, KeepsItsElementInsideTheScreenWhenAsked) {
  engine::World world;
  world.screen().SetSize(1000, 500);
  auto* camera = world.CreateObject("camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  auto* target = world.CreateObject("target");
  target->transform().SetPosition({30, 40, 10});  // far off the top right
  auto* canvas = world.CreateObject("canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>()->StretchToParent();
  auto* element = world.CreateObject("element", canvas);
  element->AddComponent<engine::RectTransform>()->Place({0, 0}, {10, 10});
  auto* anchor = element->AddComponent<UiWorldAnchor>();
  anchor->target = target;
  anchor->keepInside = {0.1f, 0.3f};
  // Called directly, so the result can be read without running a frame.
  anchor->Place();
  const auto r = element->GetComponent<engine::RectTransform>()->WorldRect();
  // The target lies beyond the top right, so both margins apply. They are fractions of the screen:
  // 1000 - 0.1 * 1000 = 900 across and 500 - 0.3 * 500 = 350 up.
  EXPECT_NEAR(r.centerX(), 900, 1);
  EXPECT_NEAR(r.centerY(), 350, 1);
}
