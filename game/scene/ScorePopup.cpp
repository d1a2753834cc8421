#include "game/scene/ScorePopup.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/TextLabel3D.h"
#include "game/shopping/Score.h"

void ScorePopupMotion::OnUpdate() {
  const float dt = world().clock().deltaTime();
  age_ += dt;
  transform().Translate({0, rise * dt / duration, 0}, true);
  if (sceneObject().childCount() > 0)
    if (auto* text = sceneObject().child(0)->GetComponent<engine::TextLabel3D>()) {
      // Full strength for the first half, then fading out.
      text->color.a = std::clamp(2.0f * (1.0f - age_ / duration), 0.0f, 1.0f);
      text->size = 0.7f + 0.2f * std::min(1.0f, age_ * 8.0f);
    }
  if (age_ >= duration)
    if (auto* score = sceneObject().GetComponent<Score>()) score->DestoryScoreNum();
}

namespace store {

engine::SceneObject* BuildScorePopupTemplate(engine::World& world) {
  auto* popup = world.CreateTemplate("ScorePopup");
  popup->AddComponent<Score>();
  popup->AddComponent<ScorePopupMotion>();
  auto* chime = popup->AddComponent<engine::AudioSource>();
  chime->clip = "score_popup";
  chime->playOnAwake = true;
  chime->volume = 0.45f;
  auto* text = world.CreateObject("Text", popup)->AddComponent<engine::TextLabel3D>();
  text->color = engine::Color::FromBytes(255, 214, 64);
  text->size = 0.7f;
  return popup;
}

}  // namespace store
