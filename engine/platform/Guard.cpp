#include "engine/platform/Guard.h"

#include <fmt/format.h>

#include <exception>
#include <new>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

void LogEscapedError(const GuardLabel& where) {
  const std::string name =
      where.detail.empty() ? std::string(where.what) : fmt::format("{}.{}", where.what, where.detail);
  try {
    throw;
  } catch (const std::bad_alloc&) {
    // Out of memory is no callback's own fault and the next one would fail too: the run
    // ends (the app turns it into one clear line) instead of playing on half-built.
    throw;
  } catch (const std::exception& e) {
    Log::Error(fmt::format("{}: {}", name, e.what()));
  } catch (...) {
    Log::Error(fmt::format("{}: unknown error", name));
  }
}

}  // namespace engine
