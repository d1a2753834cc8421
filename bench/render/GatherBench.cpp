// The drawing gather of one frame: a scene with a fixed set of things to draw (meshes,
// a camera, a light, labels, lines, a particle effect) among 1,000 / 10,000 / 50,000
// components that draw nothing. The gather should cost what is drawn, not what exists.
#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/TextLabel3D.h"

namespace {

class Idle : public engine::Component {
  ENGINE_COMPONENT(Idle)
};

constexpr int kMeshes = 200;

void BuildDrawables(engine::World& world) {
  for (int i = 0; i < kMeshes; ++i) {
    engine::SceneObject* o = world.CreateObject("Mesh");
    o->transform().SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
    o->AddComponent<engine::MeshRenderer>();
  }
  world.CreateObject("Camera")->AddComponent<engine::Camera>();
  world.CreateObject("Sun")->AddComponent<engine::DirectionalLight>();
  for (int i = 0; i < 10; ++i) {
    world.CreateObject("Label")->AddComponent<engine::TextLabel3D>()->text = "+15";
    world.CreateObject("Line")->AddComponent<engine::LineRenderer>()->SetPositions({{0, 0, 0}, {1, 0, 0}});
  }
  auto* fx = world.CreateObject("Fx")->AddComponent<engine::ParticleEffect>();
  fx->Simulate(0.5f);
}

void Gather(benchmark::State& state) {
  const int idle = static_cast<int>(state.range(0));
  engine::World world;
  BuildDrawables(world);
  // Idle components on objects of their own, as game logic sits among the drawn objects.
  for (int i = 0; i < idle; ++i) world.CreateObject("Logic")->AddComponent<Idle>();
  engine::SceneSnapshot snapshot;
  for (auto _ : state) {
    snapshot.Gather(world);
    benchmark::DoNotOptimize(snapshot.meshes.data());
  }
  state.counters["meshes"] = static_cast<double>(snapshot.meshes.size());
}

BENCHMARK(Gather)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
