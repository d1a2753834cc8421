// The shopping phase in the full store, headless, with the bot driving: how fast the game's
// own work runs (every world step: logic, physics, navigation, routines). The bot's
// planning and input happen between steps and are not counted. Counters:
//   rtf     game seconds per second of stepping (real-time factor)
//   p50_us  median time of one frame's step
//   p99_us  99th percentile of one frame's step
//   goods   what the bot had in its cart when the phase ended
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/bot/ShoppingBot.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "game/flow/MainCanvas.h"
#include "game/scene/SupermarketScene.h"
#include "game/ui/AutoplayGestures.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;

void BM_ShoppingPhase(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  auto load = Velmora::Orvel::LoadGoodsCatalogue(Velmora::Orvel::DefaultGoodsCataloguePath());
  if (!load) {
    state.SkipWithError(load.error.c_str());
    return;
  }
  const auto catalogue = std::make_shared<Velmora::Orvel::GoodsCatalogue>(std::move(*load.catalogue));
  std::vector<double> steps;
  double gameSeconds = 0, stepSeconds = 0;
  std::size_t goods = 0;
  for (auto _ : state) {
    engine::Random::Seed(1);
    engine::World world;
    SupermarketScene::Register(world, catalogue);
    world.Service<engine::Input>();
    world.Service<engine::UiSystem>();
    world.Service<engine::TweenSystem>();
    world.LoadScene(SupermarketScene::kName);
    AutoplayGestures gestures(world, AutoplayGestures::Start::Button, false);
    ShoppingBot bot(world, 1);
    auto* main = world.Find("Canvas")->GetComponent<MainCanvas>();
    bool playing = false;
    double phaseStart = 0, iterationSeconds = 0;
    while (true) {
      if (!gestures.started()) gestures.TickStart();
      if (main->GameState == Game::GamePlaying) {
        if (!playing) phaseStart = world.clock().time();
        playing = true;
        bot.BeforeFrame();
      } else if (playing) {
        break;
      }
      const auto t0 = Clock::now();
      world.Step(kFrame);
      const double took = std::chrono::duration<double>(Clock::now() - t0).count();
      if (playing) {
        steps.push_back(took);
        iterationSeconds += took;
      }
      if (world.clock().time() > 120) break;  // the phase never ended: give up
    }
    gameSeconds += world.clock().time() - phaseStart;
    goods = main->ItemList.size();
    stepSeconds += iterationSeconds;
    state.SetIterationTime(iterationSeconds);
  }
  if (steps.empty()) return;
  std::sort(steps.begin(), steps.end());
  state.counters["rtf"] = gameSeconds / stepSeconds;
  state.counters["p50_us"] = steps[steps.size() / 2] * 1e6;
  state.counters["p99_us"] = steps[steps.size() * 99 / 100] * 1e6;
  state.counters["frames"] = static_cast<double>(steps.size()) / static_cast<double>(state.iterations());
  state.counters["goods"] = static_cast<double>(goods);
}
BENCHMARK(BM_ShoppingPhase)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
