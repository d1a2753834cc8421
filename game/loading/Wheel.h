#pragma once
// One wheel of the truck: passes steering, brake and motor torque to its wheel collider
// and makes a separate visual model follow the collider's pose every frame. With
// updateRotation off the model is rolled by an estimate from how far it moved instead.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/WheelCollider.h"

namespace Velmora::Orvel::Scripts {

class Wheel : public engine::Component {
  ENGINE_COMPONENT(Wheel)
 public:
  // Adds a wheel the way the editor does: with its wheel collider (made when the object
  // has none) and wheelCollider pointing at it.
  static Wheel* AddTo(engine::SceneObject& object);
  // What the editor does on reset: wheelCollider := the wheel collider on this object.
  void Reset();

  // Degrees. Writing goes through invertAngle; reading gives the collider's angle as it is.
  float steerAngle() const;
  void SetSteerAngle(float value);
  float brakeTorque() const;
  void SetBrakeTorque(float value);
  float motorTorque() const;
  void SetMotorTorque(float value);

  // t from -1 to 1: full lock either way.
  void SetSteerPercent(float t) { SetSteerAngle(maxSteerAngle * t); }
  // Set-up: moves this wheel's physics into a new object of the same name and place, so
  // that this object becomes the new wheel's visual model.
  void PullUp();

  void OnUpdate() override;

  engine::Handle<engine::WheelCollider> wheelCollider;
  engine::Handle<engine::SceneObject> wheelModel;  // the visual wheel
  float maxSteerAngle = 25;
  bool invertAngle = false;
  bool updateRotation = true;
  bool updatePosition = true;

 private:
  // The rolling estimate: the model's last position at height 0, and its Euler angles.
  engine::Vec3 __lastPos{0, 0, 0};
  engine::Vec3 __a{0, 0, 0};
};

}  // namespace Velmora::Orvel::Scripts
