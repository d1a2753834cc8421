/*
 * Writes the world's frame profile as JSON, together with a histogram of frame times for each game
 * state seen. Observe fills the histograms from the profile's last ended frame, under the state it
 * is given; Json reads the totals and phases from the profile itself.
 */
#include "app/record/ProfileSummary.h"

#include <fmt/format.h>

#include <algorithm>

namespace {
std::string Figures(double p50, double p99, double total) {
  return fmt::format("{{\"p50\": {:.1f}, \"p99\": {:.1f}, \"total\": {:.0f}}}", p50, p99, total);
}
}  // namespace

void ProfileSummary::Observe(Game state) {
  const engine::FrameProfile& profile = world_.profile();
  if (profile.frames() == frames_) return;  // no frame ended since the last look
  frames_ = profile.frames();
  // A state gets its histogram when first seen, so byState_ and the JSON keep the order in which
  // states appeared.
  auto it = std::find_if(byState_.begin(), byState_.end(), [&](const auto& e) { return e.first == state; });
  if (it == byState_.end()) it = byState_.insert(byState_.end(), {state, engine::DurationHistogram{}});
  // Only the last ended frame is added, so Observe has to be called once per frame for the
  // histograms to hold them all.
  it->second.Add(profile.lastFrameUs());
}

std::string ProfileSummary::Json() const {
  const engine::FrameProfile& profile = world_.profile();
  std::string phases;
  for (std::size_t i = 0; i < engine::kProfilePhaseCount; ++i) {
    const auto phase = static_cast<engine::ProfilePhase>(i);
    const auto f = profile.Of(phase);
    phases += fmt::format("{}\n      \"{}\": {}", i ? "," : "", engine::ToString(phase), Figures(f.p50Us, f.p99Us, f.totalUs));
  }
  std::string states;
  for (std::size_t i = 0; i < byState_.size(); ++i) {
    const auto& h = byState_[i].second;
    states += fmt::format("{}\n      \"{}\": {{\"frames\": {}, \"frame\": {}}}", i ? "," : "", ToString(byState_[i].first),
                          h.count(), Figures(h.Quantile(0.5), h.Quantile(0.99), h.totalUs()));
  }
  const auto frame = profile.frame();
  return fmt::format("{{\n    \"frames\": {},\n    \"frame\": {},\n    \"phases\": {{{}\n    }},\n    \"byState\": {{{}\n    }}\n  }}",
                     profile.frames(), Figures(frame.p50Us, frame.p99Us, frame.totalUs), phases, states);
}
