/*
 * Collapses repeats of a log line into a count; a new text or level flushes the old count first,
 * while last_ and level_ still describe it.
 */
#include "engine/platform/RepeatedLine.h"

#include <fmt/format.h>

namespace engine {

void RepeatedLine::Write(LogLevel level, std::string_view text, double now) {
  if (any_ && text == last_ && level == level_) {
    ++repeats_;
    if (now - since_ >= 1.0) {
      Flush();
      since_ = now;
    }
    return;
  }
  Flush();
  Log::Write(level, text);
  last_.assign(text);
  level_ = level;
  any_ = true;
  since_ = now;
}

void RepeatedLine::Flush() {
  if (repeats_ == 0) return;
  Log::Write(level_, fmt::format("{} ({} more time{})", last_, repeats_, repeats_ == 1 ? "" : "s"));
  repeats_ = 0;
}

}  // namespace engine
