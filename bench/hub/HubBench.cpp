// The event hub against a reference queue written here: a vector of records raised into
// and processed in one pass with a direct call, the floor of what any deferred queue
// costs. Both raise the same events with the same shared message to the same listeners;
// the hub also runs the two frames that promote and deliver them. Prints time per event
// side by side and the hub's heap allocations once warm (counted by replacing the global
// operator new in this binary).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <vector>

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
  const auto allocationsBefore = gAllocations.load();
  for (auto _ : state) bench.Round(perFrame, message);
  const auto allocations = gAllocations.load() - allocationsBefore;
  const auto calls = bench.Received() - before;
  const auto events = calls / static_cast<std::uint64_t>(listeners);
  if (events != static_cast<std::uint64_t>(state.iterations()) * static_cast<std::uint64_t>(perFrame)) state.SkipWithError("events went missing");
  state.SetItemsProcessed(static_cast<std::int64_t>(events));
  state.counters["events/s"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
  state.counters["allocs/event"] = events ? static_cast<double>(allocations) / static_cast<double>(events) : 0.0;
}
BENCHMARK(BM_HubDeliveredEvents)->Args({100, 1})->Args({100, 4})->Args({1000, 1});

// The floor: records in a vector that keeps its storage, one pass over them calling each
// listener directly, then emptied. It holds the message as the hub does, so that the
// message's reference counting is on both sides.
struct ReferenceRecord {
  GlobalEvt evt;
  EventMessagePtr message;
};
struct PlainSink {  // Sink's listener, outside any world
  void Hear(const EventMessagePtr& m) { received += m ? 1 : 0; }
  std::uint64_t received = 0;
};

void BM_ReferenceQueue(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  const int listeners = static_cast<int>(state.range(1));
  std::vector<PlainSink> sinks(static_cast<std::size_t>(listeners));
  std::vector<ReferenceRecord> records;
  records.reserve(static_cast<std::size_t>(perFrame));
  auto message = std::make_shared<Velmora::Orvel::Scripts::EventMessage>(7);
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) records.push_back({GlobalEvt::AddScore, message});
    for (const ReferenceRecord& r : records)
      if (r.evt == GlobalEvt::AddScore)
        for (PlainSink& s : sinks) s.Hear(r.message);
    records.clear();
    benchmark::ClobberMemory();
  }
  std::uint64_t calls = 0;
  for (const PlainSink& s : sinks) calls += s.received;
  state.SetItemsProcessed(static_cast<std::int64_t>(calls / static_cast<std::uint64_t>(listeners)));
}
BENCHMARK(BM_ReferenceQueue)->Args({100, 1})->Args({100, 4})->Args({1000, 1});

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

// Keeps each run's time per event so that the two queues can be printed side by side.
class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    double nsPerEvent = 0;
    double allocsPerEvent = -1;
  };
  // Runs with the arguments {events a frame, listeners}: wall time per event.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) continue;
      const double perFrame = std::atof(r.run_name.args.c_str());
      if (perFrame <= 0) continue;
      Figures f;
      f.nsPerEvent = r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations) / perFrame;
      if (auto a = r.counters.find("allocs/event"); a != r.counters.end()) f.allocsPerEvent = a->second.value;
      figures[r.run_name.function_name + "/" + r.run_name.args] = f;
    }
  }
  std::map<std::string, Figures> figures;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SideBySideReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* args : {"100/1", "100/4", "1000/1"}) {
    const auto hub = reporter.figures.find(fmt::format("BM_HubDeliveredEvents/{}", args));
    const auto ref = reporter.figures.find(fmt::format("BM_ReferenceQueue/{}", args));
    if (hub == reporter.figures.end() || ref == reporter.figures.end()) continue;
    const std::string perFrame(args, std::string_view(args).find('/'));
    const std::string listeners(std::string_view(args).substr(perFrame.size() + 1));
    fmt::print("{} events a frame, {} listener(s): hub {:.1f} ns/event, reference queue {:.1f} ns/event, ratio {:.2f}, "
               "hub allocations {:.3f}/event\n",
               perFrame, listeners, hub->second.nsPerEvent, ref->second.nsPerEvent,
               hub->second.nsPerEvent / ref->second.nsPerEvent, hub->second.allocsPerEvent);
  }
  benchmark::Shutdown();
  return 0;
}
