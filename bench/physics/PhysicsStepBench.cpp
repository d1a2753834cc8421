// Physics steps of our layer, side by side with raw Bullet stepping the same world.
//
// SideBySide/N: N boxes dropped in layers onto a floor, 50 steps of 0.02 s from the same
// start, through our layer and through a plain Bullet world built to the same state. The
// two take turns step by step (which goes first alternates), so that both find the caches
// as the other left them and a moment of load elsewhere on the machine falls on both. A
// round's ratio is our time over raw time; the figures are the median and the best of
// the rounds. The raw world keeps Bullet's defaults, as the reference: it moves every
// object's broadphase box in every step, where our layer moves only those of awake
// objects. The broadphase's tree, and with it the order of pairs, then differs, and the
// stacks settle a little differently (final poses a fraction of a box apart); with the
// same setting on both sides the poses agree to the bit. A large difference means the
// two worlds no longer do the same work.
//
// StaticBoxes/N: a step with N static boxes that never move and a few bodies falling
// among them, against raw Bullet with the same world; also one sync of the unchanged
// scene on its own, which should not grow with N.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSteps = 50;
constexpr float kStep = 0.02f;
constexpr int kLayers = 5;

struct Spot {
  float x, y, z;
};

std::vector<Spot> DropSpots(int count) {
  const int perLayer = (count + kLayers - 1) / kLayers;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perLayer))));
  std::vector<Spot> out;
  for (int i = 0; i < count; ++i) {
    const int layer = i / perLayer, k = i % perLayer;
    // A small shift per layer so that boxes topple instead of stacking neatly.
    out.push_back({(k % side) * 1.5f + layer * 0.3f, 1.0f + layer * 1.5f, (k / side) * 1.5f + layer * 0.2f});
  }
  return out;
}

// Static boxes on a grid with gaps between them, and a few bodies dropped onto some.
std::vector<Spot> StaticSpots(int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  std::vector<Spot> out;
  for (int i = 0; i < count; ++i) out.push_back({(i % side) * 3.0f, 0.5f, (i / side) * 3.0f});
  return out;
}
constexpr int kFallingAmongStatics = 20;
std::vector<Spot> FallingSpots() {
  std::vector<Spot> out;
  for (int i = 0; i < kFallingAmongStatics; ++i) out.push_back({(i % 5) * 3.0f + 0.2f, 3.0f + (i / 5) * 1.5f, 0.1f});
  return out;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// --- our layer ----------------------------------------------------------------------------

struct OurWorld {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  engine::PhysicsWorld& physics = world->Service<engine::PhysicsWorld>();
  std::vector<engine::SceneObject*> bodies;

  OurWorld(const std::vector<Spot>& statics, const std::vector<Spot>& dynamics, bool floor) {
    if (floor) {
      engine::SceneObject* f = world->CreateObject("Floor");
      f->transform().SetPosition({0, -0.5f, 0});
      f->AddComponent<engine::BoxCollider>()->size = {500, 1, 500};
    }
    for (const Spot& s : statics) {
      engine::SceneObject* box = world->CreateObject("Static");
      box->transform().SetPosition({s.x, s.y, s.z});
      box->AddComponent<engine::BoxCollider>();
    }
    for (const Spot& s : dynamics) {
      engine::SceneObject* box = world->CreateObject("Box");
      box->transform().SetPosition({s.x, s.y, s.z});
      box->AddComponent<engine::BoxCollider>();
      box->AddComponent<engine::RigidBody>();
      bodies.push_back(box);
    }
    physics.SyncTransforms();  // bodies made before the clock starts, as in raw Bullet
  }
  void Step() { physics.Step(kStep); }
  engine::Vec3 BodyPosition(std::size_t i) const { return bodies[i]->transform().position(); }
};

// --- raw Bullet ---------------------------------------------------------------------------

struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(250, 0.5f, 250)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> all;
  std::vector<btRigidBody*> bodies;

  RawWorld(const std::vector<Spot>& statics, const std::vector<Spot>& dynamics, bool floor) {
    world.setGravity(btVector3(0, -9.81f, 0));
    auto addStatic = [&](btCollisionShape& shape, const btVector3& at) {
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &shape));
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
      world.addRigidBody(body.get());
      all.push_back(std::move(body));
    };
    if (floor) addStatic(floorShape, btVector3(0, -0.5f, 0));
    for (const Spot& s : statics) addStatic(boxShape, btVector3(s.x, s.y, s.z));
    btVector3 inertia;
    boxShape.calculateLocalInertia(1.0f, inertia);
    for (const Spot& s : dynamics) {
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &boxShape, inertia));
      body->setDamping(0, 1.0f - std::exp(-0.05f));  // our bodies' default angular drag
      // Added where it was made, then moved, as our layer does: the broadphase tree, and
      // with it the order of pairs and contacts, comes out the same.
      world.addRigidBody(body.get());
      body->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z)));
      world.updateSingleAabb(body.get());
      bodies.push_back(body.get());
      all.push_back(std::move(body));
    }
  }
  ~RawWorld() {
    for (auto& b : all) world.removeRigidBody(b.get());
  }
  void Step() { world.stepSimulation(kStep, 0, kStep); }
  engine::Vec3 BodyPosition(std::size_t i) const {
    const btVector3& p = bodies[i]->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
  }
};

template <class W>
double TimeSteps(W& w, int steps) {
  const auto start = Clock::now();
  for (int i = 0; i < steps; ++i) w.Step();
  return Seconds(Clock::now() - start);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

struct Figures {
  double ours = 0, raw = 0, sync = 0, ratio = 0, bestRatio = 0, deviation = 0;
};
std::map<std::string, Figures> gFigures;

// --- the benchmarks -------------------------------------------------------------------------

void SideBySide(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<Spot> spots = DropSpots(count);
  std::vector<double> ratios;
  double bestOurs = 1e9, bestRaw = 1e9, deviation = 0;
  for (auto _ : state) {
    OurWorld a({}, spots, true);
    RawWorld b({}, spots, true);
    double ours = 0, raw = 0;
    for (int i = 0; i < kSteps; ++i) {
      if (i % 2 == 0) {
        ours += TimeSteps(a, 1);
        raw += TimeSteps(b, 1);
      } else {
        raw += TimeSteps(b, 1);
        ours += TimeSteps(a, 1);
      }
    }
    state.SetIterationTime(ours);
    ratios.push_back(ours / raw);
    bestOurs = std::min(bestOurs, ours);
    bestRaw = std::min(bestRaw, raw);
    for (std::size_t i = 0; i < spots.size(); ++i)
      deviation = std::max(deviation, static_cast<double>(glm::length(a.BodyPosition(i) - b.BodyPosition(i))));
  }
  Figures& f = gFigures[fmt::format("SideBySide/{}", count)];
  f.ours = bestOurs / kSteps;
  f.raw = bestRaw / kSteps;
  f.ratio = Median(ratios);
  f.bestRatio = *std::min_element(ratios.begin(), ratios.end());
  f.deviation = deviation;
  state.counters["ours_ms"] = f.ours * 1e3;
  state.counters["raw_ms"] = f.raw * 1e3;
  state.counters["ratio"] = f.ratio;
  state.counters["best_ratio"] = f.bestRatio;
}

void StaticBoxes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<Spot> statics = StaticSpots(count);
  const std::vector<Spot> falling = FallingSpots();
  OurWorld a(statics, falling, true);
  RawWorld b(statics, falling, true);
  std::vector<double> ours, raw, sync;
  for (auto _ : state) {
    // Bodies that come to rest no longer cost Bullet anything: drop them again.
    if (ours.size() % 100 == 0)
      for (std::size_t i = 0; i < falling.size(); ++i) {
        a.bodies[i]->transform().SetPosition({falling[i].x, falling[i].y, falling[i].z});
        a.bodies[i]->GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 0});
        a.bodies[i]->GetComponent<engine::RigidBody>()->SetAngularVelocity({0, 0, 0});
        b.bodies[i]->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(falling[i].x, falling[i].y, falling[i].z)));
        b.bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
        b.bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
        b.bodies[i]->activate(true);
      }
    ours.push_back(TimeSteps(a, 1));
    raw.push_back(TimeSteps(b, 1));
    const auto start = Clock::now();
    a.physics.SyncTransforms();
    sync.push_back(Seconds(Clock::now() - start));
    state.SetIterationTime(ours.back());
  }
  Figures& f = gFigures[fmt::format("StaticBoxes/{}", count)];
  f.ours = Median(ours);
  f.raw = Median(raw);
  f.sync = Median(sync);
  state.counters["ours_us"] = f.ours * 1e6;
  state.counters["raw_us"] = f.raw * 1e6;
  state.counters["sync_us"] = f.sync * 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Rounds per size: enough for a fastest round to show up, few enough for a minute.
  for (auto [count, rounds] : {std::pair{500, 40}, std::pair{2000, 12}, std::pair{5000, 7}})
    benchmark::RegisterBenchmark("SideBySide", SideBySide)
        ->Arg(count)
        ->Iterations(rounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  for (int count : {1000, 5000})
    benchmark::RegisterBenchmark("StaticBoxes", StaticBoxes)
        ->Arg(count)
        ->Iterations(2000)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks();

  fmt::print("\nOur layer against raw Bullet, the same world (ratio: median of the rounds; best round):\n");
  for (int count : {500, 2000, 5000}) {
    auto it = gFigures.find(fmt::format("SideBySide/{}", count));
    if (it == gFigures.end()) continue;
    const Figures& f = it->second;
    fmt::print("  {:5} boxes: ratio {:.3f} (best {:.3f}); fastest steps ours {:.3f} ms, raw {:.3f} ms; poses differ by {:.2g}\n",
               count, f.ratio, f.bestRatio, f.ours * 1e3, f.raw * 1e3, f.deviation);
  }
  fmt::print("Static boxes, median step:\n");
  for (int count : {1000, 5000}) {
    auto it = gFigures.find(fmt::format("StaticBoxes/{}", count));
    if (it == gFigures.end()) continue;
    const Figures& f = it->second;
    fmt::print("  {:5} static boxes: ours {:.1f} us/step, raw {:.1f} us/step, our sync alone {:.1f} us\n", count,
               f.ours * 1e6, f.raw * 1e6, f.sync * 1e6);
  }
  benchmark::Shutdown();
  return 0;
}
