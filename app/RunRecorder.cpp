/*
 * Keeps the history of a run and writes it out as JSON. Observe, called once before the loop and
 * after each step, compares the game state and the shown panels with what it saw last and tells
 * the caller whether something changed; the summary is built from what it gathered.
 */
#include "app/RunRecorder.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/PanelController.h"

using Velmora::Orvel::Scripts::Panel;
using Velmora::Orvel::Scripts::PanelController;

MainCanvas* RunRecorder::FlowController() {
  // Looked up again as long as no controller is held, so a canvas that appears later is still
  // found.
  if (!main_) {
    auto* canvas = world_.Find("Canvas");
    main_ = canvas ? canvas->GetComponent<MainCanvas>() : nullptr;
  }
  return main_.get();
}

std::vector<std::string> RunRecorder::ReadShownPanels() const {
  std::vector<std::string> out;
  auto* controller = PanelController::instance();
  if (!controller) return out;
  // The walk ends at Panel::Setting; a panel added after it in the enum would not be reported.
  for (int i = 0; i <= static_cast<int>(Panel::Setting); ++i)
    if (auto* p = controller->GetPanel(static_cast<Panel>(i)); p && p->IsShow())
      out.emplace_back(ToString(static_cast<Panel>(i)));
  return out;
}

bool RunRecorder::IsShown(const char* panel) const {
  for (const auto& p : shown_)
    if (p == panel) return true;
  return false;
}

bool RunRecorder::Observe() {
  bool changed = !looked_;
  looked_ = true;
  if (auto* main = FlowController()) {
    // Only a change adds an entry, so a state the game comes back to appears again with its new
    // time.
    if (states_.empty() || states_.back().state != main->GameState) {
      states_.push_back({main->GameState, world_.clock().frameCount(), world_.clock().time()});
      changed = true;
    }
  }
  auto shown = ReadShownPanels();
  if (shown != shown_) {
    // Has to be read before shown_ is replaced, because IsShown looks there.
    const bool endWasShown = IsShown("End");
    shown_ = std::move(shown);
    changed = true;
    if (!endWasShown && IsShown("End")) {
      endShownAt_ = world_.clock().time();
      // Fixes the score at the moment the end panel appears; later changes of lastScore_ leave it
      // alone until the panel shows anew.
      shownScore_ = lastScore_;
    }
  }
  return changed;
}

std::string RunRecorder::SummaryJson(const Totals& totals) const {
  nlohmann::json states = nlohmann::json::array();
  for (const auto& s : states_)
    states.push_back({{"state", ToString(s.state)}, {"frame", s.frame}, {"time", s.time}});
  nlohmann::json summary = {
      {"states", states},
      {"panelsAtExit", shown_},
      {"score", shownScore_ ? nlohmann::json(*shownScore_) : nlohmann::json(nullptr)},
      {"frames", totals.frames},
      {"gameSeconds", totals.gameSeconds},
      {"wallSeconds", totals.wallSeconds},
      {"exit", totals.exitReason},
      {"seed", totals.seed},
  };
  return summary.dump(2);
}

bool RunRecorder::WriteSummary(const std::string& path, const Totals& totals) const {
  std::ofstream out(path, std::ios::trunc);
  if (out) out << SummaryJson(totals) << '\n';
  if (!out) {
    engine::Log::Error("cannot write the summary to " + path);
    return false;
  }
  return true;
}
