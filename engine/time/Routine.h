#pragma once
// Resumable routines on C++20 coroutines.
//
//   engine::Routine Blink(Light* l) {
//     while (true) { l->Toggle(); co_await engine::WaitSeconds{0.5}; }
//   }
//
// A routine runs synchronously up to its first wait when it is started. Routines may
// `co_await` another routine, which then runs to its end before the caller goes on.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/platform/Compat.h"
#include "engine/time/GameTime.h"

namespace engine {

namespace detail {
// Awaitables record their wait in the routine being resumed right now.
void RecordWait(co::coroutine_handle<> leaf, int kind, Seconds seconds, std::uint64_t frames,
                std::function<bool()> until);
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    std::exception_ptr error;
    co::coroutine_handle<> parent;  // set when awaited by another routine

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
#ifdef ENGINE_NESTED_RESUME
      // The awaiting routine goes on inside this call; nothing here touches the frame
      // after it, as the caller may destroy it.
      void await_suspend(co::coroutine_handle<promise_type> h) noexcept {
        if (auto p = h.promise().parent) p.resume();
      }
#else
      co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept {
        if (auto p = h.promise().parent) return p;
        return co::noop_coroutine();
      }
#endif
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inside the caller.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
#ifdef ENGINE_NESTED_RESUME
  // Runs the routine up to its first wait; the caller goes on at once if it ended there,
  // else the routine's end resumes it.
  bool await_suspend(co::coroutine_handle<> caller) noexcept {
    handle_.resume();
    if (handle_.done()) return false;
    handle_.promise().parent = caller;
    return true;
  }
#else
  co::coroutine_handle<> await_suspend(co::coroutine_handle<> caller) noexcept {
    handle_.promise().parent = caller;
    return handle_;
  }
#endif
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind : int { None = 0, NextFrame, Frames, Seconds, RealSeconds, EndOfFrame, Until };

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const {
    detail::RecordWait(h, static_cast<int>(WaitKind::NextFrame), 0, 1, {});
  }
  void await_resume() const noexcept {}
};

struct WaitFrames {
  std::uint64_t frames = 1;
  bool await_ready() const noexcept { return frames == 0; }
  void await_suspend(co::coroutine_handle<> h) const {
    detail::RecordWait(h, static_cast<int>(WaitKind::Frames), 0, frames, {});
  }
  void await_resume() const noexcept {}
};

// Ends at the first frame at which this much scaled time has passed.
struct WaitSeconds {
  Seconds seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const {
    detail::RecordWait(h, static_cast<int>(WaitKind::Seconds), seconds, 0, {});
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  Seconds seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const {
    detail::RecordWait(h, static_cast<int>(WaitKind::RealSeconds), seconds, 0, {});
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const {
    detail::RecordWait(h, static_cast<int>(WaitKind::EndOfFrame), 0, 0, {});
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(co::coroutine_handle<> h) const {
    detail::RecordWait(h, static_cast<int>(WaitKind::Until), 0, 0, condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
