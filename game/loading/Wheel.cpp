/*
 * Forwards torques and steering to the wheel collider and, each frame, copies the collider's pose
 * to the visual model or rolls the model by estimate. Every access goes through handles, so a
 * wheel without a collider reads 0 and ignores writes. PullUp rearranges a wheel whose physics and
 * visuals share one object, using AddTo to build the replacement.
 */
#include "game/loading/Wheel.h"

#include "engine/core/World.h"

namespace Velmora::Orvel::Scripts {

namespace {
constexpr float kRoughPi = 3.14f;  // the estimate's own value of pi
}

Wheel* Wheel::AddTo(engine::SceneObject& object) {
  if (!object.GetComponent<engine::WheelCollider>()) object.AddComponent<engine::WheelCollider>();
  auto* wheel = object.AddComponent<Wheel>();
  wheel->Reset();
  return wheel;
}

void Wheel::Reset() { wheelCollider = sceneObject().GetComponent<engine::WheelCollider>(); }

float Wheel::steerAngle() const { return wheelCollider ? wheelCollider->steerAngle : 0; }
void Wheel::SetSteerAngle(float value) {
  // With invertAngle set, writing 25 stores -25, and steerAngle() then returns -25.
  if (auto* c = wheelCollider.get()) c->steerAngle = invertAngle ? -value : value;
}
float Wheel::brakeTorque() const { return wheelCollider ? wheelCollider->brakeTorque : 0; }
void Wheel::SetBrakeTorque(float value) {
  if (auto* c = wheelCollider.get()) c->brakeTorque = value;
}
float Wheel::motorTorque() const { return wheelCollider ? wheelCollider->motorTorque : 0; }
void Wheel::SetMotorTorque(float value) {
  if (auto* c = wheelCollider.get()) c->motorTorque = value;
}

void Wheel::OnUpdate() {
  engine::WheelCollider* collider = wheelCollider.get();
  engine::SceneObject* model = wheelModel.get();
  if (!collider || !model) return;
  engine::Vec3 p;
  engine::Quat r;
  collider->GetWorldPose(p, r);
  auto& tr = model->transform();
  if (updateRotation) {
    tr.SetRotation(r);
  } else {
    engine::Vec3 q = tr.position();
    // Height is dropped so that vertical movement of the model does not count as rolling.
    q.y = 0;
    const engine::Vec3 d = q - __lastPos;
    __lastPos = q;
    const engine::Vec3 f = transform().forward();
    const float alpha = engine::AngleBetween(f, d);
    const float m = glm::length(f * glm::dot(f, d));
    // Arc length over radius gives radians, then degrees: 0.157 units along the forward axis at
    // radius 0.5 gives 18. The length has no sign, so the angle to the forward axis decides the
    // direction below.
    const float degrees = m / collider->radius / kRoughPi * 180.0f;
    __a.x += alpha < 90 ? degrees : -degrees;
    tr.SetLocalEulerAngles(__a);
  }
  if (updatePosition) tr.SetPosition(p);
}

void Wheel::PullUp() {
  engine::World& w = world();
  engine::SceneObject& self = sceneObject();
  engine::SceneObject* holder = w.CreateObject(self.name(), self.parent());
  holder->transform().SetLocalPosition(self.transform().localPosition());
  // The replacement is linked to this object before the old collider and component are destroyed,
  // because `self` lives on as its model.
  Wheel* wheel = AddTo(*holder);
  wheel->wheelModel = &self;
  self.SetParent(holder, true);
  engine::WheelCollider* collider = self.GetComponent<engine::WheelCollider>();
  // Nothing of this component may be touched after its own destruction.
  if (collider) w.DestroyImmediate(collider);
  w.DestroyImmediate(this);
}

}  // namespace Velmora::Orvel::Scripts
