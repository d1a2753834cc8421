/*
 * Builds the score popup template, instantiates a copy and steps it until it removes itself,
 * checking that it climbs every frame, does not regain opacity and lives for about its own
 * duration.
 */
#include "game/scene/ScorePopup.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/TextLabel3D.h"
#include "game/shopping/Score.h"

TEST(ScorePopup, RisesFadesAndRemovesItselfAtTheEnd) {
  engine::World world;
  auto* popupTemplate = store::BuildScorePopupTemplate(world);
  ASSERT_NE(popupTemplate->GetComponent<Score>(), nullptr);
  auto* popup = world.Instantiate(*popupTemplate, {2, 3, 4}, engine::QuatIdentity());
  const engine::Handle<engine::SceneObject> alive = popup;
  auto* text = popup->child(0)->GetComponent<engine::TextLabel3D>();
  text->text = "+15";
  const float duration = popup->GetComponent<ScorePopupMotion>()->duration;
  float lastY = 3, lastAlpha = 1;
  int frames = 0;
  while (alive && frames < 600) {
    world.Step(1.0 / 60);
    ++frames;
    // The step may have destroyed the popup, which clears the handle, so the raw pointers must not
    // be touched after that.
    if (!alive) break;
    EXPECT_GT(popup->transform().position().y, lastY);
    EXPECT_LE(text->color.a, lastAlpha);
    lastY = popup->transform().position().y;
    lastAlpha = text->color.a;
  }
  EXPECT_FALSE(alive);
  EXPECT_NEAR(frames / 60.0, duration, 2.0 / 60);
  EXPECT_LT(lastAlpha, 0.1f);
}
