/*
 * Turns the clock readings of a frame into per-phase durations and files them in histograms whose
 * buckets grow by a constant ratio. BeginFrame clears the running sums, Switch adds to them, and
 * EndFrame converts them to microseconds and records them.
 */
#include "engine/core/FrameProfile.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kSmallestUs = 0.1;
constexpr double kGrowth = 1.01;
const double kLogGrowth = std::log(kGrowth);
constexpr std::size_t kMostBuckets = 2400;  // beyond 0.1 µs × 1.01^2400: about 40 minutes
}  // namespace

const char* ToString(ProfilePhase phase) {
  switch (phase) {
    case ProfilePhase::PhysicsSync: return "physicsSync";
    case ProfilePhase::PhysicsStep: return "physicsStep";
    case ProfilePhase::PhysicsTriggers: return "physicsTriggers";
    case ProfilePhase::PhysicsWriteBack: return "physicsWriteBack";
    case ProfilePhase::Navigation: return "navigation";
    case ProfilePhase::Animation: return "animation";
    case ProfilePhase::Ui: return "ui";
    case ProfilePhase::GameCode: return "gameCode";
    case ProfilePhase::Drawing: return "drawing";
    case ProfilePhase::Other: return "other";
    case ProfilePhase::Count: break;
  }
  return "?";
}

std::size_t DurationHistogram::BucketOf(double us) {
  // Written as a negation so that NaN lands in bucket 0 as well.
  if (!(us > kSmallestUs)) return 0;
  // For 1 µs the logarithm ratio is about 231.4, giving bucket 232, which ValueOf reads back as
  // about 1.001 µs.
  const double b = std::floor(std::log(us / kSmallestUs) / kLogGrowth) + 1;
  return b >= kMostBuckets ? kMostBuckets - 1 : static_cast<std::size_t>(b);
}

// The middle of the bucket (in ratio); bucket 0 holds everything up to the smallest.
double DurationHistogram::ValueOf(std::size_t bucket) {
  if (bucket == 0) return 0;
  return kSmallestUs * std::pow(kGrowth, static_cast<double>(bucket) - 0.5);
}

void DurationHistogram::Add(double us) {
  const std::size_t b = BucketOf(us);
  if (b >= buckets_.size()) buckets_.resize(b + 1, 0);
  ++buckets_[b];
  ++count_;
  total_ += us;
}

double DurationHistogram::Quantile(double q) const {
  if (count_ == 0) return 0;
  // Ranks count from zero: with 4 samples and q = 0.5 the rank is 2, the third smallest.
  const auto rank = static_cast<std::uint64_t>(std::floor(static_cast<double>(count_) * q));
  std::uint64_t seen = 0;
  for (std::size_t b = 0; b < buckets_.size(); ++b) {
    seen += buckets_[b];
    if (seen > rank) return ValueOf(b);
  }
  // Reached when the rank equals the count, as with q = 1; the last bucket holds the longest
  // duration.
  return ValueOf(buckets_.size() - 1);
}

void FrameProfile::BeginFrame() {
  current_.fill(Clock::duration::zero());
  inFrame_ = true;
  running_ = ProfilePhase::Other;
  since_ = frameStart_ = Clock::now();
}

void FrameProfile::EndFrame() {
  if (!inFrame_) return;
  // Books the time of the phase still running and sets since_ to the frame's end, so it must
  // precede clearing inFrame_.
  Switch(ProfilePhase::Other);
  inFrame_ = false;
  for (std::size_t i = 0; i < kProfilePhaseCount; ++i) {
    last_[i] = std::chrono::duration<double, std::micro>(current_[i]).count();
    // Phases that did not run add a zero, so quantiles are over frames.
    phases_[i].Add(last_[i]);
  }
  lastFrame_ = std::chrono::duration<double, std::micro>(since_ - frameStart_).count();
  frame_.Add(lastFrame_);
}

}  // namespace engine
