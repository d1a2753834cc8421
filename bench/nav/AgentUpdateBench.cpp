// Our agents' frame (NavMesh::Update) against a bare dtCrowd::update of the same crowd on
// the same mesh: 10 and 100 agents walking between random points of a shop floor with
// shelves, one frame of 1/60 s at a time. Both sides step in the same loop, so load on the
// machine falls on both alike; only the two updates are timed. Prints the ratios.
// Measure in a Release build of its own:
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUPERMARKET_TESTS=OFF
//   cmake --build build/release --target nav_bench && build/release/bench/nav/nav_bench
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/CrowdParams.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
constexpr float kArrived = 0.5f;

void ShopFloor(engine::World& world, float side) {
  auto box = [&](engine::Vec3 at, engine::Vec3 size) {
    engine::SceneObject* o = world.CreateObject("Static");
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = size;
  };
  box({0, -0.5f, 0}, {side, 1, side});
  for (float z = -side / 2 + 5; z < side / 2 - 5; z += 6)
    for (float x = -side / 2 + 8; x < side / 2 - 8; x += 14) box({x, 1, z}, {10, 2, 1.5f});  // shelves
}

// Where each agent starts and the destinations it walks to, the same for both sides.
struct Walks {
  explicit Walks(int count) : rng(count), spot(-28, 28) {
    for (int i = 0; i < count; ++i) starts.push_back({spot(rng), 0, spot(rng)});
  }
  engine::Vec3 Next() { return {spot(rng), 0, spot(rng)}; }
  std::mt19937 rng;
  std::uniform_real_distribution<float> spot;
  std::vector<engine::Vec3> starts;
};

struct CrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The bare crowd, with the agents' parameters and the surface offset our layer uses.
struct RawCrowd {
  RawCrowd(const engine::NavMesh& nav, const Walks& walks) : bias(nav.settings.cellHeight) {
    std::string error;
    mesh = engine::NavMeshBuilder::Build(nav.CollectStaticGeometry(), nav.settings, error);
    if (!mesh || !crowd->init(engine::detail::kMaxCrowdAgents, engine::detail::kMaxCrowdAgentRadius, mesh.get()))
      throw std::runtime_error("raw crowd: " + error);
    engine::detail::ConfigureCrowd(*crowd);
    const engine::NavAgent defaults;
    const dtCrowdAgentParams params =
        engine::detail::CrowdAgentParams(defaults.radius, defaults.height, defaults.acceleration, defaults.speed);
    const float extents[3] = {2, 4, 2};
    for (const engine::Vec3& s : walks.starts) {
      float pos[3];
      dtPolyRef ref = 0;
      const float at[3] = {s.x, s.y + bias, s.z};
      crowd->getNavMeshQuery()->findNearestPoly(at, extents, crowd->getFilter(0), &ref, pos);
      agents.push_back(crowd->addAgent(pos, &params));
    }
  }
  void SetDestination(int i, const engine::Vec3& target) {
    const float at[3] = {target.x, target.y + bias, target.z};
    const float extents[3] = {200, 50, 200};
    float pos[3];
    dtPolyRef ref = 0;
    crowd->getNavMeshQuery()->findNearestPoly(at, extents, crowd->getFilter(0), &ref, pos);
    crowd->requestMoveTarget(agents[i], ref, pos);
  }
  engine::Vec3 Position(int i) const {
    const float* p = crowd->getAgent(agents[i])->npos;
    return {p[0], p[1] - bias, p[2]};
  }

  float bias;
  engine::NavMeshPtr mesh;
  std::unique_ptr<dtCrowd, CrowdFree> crowd{dtAllocCrowd()};
  std::vector<int> agents;
};

bool Arrived(const engine::Vec3& at, const engine::Vec3& target) {
  return std::hypot(at.x - target.x, at.z - target.z) < kArrived;
}

void AgentsAgainstRawCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  engine::NavMesh& nav = world.Service<engine::NavMesh>();
  ShopFloor(world, 60);
  nav.Build();
  Walks walks(count), rawWalks(count);
  RawCrowd raw(nav, rawWalks);
  std::vector<engine::NavAgent*> agents;
  for (const engine::Vec3& s : walks.starts) {
    engine::SceneObject* o = world.CreateObject("Agent");
    o->transform().SetPosition(s);
    agents.push_back(o->AddComponent<engine::NavAgent>());
  }
  nav.Update(0);  // places the agents
  std::vector<engine::Vec3> targets(count), rawTargets(count);
  for (int i = 0; i < count; ++i) {
    targets[i] = walks.Next();
    agents[i]->SetDestination(targets[i]);
    rawTargets[i] = rawWalks.Next();
    raw.SetDestination(i, rawTargets[i]);
  }
  double ours = 0, bare = 0;
  bool oursFirst = true;
  auto timed = [](auto&& step) {
    const auto t0 = Clock::now();
    step();
    return std::chrono::duration<double>(Clock::now() - t0).count();
  };
  for (auto _ : state) {
    // Taking turns to go first, so that neither always finds the caches as the other left them.
    double mine = 0;
    if (oursFirst) mine = timed([&] { nav.Update(kFrame); });
    bare += timed([&] { raw.crowd->update(kFrame, nullptr); });
    if (!oursFirst) mine = timed([&] { nav.Update(kFrame); });
    oursFirst = !oursFirst;
    ours += mine;
    state.SetIterationTime(mine);
    for (int i = 0; i < count; ++i) {
      if (Arrived(agents[i]->transform().position(), targets[i])) agents[i]->SetDestination(targets[i] = walks.Next());
      if (Arrived(raw.Position(i), rawTargets[i])) raw.SetDestination(i, rawTargets[i] = rawWalks.Next());
    }
  }
  // The same crowd on both sides: the agents are where the bare crowd's are.
  double apart = 0;
  for (int i = 0; i < count; ++i)
    apart = std::max<double>(apart, glm::distance(agents[i]->transform().position(), raw.Position(i)));
  if (apart > 1e-3) state.SkipWithError(fmt::format("the two crowds drifted apart by {:.3f}", apart).c_str());
  const double frames = static_cast<double>(state.iterations());
  state.counters["ours_us"] = ours / frames * 1e6;
  state.counters["raw_us"] = bare / frames * 1e6;
  state.counters["ratio"] = ours / bare;

}

BENCHMARK(AgentsAgainstRawCrowd)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Baking the mesh at scene load: a square floor of the given side with rows of shelves.
void MeshBuild(benchmark::State& state) {
  engine::World world;
  engine::NavMesh& nav = world.Service<engine::NavMesh>();
  ShopFloor(world, static_cast<float>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nav.Build());
}

BENCHMARK(MeshBuild)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);

// A destination far off the floor, as a random walk draws them: brought to the nearest
// point of the mesh.
void DestinationOffTheFloor(benchmark::State& state) {
  engine::World world;
  engine::NavMesh& nav = world.Service<engine::NavMesh>();
  ShopFloor(world, static_cast<float>(state.range(0)));
  nav.Build();
  auto* agent = world.CreateObject("Agent")->AddComponent<engine::NavAgent>();
  nav.Update(0);
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> spot(-100, 99);
  for (auto _ : state)
    benchmark::DoNotOptimize(agent->SetDestination({static_cast<float>(spot(rng)), 0, static_cast<float>(spot(rng))}));
}

BENCHMARK(DestinationOffTheFloor)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

// The shop's wandering shoppers: four agents given a new random destination every frame,
// each path searched anew by the crowd.
void Wanderers(benchmark::State& state) {
  engine::World world;
  engine::NavMesh& nav = world.Service<engine::NavMesh>();
  ShopFloor(world, 45);
  nav.Build();
  std::vector<engine::NavAgent*> agents;
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* o = world.CreateObject("Agent");
    o->transform().SetPosition({static_cast<float>(i) * 3 - 5, 0, -15});
    agents.push_back(o->AddComponent<engine::NavAgent>());
    agents.back()->speed = 5;
  }
  nav.Update(0);
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> spot(-100, 99);
  for (auto _ : state) {
    for (auto* a : agents) a->SetDestination({static_cast<float>(spot(rng)), 0, static_cast<float>(spot(rng))});
    nav.Update(kFrame);
  }
}

BENCHMARK(Wanderers)->Unit(benchmark::kMicrosecond);

// Keeps the side-by-side figures so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.counters.count("ratio"))
        figures[r.run_name.args] = {r.counters.at("ours_us").value, r.counters.at("raw_us").value,
                                    r.counters.at("ratio").value};
  }
  struct Figures {
    double ours, raw, ratio;
  };
  std::map<std::string, Figures> figures;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* count : {"10", "100"})
    if (auto f = reporter.figures.find(count); f != reporter.figures.end())
      fmt::print("{} agents: our update {:.2f} us, raw dtCrowd::update {:.2f} us, ratio {:.3f}\n", count, f->second.ours,
                 f->second.raw, f->second.ratio);
  benchmark::Shutdown();
  return 0;
}
