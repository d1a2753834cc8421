// A physics step of our layer against raw Bullet stepping the same world: boxes dropped
// in layers onto a floor, 50 steps of 0.02 s from the same start. Prints the ratios.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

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

constexpr int kSteps = 50;
constexpr float kStep = 0.02f;
constexpr int kLayers = 5;

struct Spot {
  float x, y, z;
};

std::vector<Spot> Spots(int count) {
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

void OurLayer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    auto& physics = world->Service<engine::PhysicsWorld>();
    engine::SceneObject* floor = world->CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {500, 1, 500};
    for (const Spot& s : Spots(count)) {
      engine::SceneObject* box = world->CreateObject("Box");
      box->transform().SetPosition({s.x, s.y, s.z});
      box->AddComponent<engine::BoxCollider>();
      box->AddComponent<engine::RigidBody>();
    }
    physics.SyncTransforms();  // bodies made before the clock starts, as in raw Bullet
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) physics.Step(kStep);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}

struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(250, 0.5f, 250)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit RawWorld(int count) {
    world.setGravity(btVector3(0, -9.81f, 0));
    auto floor = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
    floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(floor.get());
    bodies.push_back(std::move(floor));
    btVector3 inertia;
    boxShape.calculateLocalInertia(1.0f, inertia);
    for (const Spot& s : Spots(count)) {
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &boxShape, inertia));
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z)));
      body->setDamping(0, 1.0f - std::exp(-0.05f));
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
  }
  ~RawWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

void RawBullet(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto raw = std::make_unique<RawWorld>(count);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) raw->world.stepSimulation(kStep, 0, kStep);
    state.PauseTiming();
    raw.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}

BENCHMARK(OurLayer)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RawBullet)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each run's time per step so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        perStep[r.run_name.function_name + "/" + r.run_name.args] = r.real_accumulated_time / static_cast<double>(r.iterations) / kSteps;
  }
  std::map<std::string, double> perStep;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int count : {500, 5000}) {
    const auto ours = reporter.perStep.find(fmt::format("OurLayer/{}", count));
    const auto raw = reporter.perStep.find(fmt::format("RawBullet/{}", count));
    if (ours == reporter.perStep.end() || raw == reporter.perStep.end()) continue;
    fmt::print("{} boxes: our step {:.3f} ms, raw Bullet step {:.3f} ms, ratio {:.2f}\n", count, ours->second * 1e3,
               raw->second * 1e3, ours->second / raw->second);
  }
  benchmark::Shutdown();
  return 0;
}
