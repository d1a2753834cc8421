#pragma once
// Joins the body on its object to a connected body (or to the world when there is none)
// so that they only turn about one axis relative to each other. The connected body is a
// handle, so copies of a template stay joined to the copied bodies. Changes to the
// fields take effect at the next physics step.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct JointRecord;
}

class HingeJoint : public Component {
  ENGINE_COMPONENT(HingeJoint)
 public:
  Handle<RigidBody> connectedBody;
  Vec3 anchor{0, 0, 0};  // in this object's local space
  Vec3 axis{1, 0, 0};    // in this object's local space
  // When set, the connected anchor is taken from where the anchor is when the joint forms.
  bool autoConfigureConnectedAnchor = true;
  Vec3 connectedAnchor{0, 0, 0};  // in the connected body's local space
  bool useLimits = false;
  float minAngle = 0.0f;  // degrees
  float maxAngle = 0.0f;  // degrees
  bool enableCollision = false;

  // True while the joint holds in the simulation.
  bool jointed() const;
  // The current angle about the axis, degrees.
  float angle() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  NotCopied<detail::JointRecord*> record_;
};

}  // namespace engine
