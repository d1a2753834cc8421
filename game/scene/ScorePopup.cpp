#include "game/scene/ScorePopup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel3D.h"
#include "game/shopping/Score.h"

namespace {

// The pop-ups showing now, in the order they appeared.
engine::WorldStatic<std::vector<engine::Handle<ScorePopupMotion>>> live;

// How far apart two points are across the rise, and how far along it.
float Across(const engine::Vec3& d, const engine::Vec3& up) {
  const engine::Vec3 side = d - up * glm::dot(d, up);
  return glm::length(side);
}

}  // namespace

void ScorePopupMotion::OnEnable() { live.In(world()).emplace_back(this); }

void ScorePopupMotion::OnDisable() {
  auto& list = live.In(world());
  std::erase_if(list, [this](const engine::Handle<ScorePopupMotion>& h) { return !h || h.get() == this; });
}

// From the lowest up, each placed pop-up near this one's column that is within a spacing
// of where it starts moves the start above it.
void ScorePopupMotion::StackAboveOthers() {
  if (auto* cam = engine::Camera::Main(world())) up_ = cam->transform().up();
  const engine::Vec3 start = transform().position();
  std::vector<float> taken;
  for (const auto& h : live.In(world())) {
    const ScorePopupMotion* other = h.get();
    if (!other || other == this || !other->placed_) continue;
    const engine::Vec3 d = other->transform().position() - start;
    if (Across(d, up_) < spacing * 3) taken.push_back(glm::dot(d, up_));
  }
  std::sort(taken.begin(), taken.end());
  float lift = 0;
  for (float along : taken)
    if (std::abs(along - lift) < spacing) lift = along + spacing;
  if (lift > 0) transform().SetPosition(start + up_ * lift);
}

void ScorePopupMotion::OnUpdate() {
  if (!placed_) {
    StackAboveOthers();
    placed_ = true;
  }
  const float dt = world().clock().deltaTime();
  age_ += dt;
  transform().SetPosition(transform().position() + up_ * (rise * dt / duration));
  if (sceneObject().childCount() > 0)
    if (auto* text = sceneObject().child(0)->GetComponent<engine::TextLabel3D>()) {
      // Full strength for the first half, then fading out.
      const float alpha = std::clamp(2.0f * (1.0f - age_ / duration), 0.0f, 1.0f);
      text->color.a = alpha;
      text->outlineColor.a = alpha;
      text->size = 0.55f + 0.15f * std::min(1.0f, age_ * 8.0f);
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
  text->size = 0.55f;
  // Readable over the bright floor and the goods alike.
  text->outlineWidth = 3;
  text->outlineColor = engine::Color::FromBytes(90, 40, 0);
  text->dropShadow = true;
  return popup;
}

}  // namespace store
