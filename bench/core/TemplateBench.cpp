// A world holding many object templates, as a large goods catalogue makes them (a root
// with a model child, a component on each): what a frame costs, and what ending the world
// costs. Neither should grow with the templates.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

struct Part : engine::Component {
  ENGINE_COMPONENT(Part)
 public:
  void OnUpdate() override { benchmark::DoNotOptimize(this); }
};

std::unique_ptr<engine::World> WorldWithTemplates(int templates) {
  auto world = std::make_unique<engine::World>();
  for (int i = 0; i < templates; ++i) {
    auto* t = world->CreateTemplate("Goods");
    t->AddComponent<Part>();
    world->CreateObject("Model", t)->AddComponent<Part>();
  }
  // A small scene beside them.
  for (int i = 0; i < 100; ++i) world->CreateObject("Shelf")->AddComponent<Part>();
  return world;
}

void FrameBesideTemplates(benchmark::State& state) {
  auto world = WorldWithTemplates(static_cast<int>(state.range(0)));
  world->Step(1.0 / 60);
  for (auto _ : state) world->Step(1.0 / 60);
}
BENCHMARK(FrameBesideTemplates)->Arg(0)->Arg(1000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);

void WorldEndWithTemplates(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = WorldWithTemplates(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    world.reset();
  }
}
BENCHMARK(WorldEndWithTemplates)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

void SceneReloadBesideTemplates(benchmark::State& state) {
  const int templates = static_cast<int>(state.range(0));
  engine::World world;
  world.RegisterScene("s", [templates](engine::World& w) {
    for (int i = 0; i < templates; ++i) w.CreateTemplate("Goods")->AddComponent<Part>();
  });
  world.LoadScene("s");
  for (auto _ : state) world.LoadScene("s");
}
BENCHMARK(SceneReloadBesideTemplates)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
