/*
 * Gathers what happened in a run and prints it as one JSON object. Observe passes each look on to
 * the truck, cart, AI and profile summaries, then compares the game state and the shown panels
 * with the last look and keeps what changed. The score comes in apart, through NoteScore, and is
 * fixed when the end panel appears. SummaryJson joins all this with the caller's totals, whose
 * audio and drawing figures are already JSON text.
 */
#include "app/record/RunRecorder.h"

#include <fmt/format.h>

#include <fstream>
#include <string_view>

#include "app/record/ModelCount.h"
#include "app/record/StateHash.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/FileWrite.h"
#include "engine/platform/Log.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/PanelController.h"

using Velmora::Orvel::Scripts::Panel;
using Velmora::Orvel::Scripts::PanelController;

std::uint32_t RunRecorder::ReadShownPanels() const {
  std::uint32_t mask = 0;
  auto* controller = PanelController::instance(world_);
  if (!controller) return mask;
  // Panel number i sets bit i: panels 0 and 3 shown give 1 + 8 = 9. The numbers up to Setting must
  // stay below 32 to fit the mask.
  for (int i = 0; i <= static_cast<int>(Panel::Setting); ++i)
    if (auto* p = controller->GetPanel(static_cast<Panel>(i)); p && p->IsShow()) mask |= 1u << i;
  return mask;
}

// Answers from the last Observe, not from the game as it stands now.
bool RunRecorder::IsShown(const char* panel) const {
  for (const auto& p : shown_)
    if (p == panel) return true;
  return false;
}

bool RunRecorder::Observe() {
  truck_.Observe();
  bool changed = !looked_;
  looked_ = true;
  // Without a flow there is no state to note; the truck and the panels are still looked at.
  if (auto* main = flow_.get()) {
    cart_.Observe(main);
    ai_.Observe(main);
    profile_.Observe(main->GameState);
    // A state is added only when it differs from the last one, so A, A, B, A gives three entries.
    if (states_.empty() || states_.back().state != main->GameState) {
      states_.push_back({main->GameState, world_.clock().frameCount(), world_.clock().time()});
      changed = true;
    }
  }
  // Named only when the set changes: it is read every frame.
  if (const std::uint32_t shown = ReadShownPanels(); shown != shownMask_) {
    // Asked before shown_ is rebuilt, so that another panel opening or closing while the end panel
    // is up does not count as its appearing.
    const bool endWasShown = IsShown("End");
    shownMask_ = shown;
    shown_.clear();
    for (int i = 0; i <= static_cast<int>(Panel::Setting); ++i)
      if (shown & (1u << i)) shown_.emplace_back(ToString(static_cast<Panel>(i)));
    changed = true;
    if (!endWasShown && IsShown("End")) {
      endShownAt_ = world_.clock().time();
      // Copied here, so a score noted later does not alter the summary unless the panel appears
      // again; it stays empty if none was noted by now.
      shownScore_ = lastScore_;
    }
  }
  return changed;
}

namespace {

// A JSON string literal.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character without the cast. The byte 0x01 becomes a four-digit escape ending in 0001.
        if (static_cast<unsigned char>(c) < 0x20)
          out += fmt::format("\\u{:04x}", static_cast<int>(c));
        else
          out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string RunRecorder::SummaryJson(const Totals& totals) const {
  std::string states;
  for (std::size_t i = 0; i < states_.size(); ++i)
    states += fmt::format("{}\n    {{\"state\": {}, \"frame\": {}, \"time\": {}}}", i ? "," : "",
                          Quoted(ToString(states_[i].state)), states_[i].frame, states_[i].time);
  std::string panels;
  for (std::size_t i = 0; i < shown_.size(); ++i) panels += (i ? ", " : "") + Quoted(shown_[i]);
  // Parts that are JSON already go in as they are; the exit reason and the hash still need
  // quoting. The hash takes the score the end panel came up with, as the score field does.
  return fmt::format(
      "{{\n  \"states\": [{}{}],\n  \"panelsAtExit\": [{}],\n  \"score\": {},\n  \"frames\": {},\n"
      "  \"gameSeconds\": {},\n  \"wallSeconds\": {},\n  \"frameMs\": {{\"median\": {:.3f}, \"p99\": {:.3f}}},\n"
      "  \"exit\": {},\n  \"seed\": {},\n  \"stateHash\": {},\n  \"cart\": {},\n  \"ai\": {},\n  \"truck\": {},\n  \"trucks\": {},\n  \"render\": {},\n  \"audio\": {},\n  \"profile\": {}\n}}",
      states, states.empty() ? "" : "\n  ", panels, shownScore_ ? std::to_string(*shownScore_) : "null", totals.frames,
      totals.gameSeconds, totals.wallSeconds, totals.frameMsMedian, totals.frameMsP99, Quoted(totals.exitReason),
      totals.seed, Quoted(StateHash::Of(world_, shownScore_)), cart_.Json(), ai_.Json(), truck_.LastJson(), truck_.AllJson(),
      RenderJson(totals), totals.audio, profile_.Json());
}

// The display's drawing figures where frames were drawn; the models the scene uses always.
std::string RunRecorder::RenderJson(const Totals& totals) const {
  if (totals.renderJson != "null") return totals.renderJson;
  return fmt::format("{{\"meshes\": {}}}", SceneModelFiles(world_));
}

std::string RunRecorder::AudioJson(const std::map<std::string, int>& cues, const engine::MixLevels& levels) {
  std::string counts;
  // A map is walked in name order, so the same cues give the same text.
  for (const auto& [name, n] : cues) counts += fmt::format("{}{}: {}", counts.empty() ? "" : ", ", Quoted(name), n);
  // Levels exist only where a mix was made (--audio-out): null otherwise, never a zero.
  const auto level = [&](double v) { return levels.mixed ? fmt::format("{:.4f}", v) : std::string("null"); };
  return fmt::format("{{\"cues\": {{{}}}, \"peak\": {}, \"rms\": {}, \"seconds\": {:.4f}}}", counts,
                     level(levels.peak), level(levels.rms),
                     static_cast<double>(levels.frames) / engine::Mixer::kDefaultRate);
}

bool RunRecorder::WriteSummary(const std::string& path, const Totals& totals) const {
  // Written beside and renamed: a reader never sees half a summary.
  if (auto error = engine::WriteFileWhole(path, SummaryJson(totals) + "\n"); !error.empty()) {
    engine::Log::Error("cannot write the summary: " + error);
    return false;
  }
  return true;
}
