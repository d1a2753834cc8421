/*
 * Turns cargo contacts and the drive command into labels, score and wheel torques. An object
 * entering or leaving the carrier updates `items` and its parent first, then a popup and a queued
 * count-up. Popup and running text use the goods' `score`, while the amount announced at
 * GameTransportEnd is summed from Reward(), so the two can differ. OnCreate makes the sequence
 * before OnFirstFrame hooks up the carrier, because the carrier's callbacks append to it.
 */
#include "game/loading/Truck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/shopping/GoodsItemController.h"

namespace Velmora::Orvel::Scripts {

namespace {
constexpr float kCountUpSeconds = 0.5f;
constexpr const char* kOwnTag = "Truck";

bool Holds(const std::vector<engine::Handle<engine::SceneObject>>& list, const engine::SceneObject* object) {
  return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.get() == object; });
}
}  // namespace

void Truck::OnCreate() {
  *mScoreSequence = world().Service<engine::TweenSystem>().CreateSequence();
  // Kept alive when empty, so that goods arriving after the earlier count-ups have finished can
  // still append to it.
  mScoreSequence->SetKeepAliveWhenEmpty(true).SetLink(engine::Handle<engine::Object>(this));
}

void Truck::OnFirstFrame() {
  InitCarrier();
  common::GlobalEventHandler::AddListener(world(), common::GlobalEvt::GameTransportEnd,
                                          EventCallback::Bind<&Truck::OnGameEnd>(this));
}

void Truck::InitCarrier() {
  auto* carrier = _carrier.get();
  if (!carrier) return;
  // The carrier may outlive the truck (it is its own component).
  carrier->onTriggerEnter = [self = engine::Handle<Truck>(this)](engine::Collider& other) {
    if (auto* t = self.get()) t->OnItemEnterCarrier(other);
  };
  carrier->onTriggerExit = [self = engine::Handle<Truck>(this)](engine::Collider& other) {
    if (auto* t = self.get()) t->OnItemExitCarrier(other);
  };
}

void Truck::OnUpdate() {
  const bool braking = brake > kBrakeThreshold;
  if (motorRamp > 0) {
    // The largest change of the drive this frame: with motorRamp 2 and a frame of 0.02 s it is
    // 0.01, so 0 to 1 takes 2 seconds. A falling motor is slowed the same way.
    const float most = static_cast<float>(world().clock().deltaTime()) / motorRamp;
    _drive += std::clamp(motor - _drive, -most, most);
  } else {
    _drive = motor;
  }
  for (auto& handle : wheels) {
    Wheel* wheel = handle.get();
    if (!wheel) continue;
    wheel->SetBrakeTorque(braking ? brake * kFullBrakeTorque : 0);
    // Braking cuts the torque but not `_drive`, which goes on following `motor`; on release the
    // wheels get the value it has reached by then.
    wheel->SetMotorTorque(braking ? 0 : _drive * maxMotor);
  }
}

void Truck::OnItemEnterCarrier(engine::Collider& other) {
  engine::SceneObject& object = other.sceneObject();
  // An object already recorded is ignored, so a second enter notification neither lists nor scores
  // it twice.
  if (object.CompareTag(kOwnTag) || Holds(items, &object)) return;
  items.emplace_back(&object);
  object.SetParent(&sceneObject(), true);
  auto* goods = object.GetComponent<GoodsItemController>();
  if (!goods) return;  // recorded, but nothing to show or count
  ShowLabel("+" + std::to_string(goods->score), false);
  DigitalAnimation(goods->score);
}

void Truck::OnItemExitCarrier(engine::Collider& other) {
  engine::SceneObject& object = other.sceneObject();
  if (object.CompareTag(kOwnTag)) return;
  auto it = std::find_if(items.begin(), items.end(), [&](const auto& h) { return h.get() == &object; });
  // Something that was never recorded added no points, so its exit takes none off and only its
  // name is logged.
  if (it == items.end()) {
    engine::Log::Info(object.name());
    return;
  }
  items.erase(it);
  object.SetParent(nullptr, true);
  auto* goods = object.GetComponent<GoodsItemController>();
  if (!goods) return;
  ShowLabel("-" + std::to_string(goods->score), true);
  DigitalAnimation(-goods->score);
}

void Truck::ShowLabel(const std::string& caption, bool white) {
  engine::SceneObject* tmpl = addScorePre.get();
  if (!tmpl) return;
  engine::SceneObject* label = world().Instantiate(*tmpl, addScorePrePos.get());
  if (!label || label->childCount() == 0) return;
  auto* textLabel = label->child(0)->GetComponent<engine::TextLabel>();
  if (!textLabel) return;
  textLabel->text = caption;
  // Without `white` the label keeps the colour of its template.
  if (white) textLabel->color = engine::UiColor{1, 1, 1, 1};
}

void Truck::DigitalAnimation(std::int32_t score) {
  newScore = score;
  // Starts from the total that includes queued count-ups, so they join up: at 10, goods of 5 queue
  // 10 to 15, and goods of 3 right after queue 15 to 18.
  const float from = static_cast<float>(oldScore);
  const float to = static_cast<float>(oldScore + score);
  auto count = world().Service<engine::TweenSystem>().Number(
      from, to, kCountUpSeconds, [label = text](float v) {
        // The handle is resolved at every step, since the label may go before the count ends.
        // Fractions round down: 12.7 shows 12.
        if (auto* t = label.get()) t->text = std::to_string(static_cast<long long>(std::floor(v)));
      });
  if (*mScoreSequence) mScoreSequence->Append(count);
  oldScore += score;
}

std::int64_t Truck::GetScore() const {
  std::int64_t sum = 0;
  for (const auto& h : items)
    if (auto* o = h.get())
      if (auto* goods = o->GetComponent<GoodsItemController>()) sum += goods->Reward();
  return sum;
}

std::int32_t Truck::Shown(std::int64_t score) {
  // Clamped while still 64 bits wide, before narrowing: 3,000,000,000 becomes 2,147,483,647 and -5
  // becomes 0.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(score, 0, std::numeric_limits<std::int32_t>::max()));
}

void Truck::OnGameEnd(const EventMessagePtr&) {
  const std::int32_t s = Shown(GetScore());
  common::GlobalEventHandler::TriggerEvent(world(), common::GlobalEvt::AddScore, std::make_shared<EventMessage>(s),
                                           EventPriority::Medium);
}

void Truck::OnCollisionEnter(const engine::Collision& collision) {
  engine::SceneObject* other = nullptr;
  // The rigid body's object is preferred, so a body made of several colliders is recorded as one
  // object.
  if (auto* body = collision.rigidBody.get())
    other = &body->sceneObject();
  else
    other = collision.sceneObject.get();
  if (other && !Holds(_hasTriggeImpulse, other)) _hasTriggeImpulse.emplace_back(other);
}

}  // namespace Velmora::Orvel::Scripts
