#pragma once
// The one boundary for errors that escape a callback (a component's, a hook's, a
// routine's, a UI handler's): the error is written to the log at error level as
// "<where>: <message>" and the caller goes on with the next callback.
#include <string_view>
#include <utility>

namespace engine {

// Where a callback runs, as the log line names it: "what" or "what.detail". The parts
// are only joined when an error is logged.
struct GuardLabel {
  GuardLabel(const char* what) : what(what) {}
  GuardLabel(std::string_view what, std::string_view detail = {}) : what(what), detail(detail) {}
  std::string_view what;
  std::string_view detail;
};

// Logs the error being handled; call it from inside a catch block.
void LogEscapedError(const GuardLabel& where);

// Runs `f`; true when nothing escaped it.
template <class F>
bool Guard(const GuardLabel& where, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    LogEscapedError(where);
    return false;
  }
}

}  // namespace engine
