// Throughput of the event hub with a warm record pool, and heap allocations per raised
// event once warm (counted by replacing the global operator new in this binary).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/framework/GlobalEventHandler.h"

namespace {
std::atomic<std::uint64_t> gAllocations{0};
}

// The replacements pair malloc with free on purpose; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Velmora::common::GlobalEventHandler;
using Velmora::common::GlobalEvt;
using Velmora::Orvel::Scripts::EventCallback;
using Velmora::Orvel::Scripts::EventMessagePtr;

class Sink : public engine::Component {
  ENGINE_COMPONENT(Sink)
 public:
  void Hear(const EventMessagePtr& m) { received += m ? 1 : 0; }
  std::uint64_t received = 0;
};

// Rates count whole rounds: raising, the frame that promotes and the frame that delivers.
// A world with a hub and `listeners` listeners of one key, past its first frames.
struct Bench {
  explicit Bench(int listeners) {
    engine::Log::SetConsoleEnabled(false);
    world.RegisterScene("bench", [&](engine::World& w) {
      auto* hub = GlobalEventHandler::instance();
      hub->handlePerFrame = 1 << 30;  // measure the hub, not its spreading of bursts
      hub->maxHandleTime = 1 << 30;
      for (int i = 0; i < listeners; ++i) {
        auto* s = w.CreateObject("sink")->AddComponent<Sink>();
        sinks.push_back(s);
        GlobalEventHandler::AddListener(GlobalEvt::AddScore, EventCallback::Bind<&Sink::Hear>(s));
      }
    });
    world.LoadScene("bench");
    world.Step(1.0 / 60);
  }
  // Raises `n` events with one shared message and runs the two frames that deliver them.
  void Round(int n, const EventMessagePtr& message) {
    for (int i = 0; i < n; ++i) GlobalEventHandler::TriggerEvent(GlobalEvt::AddScore, message);
    world.Step(1.0 / 60);  // promoted at this frame's end
    world.Step(1.0 / 60);  // delivered
  }
  std::uint64_t Received() const {
    std::uint64_t n = 0;
    for (auto* s : sinks) n += s->received;
    return n;
  }
  engine::World world;
  std::vector<Sink*> sinks;
};

void BM_HubDeliveredEvents(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  const int listeners = static_cast<int>(state.range(1));
  Bench bench(listeners);
  auto message = std::make_shared<Velmora::Orvel::Scripts::EventMessage>(7);
  bench.Round(perFrame, message);  // warm the pool and queues
  const auto before = bench.Received();
  for (auto _ : state) bench.Round(perFrame, message);
  const auto calls = bench.Received() - before;
  const auto events = calls / static_cast<std::uint64_t>(listeners);
  state.SetItemsProcessed(static_cast<std::int64_t>(events));
  state.counters["events/s"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HubDeliveredEvents)->Args({100, 1})->Args({100, 4})->Args({1000, 1});

// Heap allocations per raised event once warm, besides the caller's message (shared here,
// so the caller allocates nothing per event either). Frames are stepped outside the
// counted window: they belong to the world, not to raising.
void BM_HubAllocationsPerRaisedEvent(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  Bench bench(1);
  auto message = std::make_shared<Velmora::Orvel::Scripts::EventMessage>(7);
  for (int i = 0; i < 3; ++i) bench.Round(perFrame, message);
  std::uint64_t counted = 0, raised = 0, frameAllocations = 0;
  for (auto _ : state) {
    const auto a = gAllocations.load();
    for (int i = 0; i < perFrame; ++i) GlobalEventHandler::TriggerEvent(GlobalEvt::AddScore, message);
    counted += gAllocations.load() - a;
    raised += perFrame;
    const auto b = gAllocations.load();
    bench.world.Step(1.0 / 60);
    bench.world.Step(1.0 / 60);
    frameAllocations += gAllocations.load() - b;
  }
  if (raised > 0) state.counters["allocs/raise"] = static_cast<double>(counted) / static_cast<double>(raised);
  state.counters["allocs/frame"] =
      static_cast<double>(frameAllocations) / static_cast<double>(state.iterations() * 2);
}
// Arg 0 is the baseline of the frame loop itself, with no events.
BENCHMARK(BM_HubAllocationsPerRaisedEvent)->Arg(0)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
