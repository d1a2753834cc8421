#pragma once
// Runs routines and delayed calls against a clock. Each belongs to an owner key and
// lives only while its `alive` test passes: a routine never resumes on a dead owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

namespace engine {

using RoutineId = std::uint64_t;

namespace detail {
struct RoutineEntry;
}

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait. Returns 0 only for an empty routine.
  RoutineId Start(Routine routine, const void* owner, std::function<bool()> alive, std::string label = {});
  void Stop(RoutineId id);
  void StopOwner(const void* owner);  // routines only; delayed calls stay
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const;

  // A call of `fn` after `seconds` of scaled time, dropped when the owner is gone.
  void CallLater(Seconds seconds, const void* owner, std::function<bool()> alive, std::function<void()> fn,
                 std::string label = {});
  void CancelCalls(const void* owner, const std::string& label = {});
  bool HasPendingCall(const void* owner, const std::string& label = {}) const;

  // Frame stages.
  void ResumeDue();        // frame-timed waits and due delayed calls
  void ResumeEndOfFrame(); // end-of-frame waits

  void Clear();

 private:
  struct Call {
    GameTime due;
    std::uint64_t order;
    std::uint64_t frame;
    const void* owner;
    std::function<bool()> alive;
    std::function<void()> fn;
    std::string label;
    bool cancelled = false;
  };
  void Resume(detail::RoutineEntry& entry);
  void Collect();
  void RunDueCalls();

  const Clock& clock_;
  std::vector<std::unique_ptr<detail::RoutineEntry>> entries_;
  std::vector<Call> calls_;
  RoutineId nextId_ = 1;
  std::uint64_t nextCallOrder_ = 0;
};

}  // namespace engine
