// One frame of agent movement (1/60 s) for 10 and 100 agents walking between random
// points of a shop floor with shelves.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"

namespace {

void AgentUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  engine::NavMesh& nav = world.Service<engine::NavMesh>();
  auto box = [&](engine::Vec3 at, engine::Vec3 size) {
    engine::SceneObject* o = world.CreateObject("Static");
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = size;
  };
  box({0, -0.5f, 0}, {60, 1, 60});
  for (int row = -2; row <= 2; ++row)
    for (int col = -1; col <= 1; ++col) box({col * 15.0f, 1, row * 8.0f}, {10, 2, 1.5f});  // shelves
  nav.Build();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> spot(-28, 28);
  std::vector<engine::NavAgent*> agents;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* o = world.CreateObject("Agent");
    o->transform().SetPosition({spot(rng), 0, spot(rng)});
    agents.push_back(o->AddComponent<engine::NavAgent>());
  }
  nav.Update(1.0f / 60);
  for (auto* a : agents) a->SetDestination({spot(rng), 0, spot(rng)});
  for (auto _ : state) {
    nav.Update(1.0f / 60);
    state.PauseTiming();
    for (auto* a : agents)
      if (a->remainingDistance() < 0.5f) a->SetDestination({spot(rng), 0, spot(rng)});
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(AgentUpdate)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Baking the mesh at scene load: a square floor of the given side with rows of shelves.
void MeshBuild(benchmark::State& state) {
  const float side = static_cast<float>(state.range(0));
  engine::World world;
  engine::NavMesh& nav = world.Service<engine::NavMesh>();
  auto box = [&](engine::Vec3 at, engine::Vec3 size) {
    engine::SceneObject* o = world.CreateObject("Static");
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = size;
  };
  box({0, -0.5f, 0}, {side, 1, side});
  for (float z = -side / 2 + 5; z < side / 2 - 5; z += 6)
    for (float x = -side / 2 + 8; x < side / 2 - 8; x += 14) box({x, 1, z}, {10, 2, 1.5f});
  for (auto _ : state) benchmark::DoNotOptimize(nav.Build());
}

BENCHMARK(MeshBuild)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
