/*
 * Gives the physics tests a fresh world, builders for simple objects and a component that logs
 * contact callbacks. Objects are built first, then Steps() advances the world, and the log or the
 * transforms are read afterwards. The builders return plain pointers to objects made through the
 * world.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

// Records what physics tells its object, as "enter:<other>", "exit:<other>", "hit:<other>".
class ContactLog : public Component {
  ENGINE_COMPONENT(ContactLog)
 public:
  std::vector<std::string> events;
  std::function<void(Collider&)> onEnter;
  std::function<void(const Collision&)> onHit;
  Collision lastHit;

  void OnTriggerEnter(Collider& other) override {
    // Recorded before the hook runs, so the entry survives a hook that throws.
    events.push_back("enter:" + other.sceneObject().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.sceneObject().name()); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("hit:" + c.sceneObject->name());
    lastHit = c;
    if (onHit) onHit(c);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  World world;
  // Initialised from world, so it must stay declared after it.
  PhysicsWorld& physics = world.Service<PhysicsWorld>();

  // A static floor whose top is at y = 0.
  SceneObject* Floor(float halfSize = 50.0f) {
    SceneObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    // The box is 1 high and centred at -0.5, which puts its top at 0. Floor(2) is 4 units wide.
    floor->AddComponent<BoxCollider>()->size = {2 * halfSize, 1, 2 * halfSize};
    return floor;
  }
  SceneObject* Box(const std::string& name, const Vec3& position, bool body = true, Vec3 size = {1, 1, 1}) {
    SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->size = size;
    if (body) o->AddComponent<RigidBody>();
    return o;
  }
  SceneObject* Trigger(const std::string& name, const Vec3& position, Vec3 size = {2, 2, 2}) {
    SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    // No RigidBody is added, so the volume is static unless a test gives it a body or a parent
    // with one.
    box->isTrigger = true;
    return o;
  }
  // Frames of one physics step each.
  void Steps(int n) {
    // Frame time equals the physics step, so 50 calls simulate one second.
    for (int i = 0; i < n; ++i) world.Step(0.02);
  }
};

}  // namespace engine::test
