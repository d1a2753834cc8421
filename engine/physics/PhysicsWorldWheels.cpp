/*
 * Gives rigid bodies ray-cast wheels through Bullet's btRaycastVehicle. SyncVehicles groups the
 * wheel records under the nearest body above each one, rebuilds a vehicle whose wheel list
 * changed, and then has UpdateWheels copy the components' settings into Bullet. The vehicle is
 * added to the dynamics world as an action, so the wheels act during the step, finding ground
 * through WheelRaycaster. A VehicleRecord holds both Bullet objects, while its body and wheels
 * keep plain pointers back to it, which DestroyVehicle must clear before the record goes.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"

namespace engine {

using bt::ToBt;
using bt::ToVec3;

namespace {

// Suspension rays: skip the chassis and anything that does not push back.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis, const LayerFilter& layers)
      : world_(world), chassis_(chassis), layers_(layers) {}

  // Bullet takes a null return as a wheel in the air and any other pointer as ground, reading
  // `result` only then.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& f, const btVector3& t, const btCollisionObject* chassis, const LayerFilter& layers,
               LayerMask ground)
          : ClosestRayResultCallback(f, t), chassis(chassis), layers(layers), ground(ground) {}
      // Wheels touch what their chassis may touch, on their ground layers.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == chassis || !o->hasContactResponse()) return false;
        // The object's layer is read from its second user index and tested as one bit: layer 3
        // needs bit 8 set in `ground`.
        if (!(ground & (1u << LayerIndex(o->getUserIndex2())))) return false;
        // A chassis without a broadphase handle has no filter data to compare, so only the tests
        // above apply to it.
        auto* own = const_cast<btBroadphaseProxy*>(chassis->getBroadphaseHandle());
        return !own || layers.needBroadphaseCollision(own, proxy);
      }
      const btCollisionObject* chassis;
      const LayerFilter& layers;
      LayerMask ground;
    } callback(from, to, &chassis_, layers_, groundLayers);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(callback.m_collisionObject);
    if (!body) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

  // One mask serves the whole vehicle, because castRay is not told which wheel is casting.
  LayerMask groundLayers = kAllLayers;

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
  const LayerFilter& layers_;
};

// A vehicle whose chassis may fall asleep: while it sleeps its wheels do nothing (their
// springs would otherwise push a body that does not move, and it would leap on waking).
// Goods resting on a parked truck share its island, so a chassis that never slept would
// keep every pile on it awake. Drive, brake and steering wake it (UpdateWheels), and so
// does anything that touches it.
class SleepingVehicle : public btRaycastVehicle {
 public:
  using btRaycastVehicle::btRaycastVehicle;
  void updateAction(btCollisionWorld* world, btScalar step) override {
    if (getRigidBody()->isActive()) btRaycastVehicle::updateAction(world, step);
  }
};

}  // namespace

// --- wheels ----------------------------------------------------------------------------
btScalar PhysicsWorld::Impl::VehicleReach(const VehicleRecord& v) {
  // Adding the three lengths bounds the reach whatever way the wheel points: a mount 1.5 from the
  // centre, rest length 0.3 and radius 0.4 give 2.2. Without wheels it is 0.
  btScalar reach = 0;
  for (int i = 0; i < v.vehicle->getNumWheels(); ++i) {
    const btWheelInfo& info = v.vehicle->getWheelInfo(i);
    reach = std::max(reach, info.m_chassisConnectionPointCS.length() + info.m_suspensionRestLength1 +
                                info.m_wheelsRadius);
  }
  return reach;
}

void PhysicsWorld::Impl::DestroyVehicle(VehicleRecord& v) {
  // The world keeps only a raw pointer to the action, so it is taken out before Erase drops the
  // record; `v` must not be used after that.
  dynamics.removeAction(v.vehicle.get());
  for (WheelRecord* w : v.wheels) w->vehicle = nullptr, w->index = -1;
  BodyRecord& b = *v.body;
  b.vehicle = nullptr;
  // Forcing overrides whatever activation state the chassis had, so one that slept on its wheels
  // is simulated again without them.
  if (b.inWorld && !b.kinematic) b.body->forceActivationState(ACTIVE_TAG);
  Erase(vehicles, &v);
}

void PhysicsWorld::Impl::SyncVehicles() {
  // Bodies in the order of their first wheel, so that runs repeat exactly.
  std::vector<std::pair<BodyRecord*, std::vector<WheelRecord*>>> byBody;
  for (auto& w : wheels) {
    BodyRecord* owner = NearestBody(w->component->sceneObject());
    if (owner && !owner->inWorld) owner = nullptr;
    // One wheel changing owner ends the whole old vehicle; the wheels that stay are grouped as
    // usual and get a new one in the second loop.
    if (owner != w->owner && w->vehicle) DestroyVehicle(*w->vehicle);
    w->owner = owner;
    if (!owner) {
      if (!w->warned)
        Log::Warning(fmt::format("WheelCollider on '{}' has no RigidBody on its object or above",
                                 w->component->sceneObject().name()));
      w->warned = true;
      continue;
    }
    auto it = std::find_if(byBody.begin(), byBody.end(), [&](const auto& e) { return e.first == owner; });
    if (it == byBody.end()) it = byBody.insert(byBody.end(), {owner, {}});
    it->second.push_back(w.get());
  }
  for (auto& [body, list] : byBody) {
    // The comparison covers order as well as members, since a wheel's index is its place in the
    // list: removing the second of four moves the third from index 2 to 1.
    if (body->vehicle && body->vehicle->wheels != list) DestroyVehicle(*body->vehicle);
    if (!body->vehicle) CreateVehicle(*body, list);
    UpdateWheels(*body->vehicle);
  }
}

void PhysicsWorld::Impl::CreateVehicle(BodyRecord& b, const std::vector<WheelRecord*>& list) {
  auto v = std::make_unique<VehicleRecord>();
  v->body = &b;
  v->wheels = list;
  v->raycaster = std::make_unique<WheelRaycaster>(dynamics, *b.body, layerFilter);
  btRaycastVehicle::btVehicleTuning tuning;
  v->vehicle = std::make_unique<SleepingVehicle>(tuning, b.body.get(), v->raycaster.get());
  // Right is X, up is Y and forward is Z.
  v->vehicle->setCoordinateSystem(0, 1, 2);
  for (std::size_t i = 0; i < list.size(); ++i) {
    WheelCollider& wc = *list[i]->component;
    // The zero mount point is overwritten by UpdateWheels, which SyncVehicles calls straight after
    // this method.
    v->vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                         std::max(0.001f, wc.suspensionDistance), std::max(0.01f, wc.radius), tuning, false);
    list[i]->vehicle = v.get();
    list[i]->index = static_cast<int>(i);
  }
  dynamics.addAction(v->vehicle.get());
  b.body->activate(true);
  b.vehicle = v.get();
  // Moving the unique_ptr leaves the record where it is, so the pointers handed to the body and
  // wheels stay valid.
  Append(vehicles, std::move(v));
}

void PhysicsWorld::Impl::UpdateWheels(VehicleRecord& v) {
  const float n = static_cast<float>(v.wheels.size());
  const float dt = stepLength;
  const float mass = std::max(v.body->mass, 1e-4f);
  const SceneObject& chassis = v.body->component->sceneObject();
  bool wake = false;  // a wheel drives, or its drive, brake or steering changed
  LayerMask ground = 0;
  for (WheelRecord* w : v.wheels) {
    WheelCollider& wc = *w->component;
    ground |= wc.groundLayers;
    btWheelInfo& info = v.vehicle->getWheelInfo(w->index);
    // The mount goes from the wheel's object to the chassis object's frame, then through
    // `toObject` to the body's frame, which Bullet centres on the centre of mass.
    info.m_chassisConnectionPointCS = v.body->toObject * RelativePose(wc.sceneObject(), chassis, wc.center).getOrigin();
    info.m_wheelsRadius = std::max(0.01f, wc.radius);
    info.m_suspensionRestLength1 = std::max(0.001f, wc.suspensionDistance);
    info.m_maxSuspensionTravelCm = info.m_suspensionRestLength1 * 100.0f;
    // Bullet's suspension works per unit of chassis mass; keep it stable at this step.
    const float stiffness = std::max(0.0f, wc.suspensionSpring) / mass;
    const float damping = std::max(0.0f, wc.suspensionDamper) / mass;
    // The cap falls with the number of wheels, as their springs add up: with 4 wheels and a step
    // of 0.02 s, stiffness stops at 625 and damping at 12.5.
    info.m_suspensionStiffness = std::min(stiffness, 1.0f / (n * dt * dt));
    info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation = std::min(damping, 1.0f / (n * dt));
    info.m_frictionSlip = std::max(0.0f, wc.friction);
    info.m_maxSuspensionForce = 1e9f;
    info.m_rollInfluence = 0.1f;
    const float engineForce = wc.motorTorque / info.m_wheelsRadius;
    // Bullet takes the brake as the largest impulse per step, not a force, hence the step length:
    // torque 600 at radius 0.3 over 0.02 s gives 40.
    const float brake = std::max(0.0f, wc.brakeTorque) / info.m_wheelsRadius * dt;
    const float steering = glm::radians(wc.steerAngle);
    // Compared before the setters below overwrite the old values. A motor torque wakes the chassis
    // on every call, but a brake or steering angle only when it changes, so a car parked with its
    // brake on can sleep.
    wake = wake || engineForce != 0 || engineForce != info.m_engineForce || brake != info.m_brake ||
           steering != info.m_steering;
    v.vehicle->applyEngineForce(engineForce, w->index);
    v.vehicle->setBrake(brake, w->index);
    v.vehicle->setSteeringValue(steering, w->index);
  }
  if (wake && !v.body->kinematic) v.body->body->activate(true);
  // The cast holds because CreateVehicle makes no other kind of ray caster.
  static_cast<WheelRaycaster&>(*v.raycaster).groundLayers = ground;
}

}  // namespace engine
