#pragma once
// Ownership: a body's pose belongs to its object's transform. The simulation keeps a
// copy: what the world's change feed lists as moved (static and kinematic colliders,
// teleports) is read from the transforms before a step, and dynamic bodies are written
// back to theirs after it, as physics' own writes in the feed.
//
// The simulation of one world (a World service: world.Service<PhysicsWorld>()).
//
// It runs in the clock's physics steps: the core calls every OnPhysicsStep, then this
// world's step. A step pushes scene changes into the simulation (new and removed bodies
// and colliders, teleports, kinematic moves, changed settings, queued forces), advances
// it, writes dynamic bodies back to their objects, and then, with the simulation
// unlocked, delivers trigger enter/exit and collision enter to the components of the
// collider's object and of its body's object, on both sides. A callback may destroy
// anything: each delivery re-checks what it touches. After the frame's steps (before its
// UI events) interpolated bodies are placed between their last two steps.
//
// Trigger pairs end (exit is reported) when a collider leaves the volume, is teleported
// out, is disabled or its object is deactivated. A destroyed collider's pairs end
// silently: by the time contacts are delivered it no longer exists to be passed on.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class HingeJoint;
class RigidBody;
class WheelCollider;

enum class QueryTriggers { UseDefault, Ignore, Collide };

// Every layer except "Ignore Raycast" (2).
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& world() const { return world_; }

  // One simulation step of `dt` scaled seconds. The frame calls it; tests may too.
  void Step(float dt);
  // Pushes scene changes into the simulation now. Queries do this themselves.
  void SyncTransforms();

  // The nearest hit along the ray, ignoring colliders that contain the ray's origin.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfiniteDistance,
                                    LayerMask mask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::UseDefault);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfiniteDistance,
                                     LayerMask mask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::UseDefault);

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g) { gravity_ = g; }
  // Whether queries hit trigger volumes when they do not say.
  bool queriesHitTriggers = true;
  // Seconds a body must stay nearly still before it falls asleep (a pile at rest costs a
  // step nothing once it sleeps); 0 keeps every body awake. Unless bodiesSleepAlone,
  // bodies touching each other sleep together, when the last of them has rested this long.
  float sleepAfter = 1.0f;
  // Whether each body falls asleep on its own, once it has rested sleepAfter seconds,
  // rather than together with everything it touches. Asleep, it holds still like static
  // geometry for whatever touches it, and wakes when a body that overlaps it comes at it
  // at over twice its sleeping speed and could move it faster than it sleeps (mass times
  // speed above its own mass times its sleeping speed), when it is pushed twice as hard
  // as would start it moving, when what it lies on moves or wakes, or when the game
  // moves, pushes or changes it. A pile then costs a step only where something lands on
  // it, not as a whole. Hinged and kinematic bodies and the chassis of wheels keep the
  // shared rule. Off by default: a heap whose resting parts hold still is stiffer than a
  // heap that gives, so tall stacks stand that would otherwise topple.
  bool bodiesSleepAlone = false;
  // With bodiesSleepAlone: whether a resting body whose every support is a moving body
  // that can carry it (a kinematic one, or one ten times its mass), or a body riding that
  // one, rides it asleep: it moves with it as one piece, its contacts with it unsolved, and
  // awake bodies touching it feel it move. It is let go (woken, with the carrier's
  // velocity at its place) where the carrier speeds up, slows down or turns harder than
  // its friction holds it under its gravity, or drops away faster than it falls; and it
  // wakes as any resting body does when something else hits or pushes it or the game
  // moves it. A body below the carrier's object in the scene is drawn where the carrier
  // is drawn, interpolated or not, and never written while it rides.
  bool restingBodiesRide = true;

  // Objects on these two layers pass through each other and do not trigger each other.
  // Layers of a body's colliders are the body's object's layer. Queries ignore this.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool IsLayerCollisionIgnored(int layerA, int layerB) const;

  // Counts of what is in the simulation (for tests and tools).
  struct Stats {
    int bodies = 0;
    int staticColliders = 0;
    int triggers = 0;
    int joints = 0;
    int vehicles = 0;
    int touchingPairs = 0;
    // Objects that can touch nothing (on a layer that ignores every layer, or with an
    // empty group or mask): they are kept out of the search for pairs; queries find them.
    int quietObjects = 0;
    // Pairs Bullet works out contact points for (its contact manifolds).
    int manifolds = 0;
    // Dynamic bodies awake, those asleep on their own (bodiesSleepAlone), and of those the
    // ones riding a carrier.
    int awakeBodies = 0;
    int restingBodies = 0;
    int ridingBodies = 0;
  };
  Stats stats() const;
  // What the last sync looked at (for tests and tools): colliders whose placement it
  // checked, and those of them it placed again. Colliders that nothing moves or changes
  // are not looked at.
  struct SyncCounts {
    int collidersChecked = 0;
    int collidersPlaced = 0;
  };
  SyncCounts lastSync() const;

  // Registration, called by the components when they are enabled and disabled.
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(HingeJoint& joint);
  void Remove(HingeJoint& joint);
  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);

 private:
  struct Impl;
  void WriteInterpolated();
  void Dispatch();

  World& world_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<Impl> impl_;
  HookId stepHook_ = 0;
  HookId frameHook_ = 0;
};

}  // namespace engine
