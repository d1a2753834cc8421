#pragma once
// Where a frame's time goes, measured by the engine itself: the world switches the
// profile from phase to phase as a frame runs, and modules with inner parts (physics)
// switch between their own parts. Each frame's time per phase goes into a histogram, so
// a run of any length holds the same memory and gives the median, the 99th percentile
// and the total of every phase.
//
//   world.profile().Switch(ProfilePhase::PhysicsStep);  // time from here on is Bullet's
//   world.profile().Of(ProfilePhase::Navigation).p50Us;
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class ProfilePhase {
  PhysicsSync,       // scene changes pushed into the simulation
  PhysicsStep,       // the simulation's own step
  PhysicsTriggers,   // the trigger test and the contacts gathered after a step
  PhysicsWriteBack,  // bodies written to their objects (and interpolated ones each frame)
  Navigation,
  Animation,
  Ui,        // pointer events and the frame's UI layout
  GameCode,  // component callbacks, routines, tweens, contact callbacks, destruction
  Drawing,
  Other,     // input and the services fed between frames
  Count
};
inline constexpr std::size_t kProfilePhaseCount = static_cast<std::size_t>(ProfilePhase::Count);

// The name a summary gives the phase ("physicsSync", "gameCode", ...).
const char* ToString(ProfilePhase phase);

// Durations in buckets about 1 % wide, from a tenth of a microsecond to minutes.
class DurationHistogram {
 public:
  void Add(double us);
  std::uint64_t count() const { return count_; }
  double totalUs() const { return total_; }
  // The value at rank floor(count * q), to within a bucket; 0 when empty.
  double Quantile(double q) const;

 private:
  static std::size_t BucketOf(double us);
  static double ValueOf(std::size_t bucket);
  std::vector<std::uint32_t> buckets_;  // grown as longer durations arrive
  std::uint64_t count_ = 0;
  double total_ = 0;
};

class FrameProfile {
 public:
  using Clock = std::chrono::steady_clock;
  struct Figures {
    double p50Us = 0, p99Us = 0, totalUs = 0;
  };

  // The world's frame: Begin, then switches, then End.
  void BeginFrame();
  void EndFrame();
  // Time from the last switch goes to the phase that ran; from now on to `phase`.
  void Switch(ProfilePhase phase) {
    if (!inFrame_) return;
    const Clock::time_point now = Clock::now();
    current_[static_cast<std::size_t>(running_)] += now - since_;
    since_ = now;
    running_ = phase;
  }

  // Over the frames ended so far: each phase's time per frame, and the whole frame's.
  Figures Of(ProfilePhase phase) const { return FiguresOf(phases_[static_cast<std::size_t>(phase)]); }
  Figures frame() const { return FiguresOf(frame_); }
  std::uint64_t frames() const { return frame_.count(); }
  // The last ended frame, microseconds per phase and in all.
  double LastUs(ProfilePhase phase) const { return last_[static_cast<std::size_t>(phase)]; }
  double lastFrameUs() const { return lastFrame_; }
  void Clear() { *this = FrameProfile(); }

 private:
  static Figures FiguresOf(const DurationHistogram& h) { return {h.Quantile(0.5), h.Quantile(0.99), h.totalUs()}; }

  bool inFrame_ = false;
  ProfilePhase running_ = ProfilePhase::Other;
  Clock::time_point since_{}, frameStart_{};
  std::array<Clock::duration, kProfilePhaseCount> current_{};
  std::array<double, kProfilePhaseCount> last_{};
  double lastFrame_ = 0;
  std::array<DurationHistogram, kProfilePhaseCount> phases_;
  DurationHistogram frame_;
};

}  // namespace engine
