#pragma once
// A simulated body. Its settings are fields whose writes the world's change feed lists;
// the physics world applies them before the next step. Forces, impulses and velocity
// changes are collected and applied at the next step; a continuous force acts for that
// one step only.
//
// A dynamic body writes its pose to its object after every step (smoothed between steps
// when `interpolate` is set); setting the object's transform teleports the body. A
// kinematic body follows its object's transform.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SettingField.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about.
namespace RigidBodyConstraints {
enum : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
}

class RigidBody : public Component, public KindMark<kinds::kRigidBody, RigidBody> {
  ENGINE_COMPONENT(RigidBody)
 public:
  SettingField<float, RigidBody> mass{this, 1.0f};
  SettingField<float, RigidBody> drag{this, 0.0f};          // linear damping per second
  SettingField<float, RigidBody> angularDrag{this, 0.05f};  // angular damping per second
  SettingField<bool, RigidBody> useGravity{this, true};
  SettingField<bool, RigidBody> isKinematic{this, false};
  SettingField<bool, RigidBody> interpolate{this, false};
  SettingField<std::uint32_t, RigidBody> constraints{this, RigidBodyConstraints::None};

  // Velocities in world units per second (angular: radians per second, world axes).
  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

  // Moves the body (and its object) to a world position or rotation. A kinematic body
  // travels there during the next step, pushing what it meets; setting its object's
  // transform instead puts it there with no speed.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  // The object's pose as the simulation has it (its transform until it is simulated).
  Vec3 position() const;
  Quat rotation() const;
  // The centre of mass: the volume-weighted middle of the body's colliders.
  Vec3 worldCenterOfMass() const;

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();
  // True while the body is part of the simulation.
  bool simulated() const { return *record_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  const btRigidBody* Current() const;  // the Bullet body, while simulated
  // A force, a velocity or the like was asked for: the next step applies it.
  void Requested();
  struct Pending {
    bool any = false;  // set by every request, so that idle bodies cost nothing
    Vec3 force{0, 0, 0};         // applied as force for one step
    Vec3 acceleration{0, 0, 0};  // force per unit mass
    Vec3 impulse{0, 0, 0};
    Vec3 velocityChange{0, 0, 0};
    Vec3 torque{0, 0, 0};
    Vec3 angularAcceleration{0, 0, 0};
    Vec3 angularImpulse{0, 0, 0};
    Vec3 angularVelocityChange{0, 0, 0};
    std::optional<Vec3> velocity;
    std::optional<Vec3> angularVelocity;
    bool sleep = false;  // otherwise any request wakes the body
    bool moved = false;  // MovePosition or MoveRotation since the last step
    bool Any() const { return any; }
  };
  NotCopied<Pending> pending_;
  NotCopied<detail::BodyRecord*> record_;
};

}  // namespace engine
