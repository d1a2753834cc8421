#pragma once
// Watches a run from outside the game: every change of the game state and of the set of
// shown panels, the final score, and the summary written at exit.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/record/AiSummary.h"
#include "app/record/CartSummary.h"
#include "app/run/FlowLookup.h"
#include "app/record/ProfileSummary.h"
#include "app/record/TruckSummary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "game/flow/Game.h"
#include "game/flow/MainCanvas.h"

class RunRecorder {
 public:
  explicit RunRecorder(engine::World& world) : world_(world), truck_(world) {}

  // Call after every build of the scene, before its first frame.
  void SceneBuilt(engine::World& world) { truck_.SceneBuilt(world); }

  // Reads the game as it stands; true when the state or the shown panels changed since
  // the last look (the first look counts as a change).
  bool Observe();

  void NoteScore(int score) { lastScore_ = score; }
  const TruckSummary& truck() const { return truck_; }

  const std::vector<std::string>& shownPanels() const { return shown_; }
  bool IsShown(const char* panel) const;
  // Scaled game time at which the end panel was last seen appearing.
  std::optional<double> endPanelShownAt() const { return endShownAt_; }
  const CartSummary& cart() const { return cart_; }
  const AiSummary& ai() const { return ai_; }

  struct Totals {
    std::uint64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::string exitReason;
    std::uint32_t seed = 0;
    // Wall time from one frame's start to the next, milliseconds (pacing included).
    double frameMsMedian = 0;
    double frameMsP99 = 0;
    std::string audio = "null";  // AudioJson
    // The display's drawing statistics (a JSON object), or null without one.
    std::string renderJson = "null";
  };
  // Cues played per sound name, and the mix's peak and RMS.
  static std::string AudioJson(const std::map<std::string, int>& cues, const engine::MixLevels& levels);
  std::string SummaryJson(const Totals& totals) const;
  std::string RenderJson(const Totals& totals) const;
  // False (logged) when the file cannot be written.
  bool WriteSummary(const std::string& path, const Totals& totals) const;

 private:
  struct StateChange {
    Game state;
    std::uint64_t frame;
    double time;
  };
  // One bit for each shown panel, by its number.
  std::uint32_t ReadShownPanels() const;

  engine::World& world_;
  FlowLookup flow_{world_};
  std::vector<StateChange> states_;
  std::vector<std::string> shown_;
  std::uint32_t shownMask_ = 0;
  bool looked_ = false;
  std::optional<int> lastScore_;
  std::optional<int> shownScore_;  // the score the end panel came up with
  std::optional<double> endShownAt_;
  CartSummary cart_{world_};
  AiSummary ai_{world_};
  TruckSummary truck_;
  ProfileSummary profile_{world_};
};
