// What a frame costs the world itself: an empty frame (the phases and their hooks), and a
// scene of many components of which only a few have frame callbacks, as a store full of
// goods makes it. The walks should cost for the few, not for the many.
#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

// Plain data on an object: no frame callbacks.
struct Goods : engine::Component {
  ENGINE_COMPONENT(Goods)
 public:
  int points = 1;
};

struct Shopper : engine::Component {
  ENGINE_COMPONENT(Shopper)
 public:
  void OnUpdate() override { benchmark::DoNotOptimize(this); }
};

void EmptyFrame(benchmark::State& state) {
  engine::World world;
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(EmptyFrame);

// One hook in every phase, as the engine's modules install them.
void FrameWithAHookPerPhase(benchmark::State& state) {
  engine::World world;
  int calls = 0;
  for (std::size_t p = 0; p < engine::kFramePhaseCount; ++p)
    world.AddHook(static_cast<engine::FramePhase>(p), "module", [&calls] { ++calls; });
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(FrameWithAHookPerPhase);

// range(0) components in all, range(1) of them updating, spread through the scene.
void FrameWithFewUpdating(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int updating = static_cast<int>(state.range(1));
  engine::World world;
  const int every = updating > 0 ? count / updating : count + 1;
  for (int i = 0; i < count; ++i) {
    auto* o = world.CreateObject("Goods");
    if (updating > 0 && i % every == 0)
      o->AddComponent<Shopper>();
    else
      o->AddComponent<Goods>();
  }
  world.Step(1.0 / 60);
  // Frames of one fixed physics step each.
  for (auto _ : state) world.Step(1.0 / 50);
}
BENCHMARK(FrameWithFewUpdating)
    ->Args({1000, 10})
    ->Args({10000, 10})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
