#pragma once
// A wheel of the nearest rigid body on its object or above: a suspension ray that rolls,
// drives, brakes and steers. Torques are in newton metres, the steering angle in degrees
// (positive turns right). The world pose spins as the wheel rolls.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct WheelRecord;
}

class WheelCollider : public Component {
  ENGINE_COMPONENT(WheelCollider)
 public:
  Vec3 center{0, 0, 0};  // top of the suspension, in this object's local space
  float radius = 0.5f;
  float suspensionDistance = 0.3f;   // travel below the centre
  float suspensionSpring = 35000.0f;  // newtons per metre
  float suspensionDamper = 4500.0f;   // newton seconds per metre
  float friction = 1.5f;              // tyre grip (friction coefficient)
  float motorTorque = 0.0f;
  float brakeTorque = 0.0f;
  float steerAngle = 0.0f;
  // Layers the suspension ray stands on, of those the chassis may touch: loose things on
  // other layers never hold a wheel up or stop it. A vehicle's wheels share one ray test,
  // so it stands on the layers any of its wheels names.
  LayerMask groundLayers = kAllLayers;

  void GetWorldPose(Vec3& position, Quat& rotation) const;
  bool isGrounded() const;
  // Revolutions per minute, from the last step.
  float rpm() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  NotCopied<detail::WheelRecord*> record_;
};

}  // namespace engine
